// Qt's key events as the toolkit-free key calls take them.
#pragma once

#include <QKeyEvent>

#include "core/timecode.h"
#include "edit/line_edit.h"
#include "ui/qtext.h"

namespace melox::ui {

inline Modifiers modifiersOf(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier)};
}

/// The character a key press types, as the boxes' key filters see it; 0 for a
/// key that types none (Delete, Tab, the caret keys, Ctrl shortcuts).
inline char16_t typedChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return u'\r';
    if (e->key() == Qt::Key_Backspace) return kBackspace;
    return typedCharacter(fromQString(e->text()), modifiersOf(e->modifiers()));
}

}  // namespace melox::ui
