/*
 * Puts widgets around a DetailedShift, which holds the values and does the shifting. Data goes two
 * ways: pull copies what the user entered into shift_, and push writes shift_ back to the widgets.
 * The direction and range clicks run pull, change one choice, then push. exec must load shift_
 * from the session before the first push of a run. A shift that succeeds emits shifted and closes
 * the window, while one that fails leaves it open.
 */
#include "ui/detailed_shift.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

#include "core/timecode.h"
#include "ui/named.h"
#include "ui/qtext.h"

namespace melox::ui {

/// The window's own gauge `szazalek`, which the shift reports to instead of
/// the editor's.
class TReszletes::Gauge : public Progress {
  public:
    // The bar is borrowed. It belongs to the dialog's widget tree, which is torn down after
    // gauge_, so the pointer outlives its use here.
    explicit Gauge(QProgressBar* bar) : bar_(bar) {}
    void progressShow() override {
        bar_->setRange(0, 100);
        bar_->setValue(0);
        bar_->show();
    }
    void progressSet(int value) override { bar_->setValue(value); }
    void progressHide() override { bar_->hide(); }

  private:
    QProgressBar* bar_;
};

TReszletes::TReszletes(Session& session, QWidget* parent) : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("TReszletes"));
    setWindowTitle(QStringLiteral("Részletes módosítás"));
    // Minimise only: the window is left by "<<< Vissza" or by a shift.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(430, 290);

    // In their published order, which is also the tab order.
    cbPMR_ = named(new QComboBox(this), "CbPMR", {10, 214, 50, 24});
    // Being editable, the box can hold text other than the two items, and pull hands on whatever
    // it shows.
    cbPMR_->setEditable(true);
    cbPMR_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    cbPMR_->setCurrentIndex(0);
    emodositas2_ = named(new QLineEdit(this), "Emodositas2", {68, 214, 120, 24});
    bmodok_ =
        named(new QPushButton(QStringLiteral("Módosítás"), this), "Bmodok", {198, 212, 104, 28});
    label1_ = named(new QLabel(QStringLiteral("Módosítás feltételei az aktuális ponttól:"), this),
                    "Label1", {10, 42, 410, 18});
    button1_ =
        named(new QPushButton(QStringLiteral("<<< Vissza"), this), "Button1", {310, 212, 110, 28});

    // Radio buttons exclude each other within one parent, so the two group boxes keep the range
    // choice independent of the direction choice.
    gbl_ = named(new QGroupBox(this), "GBL", {220, 64, 200, 74});
    rb3_ = named(new QRadioButton(QStringLiteral("Az összeset"), gbl_), "RB3", {10, 12, 180, 22});
    rb4_ =
        named(new QRadioButton(QStringLiteral("Eddig a sorig:"), gbl_), "RB4", {10, 42, 110, 22});
    edit2_ = named(new QLineEdit(gbl_), "Edit2", {124, 42, 66, 22});
    edit2_->setMaxLength(5);

    gbfl_ = named(new QGroupBox(this), "GBFL", {10, 64, 200, 74});
    felfele_ = named(new QRadioButton(QStringLiteral("Felfele (pl.10-0)"), gbfl_), "Felfele",
                     {10, 12, 180, 22});
    lefele_ = named(new QRadioButton(QStringLiteral("Lefele(pl.10-100)"), gbfl_), "Lefele",
                    {10, 42, 180, 22});

    szazalek_ = named(new QProgressBar(this), "szazalek", {10, 254, 410, 18});
    szazalek_->setRange(0, 100);
    szazalek_->hide();
    edit3_ = named(new QLineEdit(this), "Edit3", {0, 0, 10, 10});
    // Never shown: push fills it from shift_.edit3, and pull does not read it back.
    edit3_->hide();

    label2_ = named(new QLabel(QStringLiteral("Aktuális pont:"), this), "Label2", {10, 12, 90, 20});
    edit4_ = named(new QLineEdit(this), "Edit4", {100, 10, 96, 22});
    edit5_ = named(new QLineEdit(this), "Edit5", {200, 10, 96, 22});
    edit6_ = named(new QLineEdit(this), "Edit6", {300, 10, 120, 22});
    for (QLineEdit* e : {edit4_, edit5_, edit6_}) e->setReadOnly(true);

    gbm_ = named(new QGroupBox(QStringLiteral("Melyik értéket változtassam meg:"), this), "GBM",
                 {10, 146, 410, 56});
    cbKezdo_ =
        named(new QCheckBox(QStringLiteral("Kezdő érték"), gbm_), "cbKezdo", {10, 24, 180, 22});
    cbBefejezo_ = named(new QCheckBox(QStringLiteral("Befejező érték"), gbm_), "cbBefejezo",
                        {200, 24, 180, 22});

    gauge_ = std::make_unique<Gauge>(szazalek_);

    // clicked fires for the user's action but not for setChecked, so push can set the buttons
    // without coming back into these handlers.
    connect(felfele_, &QRadioButton::clicked, this, [this] { directionClick(ShiftDirection::Up); });
    connect(lefele_, &QRadioButton::clicked, this,
            [this] { directionClick(ShiftDirection::Down); });
    connect(rb3_, &QRadioButton::clicked, this, &TReszletes::rb3Click);
    connect(rb4_, &QRadioButton::clicked, this, &TReszletes::rb4Click);
    connect(cbKezdo_, &QCheckBox::clicked, this, &TReszletes::cbKezdoClick);
    connect(cbBefejezo_, &QCheckBox::clicked, this, &TReszletes::cbKezdoClick);
    connect(bmodok_, &QPushButton::clicked, this, &TReszletes::bmodokClick);
    connect(button1_, &QPushButton::clicked, this, [this] { done(Rejected); });
    edit2_->installEventFilter(this);
    emodositas2_->installEventFilter(this);
    push();
}

// Defined here because unique_ptr needs the complete Gauge to delete it, and the header only
// declares that class.
TReszletes::~TReszletes() = default;

int TReszletes::exec() {
    // Both calls renew shift_ from the session, so they come before push; otherwise the widgets
    // would show the values of the previous run.
    shift_.open(s_);
    shift_.activate(s_);
    szazalek_->hide();
    push();
    // Subtracting the window's own centre gives its top left corner: on a 1920 by 1040 area at 0,0
    // that is (959,519) minus (214,144), so (745,375).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    cbPMR_->setFocus();
    return QDialog::exec();
}

bool TReszletes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the amount box only moves on to the button. Returning true keeps the key from the
    // dialog, where it could press a default button.
    if (watched == emodositas2_ && enter) {
        bmodok_->setFocus();
        return true;
    }
    if (watched == edit2_) {
        // Only typed characters are filtered; moving the caret is no typing.
        char16_t ch = 0;
        // Backspace and Enter carry no printable text, so they get their characters by key code.
        // Arrows and Tab leave ch at 0 and skip the check.
        if (key->key() == Qt::Key_Backspace)
            ch = kBackspace;
        else if (enter)
            ch = u'\r';
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            ch = key->text().at(0).unicode();
        if (ch != 0 && !frameKeyPasses(ch)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TReszletes::keyPressEvent(QKeyEvent* event) {
    // Esc leaves as "<<< Vissza" does: nothing changes.
    if (event->key() == Qt::Key_Escape) {
        done(Rejected);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Direction and range are not read here: they enter shift_ only through the choose calls. The
// read-only boxes are filled by push alone.
void TReszletes::pull() {
    shift_.cbPMR = fromQString(cbPMR_->currentText());
    shift_.emodositas2 = fromQString(emodositas2_->text());
    shift_.edit2 = fromQString(edit2_->text());
    shift_.cbKezdo = cbKezdo_->isChecked();
    shift_.cbBefejezo = cbBefejezo_->isChecked();
}

void TReszletes::push() {
    const QSignalBlocker b1(cbPMR_);
    cbPMR_->setCurrentText(toQString(shift_.cbPMR));
    emodositas2_->setText(toQString(shift_.emodositas2));
    edit2_->setText(toQString(shift_.edit2));
    edit2_->setEnabled(shift_.edit2Enabled);
    edit3_->setText(toQString(shift_.edit3));
    edit4_->setText(toQString(shift_.edit4));
    edit5_->setText(toQString(shift_.edit5));
    edit6_->setText(toQString(shift_.edit6));
    // The start of a long text is what tells the line apart.
    for (QLineEdit* e : {edit4_, edit5_, edit6_}) e->setCursorPosition(0);
    // Qt ignores unchecking the checked button of an exclusive pair, so it is the call with true
    // that moves the mark.
    felfele_->setChecked(shift_.direction == ShiftDirection::Up);
    lefele_->setChecked(shift_.direction == ShiftDirection::Down);
    rb3_->setChecked(shift_.range == ShiftRange::All);
    rb4_->setChecked(shift_.range == ShiftRange::UpTo);
    cbKezdo_->setChecked(shift_.cbKezdo);
    cbBefejezo_->setChecked(shift_.cbBefejezo);
    bmodok_->setEnabled(shift_.modositasEnabled());
}

// pull comes first because push rewrites the text boxes: an amount typed just before the click
// would otherwise be replaced by the older one in shift_.
void TReszletes::directionClick(ShiftDirection d) {
    pull();
    shift_.chooseDirection(d);
    push();
}

void TReszletes::rb3Click() {
    pull();
    shift_.chooseAll();
    push();
}

void TReszletes::rb4Click() {
    pull();
    shift_.chooseUpTo();
    push();
    // Focus waits for push, which applies edit2Enabled; a box that is still disabled cannot take
    // the focus.
    edit2_->setFocus();
}

// Serves both value boxes. Only the button's state depends on them, so there is no push, and the
// carets in the text boxes stay put.
void TReszletes::cbKezdoClick() {
    pull();
    bmodok_->setEnabled(shift_.modositasEnabled());
}

void TReszletes::bmodokClick() {
    pull();
    // Without a shift the window stays open with the typed values intact and the caret in the
    // amount box, ready for another try.
    const Outcome out = shift_.run(s_, gauge_.get());
    if (!out.done) {
        emodositas2_->setFocus();
        return;
    }
    // Emitted before done, so directly connected receivers run while exec has not yet returned.
    // The flag is true only when the outcome asks for the grid.
    emit shifted(out.focus == Focus::Grid);
    done(Accepted);
}

}  // namespace melox::ui
