/*
 * Asks for a first and a last line number in two spin boxes and deletes that run of lines. The
 * range itself lives in md_: the change handlers pass typed numbers to it, and showValues() writes
 * its numbers back. Writes to the boxes are made with their signals blocked, so boxes and range do
 * not set each other off. The window has to be opened through exec(), which loads the range from
 * the session first.
 */
#include "ui/multi_delete_window.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace melox::ui {

namespace {

QSpinBox* makeSpin(QWidget* parent, const char* name, int left, int top) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setGeometry(left, top, 100, 24);
    return spin;
}

}  // namespace

TTorlesTobb::TTorlesTobb(Session& session, QWidget* parent) : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("TTorlesTobb"));
    setWindowTitle(QStringLiteral("Több sor törlése"));
    setFixedSize(300, 170);

    label3_ = new QLabel(QStringLiteral("Kérem adja meg a törlendő sorok adatait:"), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(16, 10, 270, 20);
    label1_ = new QLabel(QStringLiteral("Kezdő sor:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(16, 44, 150, 20);
    label2_ = new QLabel(QStringLiteral("Utolsó törlendő sor:"), this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(16, 80, 150, 20);
    spelso_ = makeSpin(this, "SPelso", 180, 42);
    sputso_ = makeSpin(this, "SPutso", 180, 78);

    btorles_ = new QPushButton(QStringLiteral("Törlés"), this);
    btorles_->setObjectName(QStringLiteral("Btorles"));
    btorles_->setGeometry(16, 124, 120, 28);
    button1_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(164, 124, 120, 28);

    connect(spelso_, &QSpinBox::valueChanged, this, &TTorlesTobb::firstChanged);
    connect(sputso_, &QSpinBox::valueChanged, this, &TTorlesTobb::lastChanged);
    spelso_->installEventFilter(this);
    sputso_->installEventFilter(this);
    connect(btorles_, &QPushButton::clicked, this, &TTorlesTobb::torlesClick);
    connect(button1_, &QPushButton::clicked, this, &QDialog::reject);
}

int TTorlesTobb::exec() {
    md_.activate(s_);
    // The finer range rules live in MultiDelete; the boxes themselves take any
    // line of the document, however long it is.
    const int lines = std::max(1, static_cast<int>(s_.doc.lineCount()));
    for (QSpinBox* spin : {spelso_, sputso_}) {
        // A new range can clamp the old number and emit valueChanged, which would overwrite what
        // activate() has just put into md_. An empty document still gets the range 1 to 1.
        const QSignalBlocker block(spin);
        spin->setRange(1, lines);
    }
    showValues();
    spelso_->setFocus();
    return QDialog::exec();
}

bool TTorlesTobb::eventFilter(QObject* watched, QEvent* event) {
    // Checks that would disturb typing wait until a box is left. Both boxes are then refreshed,
    // and the event goes on so that the box can do its own focus handling.
    if (event->type() == QEvent::FocusOut) {
        if (watched == spelso_) {
            md_.leaveFirst();
            showValues();
        } else if (watched == sputso_) {
            md_.leaveLast();
            showValues();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTorlesTobb::showValues() {
    // Both blocks are needed before the first write: otherwise setting spelso_ would call
    // firstChanged() and change md_ halfway through the refresh.
    const QSignalBlocker b1(spelso_);
    const QSignalBlocker b2(sputso_);
    spelso_->setValue(md_.first.value);
    sputso_->setValue(md_.last.value);
}

void TTorlesTobb::firstChanged(int value) {
    // An emptied box is no value yet: wait for the digits.
    if (spelso_->cleanText().isEmpty()) return;
    md_.setFirst(s_, value);
    // Only the other box is rewritten: the digits being typed stay as they are.
    const QSignalBlocker b(sputso_);
    sputso_->setValue(md_.last.value);
}

void TTorlesTobb::lastChanged(int value) {
    if (sputso_->cleanText().isEmpty()) return;
    // Unlike firstChanged(), this leaves the other box alone.
    md_.setLast(value);
}

void TTorlesTobb::torlesClick() {
    // Typed digits reach the box's value only when it is interpreted.
    spelso_->interpretText();
    sputso_->interpretText();
    // Interpreting the boxes can still fire the change handlers, so md_ has the final numbers only
    // at this point. If deleteRange() returns false, the window stays open.
    if (md_.deleteRange(s_)) accept();
}

}  // namespace melox::ui
