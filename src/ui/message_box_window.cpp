#include "ui/message_box_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "ui/qtext.h"

namespace melox::ui {
namespace {

constexpr int kButtonWidth = 75;  // the centring rule of "OK" counts with this
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = 72;
constexpr int kTextLeft = 64;
constexpr int kPictureSize = 32;

QLabel* picture(QWidget* parent, const char* name, QStyle::StandardPixmap which) {
    auto* p = new QLabel(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setPixmap(parent->style()->standardIcon(which).pixmap(kPictureSize, kPictureSize));
    p->setGeometry(16, 16, kPictureSize, kPictureSize);
    return p;
}

}  // namespace

TKiszoveg::TKiszoveg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TKiszoveg"));
    setModal(true);

    // 9988639 is stored blue-green-red: 0x98 blue, 0x6A green, 0x1F red.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x6A, 0x98));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Lines may quote subtitle text with its tags: they are shown as written.
    auto line = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    szoveg_ = line("szoveg");
    szoveg2_ = line("szoveg2");
    measure_ = line("");
    measure_->hide();

    infoI_ = picture(this, "InfoI", QStyle::SP_MessageBoxInformation);
    kerdesI_ = picture(this, "KerdesI", QStyle::SP_MessageBoxQuestion);
    hibaI_ = picture(this, "HibaI", QStyle::SP_MessageBoxCritical);
    // Until a kind says otherwise the window shows the information picture.
    kerdesI_->hide();
    hibaI_->hide();

    auto button = [this](const QString& caption, const char* name, Button b) {
        auto* pb = new QPushButton(caption, this);
        pb->setObjectName(QString::fromLatin1(name));
        // Enter presses the focused button, as Space does: the box opens with
        // the focus on its first button, and a person answers from the keyboard.
        pb->setAutoDefault(true);
        connect(pb, &QPushButton::clicked, this, [this, b] { buttonClicked(b); });
        return pb;
    };
    bok_ = button(QStringLiteral("OK"), "Bok", Button::Ok);
    bigen_ = button(QStringLiteral("Igen"), "Bigen", Button::Igen);
    bnem_ = button(QStringLiteral("Nem"), "Bnem", Button::Nem);
    bmegsem_ = button(QStringLiteral("Mégsem"), "Bmegsem", Button::Megsem);
}

int TKiszoveg::lineWidth(const QString& text) {
    // The style may still change the labels' font when it polishes them.
    ensurePolished();
    measure_->setFont(szoveg_->font());
    measure_->setText(text);
    return measure_->sizeHint().width();
}

void TKiszoveg::prepare(const Message& m, const MessageLayout& l) {
    setWindowTitle(toQString(m.title));
    szoveg_->setText(toQString(m.line1));
    szoveg2_->setText(toQString(m.line2));
    szoveg_->adjustSize();
    szoveg2_->adjustSize();
    szoveg_->move(kTextLeft, l.line1Top);
    szoveg2_->move(kTextLeft, l.line2Top);
    szoveg2_->setVisible(l.hasLine2);

    setFixedSize(l.width, l.height);

    bok_->setGeometry(l.okLeft, kButtonTop, kButtonWidth, kButtonHeight);
    bigen_->setGeometry(l.igenLeft, kButtonTop, kButtonWidth, kButtonHeight);
    bnem_->setGeometry(l.nemLeft, kButtonTop, kButtonWidth, kButtonHeight);
    bmegsem_->setGeometry(l.megsemLeft, kButtonTop, kButtonWidth, kButtonHeight);
    bok_->setVisible(l.ok);
    bigen_->setVisible(l.igen);
    bnem_->setVisible(l.nem);
    bmegsem_->setVisible(l.megsem);

    if (l.picture) {
        infoI_->setVisible(*l.picture == Picture::Info);
        kerdesI_->setVisible(*l.picture == Picture::Kerdes);
        hibaI_->setVisible(*l.picture == Picture::Hiba);
    }
}

Button TKiszoveg::ask(const Message& m, const MessageLayout& l) {
    prepare(m, l);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    clicked_ = Button::Ok;
    for (QPushButton* b : {bok_, bigen_, bnem_, bmegsem_}) {
        if (b->isVisibleTo(this)) {
            b->setFocus();
            break;
        }
    }
    exec();
    return clicked_;
}

void TKiszoveg::buttonClicked(Button b) {
    clicked_ = b;
    accept();
}

void TKiszoveg::reject() {
    // Esc and a close box drawn by the window manager answer as the box's way
    // of saying no does: "Mégsem" on a question, "OK" on a report. A question
    // without "Mégsem" has no neutral answer, so it stays open.
    if (bmegsem_->isVisibleTo(this)) {
        buttonClicked(Button::Megsem);
        return;
    }
    if (bok_->isVisibleTo(this)) {
        buttonClicked(Button::Ok);
        return;
    }
    for (QPushButton* b : {bigen_, bnem_})
        if (b->isVisibleTo(this)) return;
    clicked_ = Button::Ok;
    QDialog::reject();
}

}  // namespace melox::ui
