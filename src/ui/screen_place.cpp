#include "ui/screen_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace melox::ui {

namespace {

constexpr int kFrameGuess = 30;  // title bar and borders before the window system tells
constexpr int kFrameSides = 4;   // left and right border together

QRect freeArea(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

int frameHeight(const QWidget* window) {
    const int known = window->frameGeometry().height() - window->height();
    return known > 0 ? known : kFrameGuess;
}

QSize roomFor(const QWidget* window) {
    const QRect area = freeArea(window);
    return {area.width() - kFrameSides, area.height() - frameHeight(window)};
}

void centreOnScreen(QWidget* window) {
    // The same guess every time, so that every showing computes the same place.
    const QRect area = freeArea(window);
    const QSize size = window->size();
    const int x = area.left() + std::max(0, (area.width() - size.width()) / 2);
    const int y =
        area.top() + kFrameGuess + std::max(0, (area.height() - size.height() - kFrameGuess) / 2);
    window->setGeometry(QRect(QPoint(x, y), size));
}

}  // namespace melox::ui
