#include "ui/focus_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace melox::ui {

namespace {

void drawMark(QPainter* painter, const QRect& area) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(kFocusMark, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(area.adjusted(1, 1, -1, -1));
    painter->restore();
}

}  // namespace

void FocusStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    // The usual focus marks are a dotted line or a faint tint of the
    // highlight colour, which vanish on the dark blue the windows use.
    if (element == PE_FrameFocusRect) {
        drawMark(painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelButtonCommand && (option->state & State_HasFocus))
        drawMark(painter, option->rect);
}

void useFocusStyle() {
    if (qobject_cast<FocusStyle*>(QApplication::style())) return;
    // The proxy takes the current style over; the application owns the proxy.
    QApplication::setStyle(new FocusStyle(QApplication::style()->name()));
}

}  // namespace melox::ui
