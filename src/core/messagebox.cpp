/*
 * Builds messages, works out their geometry and turns the pressed button into a new action code.
 * `show` passes the message and its layout to the interaction object, then gives the button to
 * `apply`, which rewrites `action`. The caller sets `action` before asking and reads it
 * afterwards, because the same button has a different effect under different codes.
 */
#include "core/messagebox.h"

#include <algorithm>

namespace melox {

Text actionCodeName(ActionCode code) {
    switch (code) {
        case ActionCode::Semmit:
            return u"semmit";
        case ActionCode::Felulir:
            return u"felulir";
        case ActionCode::Felbontas:
            return u"felbontas";
        case ActionCode::Torol:
            return u"torol";
        case ActionCode::Mentes2:
            return u"mentes2";
        case ActionCode::Mentes3:
            return u"mentes3";
        case ActionCode::Igen:
            return u"igen";
        case ActionCode::Nem:
            return u"nem";
        case ActionCode::Nemlepki:
            return u"nemlepki";
    }
    return {};
}

Message question(TextView title, TextView line1, TextView line2) {
    Message m;
    m.title = Text(title);
    m.kind = u"kerdes";
    m.line1 = Text(line1);
    m.line2 = Text(line2);
    m.showIgen = m.showNem = true;
    m.showOk = false;
    return m;
}

MessageLayout MessageBox::layout(const Message& m, Interaction& ui) {
    MessageLayout l;
    // Both lines are measured as they are drawn: the one with more characters
    // is not always the wider, and neither line may be cut off.
    const int widest = std::max(ui.textWidth(m.line1), ui.textWidth(m.line2));
    // Measured lines of 200 and 260 give 360; short lines fall back to the minimum of 330.
    l.width = std::max(330, widest + 100);
    l.ok = m.showOk;
    l.igen = m.showIgen;
    l.nem = m.showNem;
    l.megsem = m.showIgen && m.showNem;
    // A question is 337 wide for its three buttons, wider only for a line
    // that would not fit.
    if (l.megsem) l.width = std::max(337, widest + 100);
    // A lone OK button is centred with integer division: in a box 330 wide it starts at (330 - 75)
    // / 2 = 127.
    if (l.ok && !l.igen && !l.nem) l.okLeft = (l.width - 75) / 2;
    l.hasLine2 = !m.line2.empty();
    if (l.hasLine2) {
        l.line1Top = 18;
        l.line2Top = 36;
    } else {
        l.line1Top = 20;
    }
    if (m.kind == u"info")
        l.picture = Picture::Info;
    else if (m.kind == u"kerdes")
        l.picture = Picture::Kerdes;
    else if (m.kind == u"hiba")
        l.picture = Picture::Hiba;
    return l;
}

void MessageBox::apply(Button b) {
    // This comes before the switch so that Igen under Mentes2 can turn the flag on again below.
    // Megsem leaves the flag as it was.
    if (b == Button::Igen || b == Button::Nem) suppressed = false;
    switch (action) {
        case ActionCode::Semmit:
        // Megsem changes nothing for these codes: `action` keeps the question's own code, which
        // tells a cancel from a Nem.
        case ActionCode::Felbontas:
            if (b == Button::Igen) action = ActionCode::Igen;
            if (b == Button::Nem) action = ActionCode::Nem;
            break;
        case ActionCode::Felulir:
        // For these codes Megsem counts as a refusal and ends as Nem.
        case ActionCode::Torol:
            if (b == Button::Igen) action = ActionCode::Igen;
            if (b == Button::Nem || b == Button::Megsem) action = ActionCode::Nem;
            break;
        case ActionCode::Mentes2:
            // After this Igen both conditions in `show` hold, so later messages stay hidden until
            // `action` and `suppressed` have both been changed. Nem leaves Mentes2 in place.
            if (b == Button::Igen) {
                action = ActionCode::Mentes3;
                suppressed = true;
            }
            if (b == Button::Megsem) action = ActionCode::Nemlepki;
            break;
        default:
            break;
    }
}

std::optional<Button> MessageBox::show(const Message& m) {
    if (action == ActionCode::Mentes3 || suppressed) return std::nullopt;
    const Button b = ui_.showMessage(m, layout(m, ui_));
    apply(b);
    return b;
}

void MessageBox::report(TextView title, TextView kind, TextView line1, TextView line2) {
    Message m;
    m.title = Text(title);
    m.kind = Text(kind);
    m.line1 = Text(line1);
    m.line2 = Text(line2);
    m.showOk = true;
    show(m);
}

}  // namespace melox
