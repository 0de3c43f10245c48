// The person in front of the screen, as the core's own tests need it: every
// message box and notice is recorded, every question answered from a queue.
// It stands in for RecordingInteraction where a test links the core alone;
// its answers and its text measure are the same.
#pragma once

#include <deque>
#include <vector>

#include "core/interaction.h"

namespace melox::testing_support {

class MessageRecorder : public Interaction {
  public:
    struct Shown {
        Message message;
        MessageLayout layout;
    };

    /// 7 pixels a character.
    int textWidth(TextView text) override { return static_cast<int>(text.size()) * 7; }

    /// The next queued answer, or the first button of OK, Igen, Nem the box shows.
    Button showMessage(const Message& m, const MessageLayout& l) override {
        messages.push_back({m, l});
        if (!answers.empty()) {
            const Button b = answers.front();
            answers.pop_front();
            return b;
        }
        if (l.ok) return Button::Ok;
        if (l.igen) return Button::Igen;
        return Button::Nem;
    }
    void notice(TextView text) override { notices.emplace_back(text); }
    void showReadErrors(TextView /*caption*/, const std::vector<Text>& /*lines*/) override {}

    /// Answers for the coming questions, in order.
    std::deque<Button> answers;
    std::vector<Shown> messages;
    std::vector<Text> notices;
};

}  // namespace melox::testing_support
