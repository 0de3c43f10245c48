// An interaction without a screen: every message is recorded, every question
// is answered by a script (or "OK" / the first button when none is given).
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/interaction.h"
#include "core/kinds.h"

namespace melox {

class RecordingInteraction : public Interaction {
  public:
    struct Shown {
        Message message;
        MessageLayout layout;
    };

    int textWidth(TextView text) override { return static_cast<int>(text.size()) * 7; }
    Button showMessage(const Message& m, const MessageLayout& l) override;
    void notice(TextView text) override { notices.emplace_back(text); }
    void showReadErrors(TextView caption, const std::vector<Text>& lines) override {
        readErrorWindows.push_back({Text(caption), lines});
    }
    void progressShow() override { progressVisible = true; }
    void progressSet(int v) override { progressValues.push_back(v); }
    void progressHide() override { progressVisible = false; }
    void runDialog(DialogRules& rules) override;

    /// One showing of the file-name dialog: optionally change to `folder`,
    /// then type each name and press Ok until the dialog closes; "<<< Vissza"
    /// when the names run out. With no script left the dialog is left by "<<< Vissza".
    struct FileNameScript {
        std::optional<std::filesystem::path> folder;
        std::vector<Text> names;
    };
    std::deque<FileNameScript> fileNameAnswers;
    /// What each showing of the dialog offered when it opened.
    struct FileNameShown {
        Text purpose;
        Side selector = Side::Main;
        Text name;
        Text filter;
        Text extension;
        std::filesystem::path folder;
    };
    std::vector<FileNameShown> fileNameDialogs;

    /// Answers for the coming questions, in order.
    std::deque<Button> answers;
    std::vector<Shown> messages;
    std::vector<Text> notices;
    struct ReadErrorWindow {
        Text caption;
        std::vector<Text> lines;
    };
    std::vector<ReadErrorWindow> readErrorWindows;
    std::vector<int> progressValues;
    bool progressVisible = false;
};

}  // namespace melox
