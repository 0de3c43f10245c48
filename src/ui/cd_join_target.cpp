/*
 * Asks where the second file of a CD join starts and which file receives the result. Each showing
 * runs activate(), which takes the counting mode from the first file chosen in TCd2cd1, so that
 * choice must be made beforehand. The mode then governs the starting value, the keys the start box
 * takes, the file name dialog and the final check. After acceptance the caller reads start(),
 * target() and mode().
 */
#include "ui/cd_join_target.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/timecode.h"
#include "io/filename_dialog.h"
#include "timing/cd.h"
#include "ui/app.h"
#include "ui/cd_join_files.h"
#include "ui/qtext.h"

namespace melox::ui {

namespace {

template <class W>
W* make(QWidget* parent, const char* name, QRect place) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(place);
    return w;
}

// Returns the label so that a caller can adjust it further, as the word wrap of the second one
// below needs.
QLabel* label(QWidget* parent, const char* name, QRect place, const QString& text) {
    auto* l = make<QLabel>(parent, name, place);
    l->setText(text);
    return l;
}

}  // namespace

TErtek2cd::TErtek2cd(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TErtek2cd"));
    setWindowTitle(QStringLiteral("Kezdő érték és a File nevének megadása"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(560, 230);

    label(this, "Label1", {8, 8, 544, 20},
          QStringLiteral("A 2.cd kezdő értéke milyen értékkel szerepeljen az 1. cd-ben:"));
    label(this, "Label3", {8, 28, 544, 32},
          QStringLiteral("(Ha pl. az 1.cd utolsó értéke:01:00:00,000 akkor a 2.cd kezdő értéke "
                         "lehet: 01:00:01,000)"))
        ->setWordWrap(true);
    edit2_ = make<QLineEdit>(this, "Edit2", {8, 64, 120, 24});
    // Twelve characters hold one full time code: "01:00:01,000" has nine digits and three
    // separators.
    edit2_->setMaxLength(12);
    label(this, "Label4", {8, 100, 544, 20},
          QStringLiteral("Kérem adja meg a keletkező file nevét:"));
    e2cdfilenev_ = make<QLineEdit>(this, "E2cdfilenev", {8, 124, 440, 24});
    btalloz_ = make<QPushButton>(this, "Btalloz", {456, 122, 96, 28});
    btalloz_->setText(QStringLiteral("Tallozás"));
    b2ervenyesit_ = make<QPushButton>(this, "B2ervenyesit", {270, 184, 130, 32});
    b2ervenyesit_->setText(QStringLiteral("Érvényesít"));
    button2_ = make<QPushButton>(this, "Button2", {422, 184, 130, 32});
    button2_->setText(QStringLiteral("<<< Vissza"));
    for (QPushButton* b : {btalloz_, b2ervenyesit_, button2_}) b->setAutoDefault(false);
    edit4_ = make<QLineEdit>(this, "Edit4", {0, 0, 10, 10});
    // Hidden text copy of the mode; the checks in this window use mode_ itself.
    edit4_->hide();

    edit2_->installEventFilter(this);
    e2cdfilenev_->installEventFilter(this);
    // textChanged also fires for setText(), so a name filled in by the browse button updates the
    // confirm button just as typing does.
    connect(edit2_, &QLineEdit::textChanged, this, &TErtek2cd::edit2Change);
    connect(e2cdfilenev_, &QLineEdit::textChanged, this, &TErtek2cd::edit2Change);
    connect(btalloz_, &QPushButton::clicked, this, &TErtek2cd::btallozClick);
    connect(b2ervenyesit_, &QPushButton::clicked, this, &TErtek2cd::b2ervenyesitClick);
    connect(button2_, &QPushButton::clicked, this, &TErtek2cd::reject);
}

Text TErtek2cd::start() const {
    return fromQString(edit2_->text());
}

std::filesystem::path TErtek2cd::target() const {
    return toFsPath(e2cdfilenev_->text());
}

void TErtek2cd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activate();
}

void TErtek2cd::activate() {
    const TCd2cd1* files = app_.cd2cd1();
    // With no chooser window an empty path is passed, and cdJoinMode() decides the mode from that.
    mode_ = cdJoinMode(files ? files->choice().first : std::filesystem::path());
    edit4_->setText(mode_ == DocumentMode::Time ? QStringLiteral("Time") : QStringLiteral("Frame"));
    e2cdfilenev_->clear();
    // Depends on mode_, so the mode has to be settled first: the zero value differs between time
    // codes and frames.
    edit2_->setText(toQString(cdStartZero(mode_)));
    // textChanged stays silent when a text is set to what it already was, so the button state is
    // worked out explicitly.
    edit2Change();
    edit2_->setFocus();
}

void TErtek2cd::edit2Change() {
    // Checks only that both boxes have content. Whether the start value is valid is decided on
    // confirmation.
    b2ervenyesit_->setEnabled(!edit2_->text().isEmpty() && !e2cdfilenev_->text().isEmpty());
}

void TErtek2cd::btallozClick() {
    const FileNameDialog d = askFileName(app_.session(), u"dupla", Side::Main, mode_);
    // Cancelling the dialog keeps the name chosen earlier.
    if (d.confirmed()) e2cdfilenev_->setText(fromFsPath(d.result()));
}

void TErtek2cd::b2ervenyesitClick() {
    // An invalid start value leaves the window open so that it can be corrected.
    if (cdStartValueValid(start(), mode_, app_.session().box)) accept();
}

bool TErtek2cd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e2cdfilenev_ && event->type() == QEvent::MouseButtonPress) {
        // A click on the name box moves the focus to the browse button, and the press is consumed
        // so that the box does not take the focus back.
        btalloz_->setFocus();
        return true;
    }
    if (watched == edit2_ && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        // Zero means the key gives no single printable character, as with arrows, Tab or Enter;
        // such keys go on to the box unchecked. Backspace is mapped by hand because its text is a
        // control character and would fail isPrint().
        char16_t ch = 0;
        if (ke->key() == Qt::Key_Backspace)
            ch = kBackspace;
        else if (ke->text().size() == 1 && ke->text().at(0).isPrint())
            ch = static_cast<char16_t>(ke->text().at(0).unicode());
        if (ch == 0) return false;
        // The key rules answer whether a character may pass, while a filter returns true to
        // swallow the event, hence the negation. Time mode and frame mode each have their own
        // rule.
        return !(mode_ == DocumentMode::Time ? plainTimeCodeKeyPasses(ch) : frameKeyPasses(ch));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace melox::ui
