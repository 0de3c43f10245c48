/*
 * Runs the overlap check from a window that stays open beside the editor. The options and results
 * live in `check_`, and the controls are a copy of them: `pull()` carries the ticks into
 * `check_.options`, `push()` carries the state back. An action that depends on the options
 * therefore pulls first, acts, then pushes. Function keys reach one shared handler from whichever
 * control has the focus, and a run borrows the progress gauge of `ui_` and gives it back.
 */
#include "ui/overlap_check.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "ui/named.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

namespace melox::ui {

TAtfedes::TAtfedes(Session& session, QtInteraction& interaction, QWidget* parent)
    : QDialog(parent), s_(session), ui_(interaction) {
    setObjectName(QStringLiteral("TAtfedes"));
    setWindowTitle(QStringLiteral("Felirat átfedésének vizsgálata"));
    setModal(false);
    // The fixed size suits the fixed coordinates below: the widest row ends at 12 + 396 = 408,
    // which leaves 12 on the right as on the left.
    setFixedSize(420, 250);

    // In their published order, which is also the tab order.
    rbCsak_ = named(new QRadioButton(QStringLiteral("Csak vizsgálat"), this), "RbCsak",
                    {12, 10, 190, 22});
    rbv_ = named(new QRadioButton(QStringLiteral("Vizsgálat+javítás"), this), "RBV",
                 {12, 36, 190, 22});
    binditas_ =
        named(new QPushButton(QStringLiteral("Indítás"), this), "Binditas", {216, 10, 90, 28});
    label1_ = named(new QLabel(QStringLiteral("/átfedés esetén 0,001 mp hozzáadása /"), this),
                    "Label1", {12, 60, 198, 34});
    // It stands beside "Lista": two rows rather than running under the
    // button, and the check boxes start below the second.
    label1_->setWordWrap(true);
    fszazalekAF_ = named(new QProgressBar(this), "FszazalekAF", {12, 220, 396, 18});
    fszazalekAF_->setRange(0, 100);
    // Stays hidden until `progressShow()` is called on `ui_` while this bar is the current gauge.
    fszazalekAF_->hide();
    button2_ = named(new QPushButton(QStringLiteral("Vissza"), this), "Button2", {318, 10, 90, 28});
    blista_ = named(new QPushButton(QStringLiteral("Lista"), this), "Blista", {216, 44, 90, 28});
    cbHiba_ = named(new QCheckBox(QStringLiteral("Csak hiba kiírása"), this), "CBhiba",
                    {12, 96, 300, 22});
    cbStat_ =
        named(new QCheckBox(QStringLiteral("0,5 másodperc alatti statisztika készítése"), this),
              "CBstat", {12, 120, 300, 22});
    stat_ = named(new QPushButton(QStringLiteral("Statisztika"), this), "Stat", {318, 117, 90, 28});
    cb5_ = named(new QCheckBox(QStringLiteral("0,5 mp alatti 0,5 mp legyen"), this), "CB5",
                 {12, 146, 396, 22});

    connect(binditas_, &QPushButton::clicked, this, &TAtfedes::binditasClick);
    // Hiding keeps the object, so `check_` still has its options and results at the next showing.
    connect(button2_, &QPushButton::clicked, this, &QDialog::hide);
    connect(blista_, &QPushButton::clicked, this, &TAtfedes::blistaClick);
    // `clicked` is not emitted by `setChecked()`, so `push()` cannot call this handler again.
    connect(cbHiba_, &QCheckBox::clicked, this, &TAtfedes::cbHibaClick);
    connect(stat_, &QPushButton::clicked, this, &TAtfedes::statClick);
    // The keys work in every control, as the one handler they share.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    push();
}

void TAtfedes::documentModeChanged() {
    if (s_.editor.mode() != DocumentMode::Time) hide();
}

void TAtfedes::showEvent(QShowEvent* event) {
    // Must come before `push()`, or the controls would show the state from before the activation.
    check_.activate();
    push();
    QDialog::showEvent(event);
    binditas_->setFocus();
}

// Returns true when the key is used up. F1 to F3 pull first because most ticks are not reported to
// `check_` when clicked.
bool TAtfedes::rbCsakKeyDown(int key) {
    switch (key) {
        case Qt::Key_Escape:
            hide();
            return true;
        case Qt::Key_F1:
            pull();
            check_.key(OverlapCheck::Key::F1);
            break;
        case Qt::Key_F2:
            pull();
            check_.key(OverlapCheck::Key::F2);
            break;
        case Qt::Key_F3:
            pull();
            check_.key(OverlapCheck::Key::F3);
            break;
        default:
            return false;
    }
    push();
    return true;
}

bool TAtfedes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && rbCsakKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    // Other keys go on to the control, so typing, Tab and Space work as usual.
    return QDialog::eventFilter(watched, event);
}

void TAtfedes::keyPressEvent(QKeyEvent* event) {
    if (!rbCsakKeyDown(event->key())) QDialog::keyPressEvent(event);
}

void TAtfedes::pull() {
    check_.options.repair = rbv_->isChecked();
    check_.options.errorsOnly = cbHiba_->isChecked();
    check_.options.stats = cbStat_->isChecked();
    check_.options.half = cb5_->isChecked();
}

void TAtfedes::push() {
    // Qt refuses to uncheck the checked button of an exclusive pair; when `repair` turns true, it
    // is the next line that moves the mark.
    rbCsak_->setChecked(!check_.options.repair);
    rbv_->setChecked(check_.options.repair);
    cbHiba_->setChecked(check_.options.errorsOnly);
    cbStat_->setChecked(check_.options.stats);
    cb5_->setChecked(check_.options.half);
    blista_->setEnabled(check_.listaEnabled);
    stat_->setEnabled(check_.statEnabled);
}

void TAtfedes::binditasClick() {
    pull();
    // The walk's gauge is this window's while it runs.
    QProgressBar* editorGauge = ui_.progressBar();
    ui_.setProgressBar(fszazalekAF_);
    // The callback returns the gauge and updates the controls before `checked()`, so listeners
    // find the editor's gauge in place.
    const OverlapCheck::Run run = check_.run(s_, [this, editorGauge] {
        ui_.setProgressBar(editorGauge);
        push();
        emit checked();
    });
    // Repeated so that the gauge is returned even if the callback was not called.
    ui_.setProgressBar(editorGauge);
    push();
    // Only after `push()`, since a disabled button cannot take the focus.
    if (run.focusLista) blista_->setFocus();
}

void TAtfedes::blistaClick() {
    // The lines come from the session, not from `check_`; the call blocks until the list is
    // closed.
    ui_.hibaki().showChanges(kOverlapListCaption, s_.readErrors);
}

void TAtfedes::cbHibaClick() {
    check_.cbHibaClicked(cbHiba_->isChecked());
    push();
}

void TAtfedes::statClick() {
    ui_.notice(statisticsText(check_.stats));
}

}  // namespace melox::ui
