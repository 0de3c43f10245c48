/*
 * Shows a fixed-size dialog whose labels lie over a painted gradient and whose version line is
 * filled in anew each time it appears. The constructor makes the widgets once; showEvent() then
 * takes the main window's title, cuts the version out of it and writes it into verzio_. A press on
 * the picture itself closes the dialog with the same accepted result as the OK button.
 */
#include "ui/info.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "ui/app.h"
#include "ui/main_menu.h"

namespace melox::ui {

// "Melox v" takes up the first seven characters, so "Melox v6.805VN" gives "6.805VN". A caption of
// seven characters or fewer gives an empty string.
QString versionFromCaption(const QString& caption) {
    return caption.mid(7);
}

namespace {

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int top, int size,
                  bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // 20 + 554 leaves 20 pixels on the right of the 594-pixel window, so centred text is centred
    // in the window too.
    l->setGeometry(20, top, 554, size + 16);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(size);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #f2f2f2; background: transparent;"));
    return l;
}

QPixmap backdrop(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(0x12, 0x2b, 0x6e));
    g.setColorAt(1, QColor(0x03, 0x08, 0x22));
    // A new QPixmap starts with undefined content, so the fill has to cover the whole of it.
    p.fillRect(QRect(QPoint(0, 0), size), g);
    return pm;
}

}  // namespace

TInfo::TInfo(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TInfo"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(594, 508);

    // The picture is made before the labels and the button: later siblings stack above earlier
    // ones, so it stays behind them.
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(rect());
    image1_->setPixmap(backdrop(size()));
    image1_->installEventFilter(this);

    makeLabel(this, "Label1", QStringLiteral("Ön a Melox fejlesztőinek"), 40, 14);
    makeLabel(this, "Label2", QStringLiteral("Melox"), 80, 36, true);
    makeLabel(this, "Label3", QStringLiteral("nevű programját használja."), 150, 14);
    verzio_ = makeLabel(this, "Label4", QStringLiteral("Verziószám: "), 210, 12);
    makeLabel(this, "Label5", QStringLiteral("Készült: 2025-ben"), 250, 12);
    makeLabel(this, "Label6",
              QStringLiteral("Észrevételeit és hibajelentéseit a projekt hibakövetőjében várjuk."),
              310, 11);
    makeLabel(this, "Label7",
              QStringLiteral("Az új verziókat a projekt oldalán, a kiadások között találja."), 350,
              11);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(247, 440, 100, 34);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TInfo::showEvent(QShowEvent* event) {
    QString caption = QStringLiteral("Melox v6.805VN");
    // The literal caption serves only when there is no main window to ask.
    if (TFoForm* main = app_.foForm()) caption = main->windowTitle();
    verzio_->setText(QStringLiteral("Verziószám: ") + versionFromCaption(caption));
    QDialog::showEvent(event);
}

bool TInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == image1_ && event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace melox::ui
