// The message box routine and its action codes: the answer of a question
// is read from the action code that the caller set before asking.
#pragma once

#include <optional>

#include "core/interaction.h"

namespace melox {

/// An Igen/Nem question (the window adds "Mégsem") of the kind "kerdes".
Message question(TextView title, TextView line1, TextView line2 = {});

enum class ActionCode { Semmit, Felulir, Felbontas, Torol, Mentes2, Mentes3, Igen, Nem, Nemlepki };

Text actionCodeName(ActionCode code);

class MessageBox {
  public:
    explicit MessageBox(Interaction& ui) : ui_(ui) {}

    ActionCode action = ActionCode::Semmit;
    bool suppressed = false;  ///< while on, nothing is shown

    /// Shows the message unless suppressed; applies the action-code table.
    /// Returns the button pressed, or nothing when nothing was shown.
    std::optional<Button> show(const Message& message);

    /// The usual error report: OK only.
    void report(TextView title, TextView kind, TextView line1, TextView line2 = {});

    /// The geometry rules, with the label widths measured by `ui`.
    static MessageLayout layout(const Message& message, Interaction& ui);

    /// What a button does to the action code and the suppression flag.
    void apply(Button b);

    Interaction& ui() { return ui_; }

  private:
    Interaction& ui_;
};

}  // namespace melox
