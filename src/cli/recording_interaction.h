// An interaction without a screen: every message is recorded, every question
// is answered by a script (or "OK" / the first button when none is given).
#pragma once

#include <deque>
#include <vector>

#include "core/interaction.h"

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
