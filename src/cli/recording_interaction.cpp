/*
 * Stands in for the user: each message is recorded before it is answered, and scripted answers are
 * used up from the front of their queues, one for each showing.
 */
#include "cli/recording_interaction.h"

#include "io/filename_dialog.h"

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

void RecordingInteraction::runDialog(DialogRules& rules) {
    auto* dialog = dynamic_cast<FileNameDialog*>(&rules);
    // Any other dialog returns at once, neither recorded nor answered.
    if (!dialog) return;
    FileNameDialog& d = *dialog;
    fileNameDialogs.push_back(
        {d.purpose(), d.selector(), d.name(), d.filter(), d.extension(), d.folder()});
    if (fileNameAnswers.empty()) {
        d.back();
        return;
    }
    FileNameScript script = std::move(fileNameAnswers.front());
    fileNameAnswers.pop_front();
    if (script.folder) d.openFolder(*script.folder);
    for (const Text& name : script.names) {
        d.setName(name);
        d.ok();
        // An accepted name closes the dialog, and the remaining names of this script are dropped.
        if (!d.isOpen()) return;
    }
    d.back();
}

}  // namespace melox
