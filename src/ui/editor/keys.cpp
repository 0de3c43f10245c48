// The editor window: keys, mouse buttons and the wheel.

#include "ui/editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QWheelEvent>

#include "commands/command_list.h"
#include "edit/line_edit.h"
#include "ui/app.h"
#include "ui/editor/parts.h"
#include "ui/grid_model.h"
#include "ui/qtext.h"
#include "ui/typed_key.h"

namespace melox::ui {

using namespace editor;

namespace {

// Qt input is sorted here by the widget it is meant for and handed to the core in the core's own
// key codes. In eventFilter the order of the tests matters, since the first branch that matches
// usually returns; true eats the event, false lets the control act on it. The main text boxes are
// stored on key release, when they already hold the new character, while the value boxes are
// settled on key press. Wheel steps become key presses and releases sent to the focused control,
// so they can pass through the same filter.
Key keyOf(int k) {
    switch (k) {
        case Qt::Key_Shift:
            return Key::Shift;
        case Qt::Key_Control:
            return Key::Ctrl;
        case Qt::Key_Alt:
            return Key::Alt;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_NumLock:
            return Key::NumLock;
        case Qt::Key_Meta:
            return Key::LeftWindows;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Insert:
            return Key::Insert;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_C:
            return Key::C;
        case Qt::Key_V:
            return Key::V;
        case Qt::Key_X:
            return Key::X;
        default:
            return Key::Other;
    }
}

}  // namespace

bool TFelirat::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Tested before the check for this window's own widgets, so the wheel is also handled over
    // other windows whose events reach this filter.
    if (type == QEvent::Wheel) return wheel(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || (w != this && !isAncestorOf(w))) return QDialog::eventFilter(watched, event);

    if (type == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const QKeySequence seq(ke->keyCombination());
        for (QAction* a : actions())
            if (a->isEnabled() && a->shortcut() == seq) {
                // Text boxes claim editing keys such as Ctrl+C at this stage. Ignoring the event
                // and stopping it here keeps the box from doing so, and Qt goes on to fire the
                // action.
                event->ignore();
                return true;  // the window's menu takes the key
            }
        return false;
    }
    // A disabled box takes no keys, whoever sends them.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !w->isEnabled())
        return QDialog::eventFilter(watched, event);
    if (watched == szoveg_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        return szovegKey(event);
    if (watched == szoveg2_ && type == QEvent::KeyRelease) return szoveg2Released();
    if ((watched == kezdes_ || watched == befejezes_ || watched == emodositas_) &&
        type == QEvent::KeyPress)
        return valueBoxKey(static_cast<QLineEdit*>(watched), event);
    if (watched == racs_ && type == QEvent::KeyPress) return gridKey(event);
    if (watched == e4kezdouj_ && type == QEvent::KeyPress) return cdStartKey(event);
    // A right release ends here, before the drag branch below, so it never reaches racsDragMouse.
    if (watched == racs_->viewport() && type == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            racsRightButtonUp(me->position().toPoint());
            return true;
        }
    }
    if (watched == racs_->viewport() &&
        (type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) &&
        racsDragMouse(static_cast<QMouseEvent*>(event)))
        return true;
    if ((watched == cbFps_ || watched == beosztas_) && type == QEvent::KeyPress)
        return comboKey(static_cast<QKeyEvent*>(event));
    // Any key pressed in the file name box moves the focus to the browse button and is eaten, so
    // the name cannot be typed over.
    if (watched == efilenev_ && type == QEvent::KeyPress) {
        btallozas_->setFocus();
        return true;
    }
    if (type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Controls with a key handler above have already returned, so their Enter never gets this
        // far. The jump box is tested after this, so its Enter is tried as a command first.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && runEnterCommand(w))
            return true;
    }
    if (watched == eugras_ && type == QEvent::KeyPress) {
        const char16_t ch = typedChar(static_cast<QKeyEvent*>(event));
        // A ch of 0 means the key types nothing, as with the arrows; such keys pass unchecked.
        if (ch != 0 && !jumpBoxKeyPasses(ch)) return true;
        return false;
    }
    // A click on the difference box puts the caret in befejezes_ instead, with no selection, so
    // the next typed character does not replace the whole value.
    if (watched == kulonbseg_ && type == QEvent::MouseButtonPress) {
        befejezes_->setFocus();
        befejezes_->deselect();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFelirat::szovegKey(QEvent* event) {
    Session& s = app_.session();
    auto* ke = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        pullPanel();
        const Outcome o = szovegKeyDown(s, p_, keyOf(ke->key()), modifiersOf(ke->modifiers()),
                                        szoveg_->textCursor().hasSelection());
        // When the core sends the focus to the grid, the key is used up and must not reach the
        // text box as well.
        if (o.focus == Focus::Grid) {
            afterCommand(o);
            return true;
        }
        // Keys without text, such as arrows and Shift, skip the typing step.
        if (!ke->text().isEmpty()) szovegKeyPress(s, p_);
        showState();
        return false;  // the box types the key itself
    }
    // Key release: whatever the box now holds becomes the line's text.
    if (!s.doc.hasCurrent() || !szoveg_->isEnabled()) return false;
    const Outcome o = storeTypedText(s, p_, boxText(szoveg_));
    // The counter is set from the text read back from the document, not from the box, so it shows
    // what was really stored.
    const TextView stored = s.doc.read(Field::Words);
    setLetterCounter(sordarab_, stored, false);
    model_->touch(s.doc.position());
    showState();
    applyFocus(o.focus);
    return false;
}

bool TFelirat::szoveg2Released() {
    Session& s = app_.session();
    if (!s.doc.hasCurrent() || !szoveg2_->isEnabled() || szoveg2_->isHidden()) return false;
    const Outcome o = storeTypedText2(s, p_, boxText(szoveg2_));
    // Counter, grid row and panel are updated only if the core reports the text as stored.
    if (o.done) {
        setLetterCounter(sordarab2_, s.doc.read(Field::SecondWords), false);
        model_->touch(s.doc.position());
        showState();
    }
    return false;
}

// A key goes through two stages: the KeyDown function sees it as a key with modifiers, then the
// KeyPress function sees the character it types. The first can eat the key, and then the second
// never runs.
bool TFelirat::valueBoxKey(QLineEdit* box, QEvent* event) {
    Session& s = app_.session();
    auto* ke = static_cast<QKeyEvent*>(event);
    pullPanel();
    const Key key = keyOf(ke->key());
    const Modifiers mods = modifiersOf(ke->modifiers());
    // Read once, before either stage can rewrite the box and move the caret.
    const int caret = box->cursorPosition();
    Outcome down;
    if (box == kezdes_)
        down = kezdesKeyDown(s, key, mods, caret);
    else if (box == befejezes_)
        down = befejezesKeyDown(s, key, mods, caret);
    else
        down = emodositasKeyDown(s, key, mods, caret);
    if (down.boxChanged || down.swallowKey || down.focus != Focus::Keep) {
        afterCommand(down);
        if (down.swallowKey) return true;
    }
    const char16_t ch = typedChar(ke);
    if (ch == 0) {
        // Delete reaches the box here, and may have made the values storable.
        showState();
        return false;
    }
    Outcome press;
    if (box == kezdes_)
        press = kezdesKeyPress(s, p_, ch, caret);
    else if (box == befejezes_)
        press = befejezesKeyPress(s, p_, ch, caret);
    else
        press = emodositasKeyPress(s, ch, caret);
    afterCommand(press);
    // Runs the same command as Enter in this box, after the outcome of the key has been shown.
    if (press.runShift) runEnterCommand(box);
    // If the core has already changed the box, Qt must not insert the character too, or it would
    // appear twice.
    return press.swallowKey || press.boxChanged;
}

bool TFelirat::comboKey(const QKeyEvent* ke) {
    // The frame rate and the document mode change only by a choice from the
    // list: a typed letter or an arrow key would switch the mode without
    // converting a single value. Keys that open the list or move on pass.
    const int k = ke->key();
    const bool alt = ke->modifiers().testFlag(Qt::AltModifier);
    const bool opens =
        k == Qt::Key_F4 || k == Qt::Key_Space || (alt && (k == Qt::Key_Down || k == Qt::Key_Up));
    // True eats the key: Alt+Down opens the list and passes, plain Down is eaten, and so is the
    // plain arrow key made from a wheel step.
    return !(opens || k == Qt::Key_Tab || k == Qt::Key_Backtab);
}

bool TFelirat::gridKey(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    if (ke->key() == Qt::Key_Delete && ke->modifiers() == Qt::NoModifier) {
        // The lookup result is used unchecked, so "delete" must remain a name in the command list.
        runListed(*findListedCommand("delete"));
        return true;
    }
    // Must come before the plain Enter branch, which would match Ctrl+Enter too.
    if (enter && ke->modifiers().testFlag(Qt::ControlModifier)) {
        if (kezdes_->isEnabled() && kezdes_->isVisible()) kezdes_->setFocus();
        return true;
    }
    if (enter) {
        // Enter moves to the box that edits the chosen column; the line number counts as the first
        // text. On the other columns it does nothing but is still eaten.
        const int column = racs_->currentIndex().column();
        if (column == GridModel::Szoveg2) {
            if (szoveg2_->isEnabled() && szoveg2_->isVisible()) szoveg2_->setFocus();
        } else if (column == GridModel::Szoveg || column == GridModel::Sorszam) {
            if (szoveg_->isEnabled()) szoveg_->setFocus();
        }
        return true;
    }
    return false;
}

bool TFelirat::wheel(QEvent* event) {
    // Anywhere in the program, a wheel step is one arrow key for the focused control.
    auto* we = static_cast<QWheelEvent*>(event);
    QWidget* target = QApplication::focusWidget();
    if (!target) return false;
    // Fine wheels and touchpads send parts of a step, so the rest is carried over: three moves of
    // -50 make -150, which sends one Down and leaves -30.
    wheelRest_ += we->angleDelta().y();
    while (std::abs(wheelRest_) >= 120) {
        const bool towardsUser = wheelRest_ < 0;
        wheelRest_ += towardsUser ? 120 : -120;
        const int key = towardsUser ? Qt::Key_Down : Qt::Key_Up;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // The release is needed as well as the press, because szovegKey and szoveg2Released store
        // the text on release.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    return true;
}

}  // namespace melox::ui
