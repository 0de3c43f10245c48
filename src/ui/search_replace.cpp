/*
 * Carries out the search and replace window's buttons by calling the functions of edit/search.h on
 * the shared session. The handlers that work on the document emit starting() before they touch it
 * and ran() once there is a result, so a listener can first hand over pending input and then show
 * the outcome. A search decides whether "Csere" is on, and a replace-all decides the same for
 * "Lista" from the session's readErrors. exec() resets the window for each opening, and the event
 * filter gives Enter its own meaning in the two text boxes.
 */
#include "ui/search_replace.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "edit/search.h"
#include "edit/session.h"
#include "ui/named.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

namespace melox::ui {

TKeresesCsere::TKeresesCsere(Session& session, QtInteraction& interaction, QWidget* parent)
    : QDialog(parent), s_(session), ui_(interaction) {
    setObjectName(QStringLiteral("TKeresesCsere"));
    setWindowTitle(QStringLiteral("Keresés és csere"));
    setModal(true);
    // Minimise only: the window is left by "Vissza".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(540, 200);

    // In their published order, which is also the tab order.
    label1_ =
        named(new QLabel(QStringLiteral("Keresendő szöveg:"), this), "Label1", {10, 14, 150, 20});
    emit_ = named(new QLineEdit(this), "Emit", {164, 12, 200, 24});
    label2_ = named(new QLabel(QStringLiteral("Mire legyen módosítva:"), this), "Label2",
                    {10, 46, 150, 20});
    emire_ = named(new QLineEdit(this), "Emire", {164, 44, 200, 24});
    bkskereses_ =
        named(new QPushButton(QStringLiteral("Keresés"), this), "Bkskereses", {376, 10, 154, 28});
    bcsere_ = named(new QPushButton(QStringLiteral("Csere"), this), "Bcsere", {376, 42, 154, 28});
    bosszes_ = named(new QPushButton(QStringLiteral("Összes találat cseréje"), this), "Bosszes",
                     {376, 74, 154, 28});
    blistaa_ =
        named(new QPushButton(QStringLiteral("Lista"), this), "Blistaa", {376, 106, 154, 28});
    button2_ = named(new QPushButton(QStringLiteral("Ugrás az első sorra"), this), "Button2",
                     {10, 160, 170, 28});
    cbknb_ = named(new QCheckBox(QStringLiteral("Kis- és nagybetű megkülönböztetése"), this),
                   "CBknb", {10, 78, 360, 22});
    cbelsok_ = named(
        new QCheckBox(QStringLiteral("A ker. szöveg 1. karaktere az adott sor 1. karaktere"), this),
        "CBelsok", {10, 104, 360, 22});
    button4_ =
        named(new QPushButton(QStringLiteral("Vissza"), this), "Button4", {376, 160, 154, 28});
    // Both wait for a result: a search that finds something turns the first on, a replace-all that
    // leaves entries turns on the second.
    bcsere_->setEnabled(false);
    blistaa_->setEnabled(false);

    connect(bkskereses_, &QPushButton::clicked, this, &TKeresesCsere::bkskeresesClick);
    connect(bcsere_, &QPushButton::clicked, this, &TKeresesCsere::bcsereClick);
    connect(bosszes_, &QPushButton::clicked, this, &TKeresesCsere::bosszesClick);
    connect(blistaa_, &QPushButton::clicked, this, &TKeresesCsere::blistaaClick);
    connect(button2_, &QPushButton::clicked, this, &TKeresesCsere::button2Click);
    connect(button4_, &QPushButton::clicked, this, [this] { done(Rejected); });
    // The filter sees Enter before the dialog can pass it to a default button.
    emit_->installEventFilter(this);
    emire_->installEventFilter(this);
}

// Clears what belongs to one opening. The two check boxes are left alone, so their state carries
// over to the next opening.
int TKeresesCsere::exec() {
    emit_->clear();
    emire_->clear();
    bcsere_->setEnabled(false);
    // Subtracting the window's own centre gives its top-left corner: in an available area of
    // 1920x1040 at the origin, (959, 519) minus (269, 99) puts the window at (690, 420).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return QDialog::exec();
}

void TKeresesCsere::showEvent(QShowEvent* event) {
    blistaa_->setEnabled(false);
    emit_->setFocus();
    QDialog::showEvent(event);
}

bool TKeresesCsere::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter walks the boxes to "Keresés" rather than pressing a button.
            (watched == emit_ ? static_cast<QWidget*>(emire_) : bkskereses_)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKeresesCsere::bkskeresesClick() {
    // An empty term ends the click before any signal goes out.
    if (emit_->text().isEmpty()) return;
    emit starting();
    const bool found =
        replaceSearch(s_, fromQString(emit_->text()), cbknb_->isChecked(), cbelsok_->isChecked());
    // A miss turns the button off again, even if an earlier search had turned it on.
    bcsere_->setEnabled(found);
    // A search changes no text, so false spares the listener the modified state and the counters.
    emit ran(false);
}

void TKeresesCsere::bcsereClick() {
    emit starting();
    // The line-start box is not passed on: it narrows the search alone.
    const bool replaced = replaceOne(s_, fromQString(emit_->text()), fromQString(emire_->text()),
                                     cbknb_->isChecked());
    emit ran(replaced);
}

void TKeresesCsere::bosszesClick() {
    if (emit_->text().isEmpty()) return;
    // This pair of signals encloses the whole run, starting() and ran() included.
    emit replacingAll(true);
    // Stays off until the callback has looked at this run's readErrors; an empty list leaves it
    // off.
    blistaa_->setEnabled(false);
    emit starting();
    // The editor shows the replaced texts before the report is read.
    replaceAll(s_, fromQString(emit_->text()), fromQString(emire_->text()), cbknb_->isChecked(),
               [this](long replaced) {
                   // Lines left as critical are worth a look too.
                   if (!s_.readErrors.empty()) blistaa_->setEnabled(true);
                   emit ran(replaced > 0);
               });
    emit replacingAll(false);
}

void TKeresesCsere::blistaaClick() {
    ui_.hibaki().showChanges(kReplaceListCaption, s_.readErrors);
}

void TKeresesCsere::button2Click() {
    emit starting();
    // commit() comes before first(), while the line being left is still the current one.
    s_.doc.commit();
    s_.doc.first();
    emit ran(false);
}

}  // namespace melox::ui
