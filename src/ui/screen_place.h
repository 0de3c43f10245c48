// A window on the screen: the room it has there, and a centred place that
// stays the same however often the window is shown.
#pragma once

#include <QSize>

class QWidget;

namespace melox::ui {

/// The window system's title bar and borders, top to bottom: known once the
/// window has been shown, guessed before.
int frameHeight(const QWidget* window);

/// The largest client area the window can have on the free part of its
/// screen, its frame left outside.
QSize roomFor(const QWidget* window);

/// Centres the window on the free part of its screen. The place is that of
/// the client area, which the window system keeps as given; a place given
/// to the frame is moved by the title bar each time the window is shown
/// again.
void centreOnScreen(QWidget* window);

}  // namespace melox::ui
