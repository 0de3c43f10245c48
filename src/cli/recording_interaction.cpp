#include "cli/recording_interaction.h"

namespace melox {

Button RecordingInteraction::showMessage(const Message& m, const MessageLayout& l) {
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

}  // namespace melox
