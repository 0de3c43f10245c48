// Small helpers the files of the editor window share: making named controls,
// fonts, and showing values in boxes without losing their caret.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <algorithm>

#include "core/text.h"
#include "ui/qtext.h"

namespace melox::ui::editor {

// Delphi-style colour numbers are 0x00BBGGRR.
inline QColor fromColourNumber(int n) {
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

inline constexpr int kAlpha = 210;
inline constexpr int kMenuHeight = 22;
inline constexpr int kRowHeight = 18;
inline constexpr int kFrameGuess = 30;  // title bar and borders before the window system tells
inline constexpr int kFrameSides = 4;   // left and right border together

template <class W>
W* make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = make<QLabel>(parent, name);
    l->setText(text);
    return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& text,
                           const QString& hint = {}) {
    auto* b = make<QPushButton>(parent, name);
    b->setText(text);
    if (!hint.isEmpty()) b->setToolTip(hint);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

inline QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    auto* c = make<QCheckBox>(parent, name);
    c->setText(text);
    return c;
}

inline QLineEdit* box(QWidget* parent, const char* name, int maxLength = 32767) {
    auto* e = make<QLineEdit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

inline QAction* item(QMenu* menu, const char* name, const QString& text,
                     const QKeySequence& shortcut = {}) {
    auto* a = menu->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

inline QAction* separator(QMenu* menu, const char* name) {
    auto* a = menu->addAction(QStringLiteral("-----------------------------------------------"));
    a->setObjectName(QString::fromUtf8(name));
    a->setEnabled(false);
    return a;
}

/// The screen without its panels and taskbars.
inline QRect availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

inline void setFontPoints(QWidget* w, int points) {
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

/// Shows a value the program wrote. The box keeps its caret and selection
/// unless the text really changes: the key filters read the caret, so a box
/// refreshed after every key would only ever be edited at its end.
inline void setBoxText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    // A value the program writes is shown whole even past the typing limit.
    if (text.size() > box->maxLength()) box->setMaxLength(static_cast<int>(text.size()));
    box->setText(text);
}

/// The typing limit of a value box; a value already longer stays whole.
inline void setBoxLimit(QLineEdit* box, int maxLength) {
    box->setMaxLength(std::max<int>(maxLength, static_cast<int>(box->text().size())));
}

inline Text boxText(const QTextEdit* e) {
    return fromQString(e->toPlainText());
}

}  // namespace melox::ui::editor
