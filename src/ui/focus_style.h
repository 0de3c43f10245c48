// The program's style: the toolkit's own, with a focus mark a person can see
// on the windows' dark blue backgrounds.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace melox::ui {

/// The colour of the focus mark: bright against dark blue and against grey.
inline const QColor kFocusMark(0xff, 0xd4, 0x00);

class FocusStyle : public QProxyStyle {
    Q_OBJECT
  public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

/// Puts the focus style over the application's style, once.
void useFocusStyle();

}  // namespace melox::ui
