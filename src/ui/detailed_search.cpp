#include "ui/detailed_search.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "edit/search.h"
#include "edit/session.h"
#include "ui/named.h"
#include "ui/qtext.h"
#include "ui/screen_place.h"

namespace melox::ui {

TReszletesK::TReszletesK(Session& session, const QLineEdit* term, QWidget* parent)
    : QDialog(parent), s_(session), term_(term) {
    setObjectName(QStringLiteral("TReszletesK"));
    setWindowTitle(QStringLiteral("Részletes keresés"));
    setModal(false);
    // Minimise only: the window is left by "<<< Vissza" or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(390, 156);

    // In their published order, which is also the tab order.
    label7_ = named(new QLabel(QStringLiteral("Keresés:"), this), "Label7", {10, 14, 60, 20});
    erkereses_ = named(new QLineEdit(this), "ERkereses", {72, 12, 200, 24});
    bkeresok_ =
        named(new QPushButton(QStringLiteral("Keresés"), this), "Bkeresok", {284, 10, 96, 28});
    cbteljes_ = named(new QCheckBox(QStringLiteral("Csak teljes szó"), this), "cbteljes",
                      {10, 44, 264, 22});
    cbvissza_ = named(new QCheckBox(QStringLiteral("Keresés visszafelé"), this), "cbvissza",
                      {10, 68, 264, 22});
    cbkisnagy_ = named(new QCheckBox(QStringLiteral("Kis- és nagybetű megkülönböztetése"), this),
                       "cbkisnagy", {10, 92, 264, 22});
    cbsortores2_ = named(new QCheckBox(QStringLiteral("Sortörés figyelmen kívül hagyása"), this),
                         "CBsortores2", {10, 116, 264, 22});
    button1_ =
        named(new QPushButton(QStringLiteral("<<< Vissza"), this), "Button1", {284, 114, 96, 28});
    // Enter is the search wherever the focus is, so no button is the default.
    for (QPushButton* b : {bkeresok_, button1_}) b->setAutoDefault(false);

    connect(bkeresok_, &QPushButton::clicked, this, &TReszletesK::bkeresokClick);
    connect(button1_, &QPushButton::clicked, this, &QWidget::close);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void TReszletesK::open() {
    if (!isVisible()) {
        centreOnScreen(this);
        show();
    }
    raise();
    activateWindow();
    // Taken over at once: a window manager may hand the activation late, or
    // not at all when the window was active already.
    activated();
}

void TReszletesK::keepOff(const QRect& row) {
    const QRect frame = frameGeometry();
    if (!isVisible() || row.isEmpty() || !frame.intersects(row)) return;
    constexpr int kGap = 4;
    const QRect area = screen()->availableGeometry();
    int top = row.bottom() + 1 + kGap;
    if (top + frame.height() > area.bottom() + 1) top = row.top() - kGap - frame.height();
    top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    // Placed by the client area, which the window manager keeps as given.
    const int title = geometry().top() - frame.top();
    setGeometry(QRect(QPoint(geometry().left(), top + title), size()));
}

void TReszletesK::activated() {
    if (term_) taken_ = term_->text();
    erkereses_->setText(taken_);
    erkereses_->setFocus();
}

void TReszletesK::changeEvent(QEvent* event) {
    // The activation comes and goes with every report and every move of the
    // window manager, so it is a new quick-search term that is taken over on
    // activation; a term typed here stays until the editor's changes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && term_ &&
        term_->text() != taken_)
        activated();
    QDialog::changeEvent(event);
}

bool TReszletesK::formKey(int key) {
    switch (key) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            bkeresokClick();
            return true;
        default:
            return false;
    }
}

bool TReszletesK::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && formKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TReszletesK::keyPressEvent(QKeyEvent* event) {
    if (!formKey(event->key())) QDialog::keyPressEvent(event);
}

void TReszletesK::bkeresokClick() {
    const bool wasActive = isActiveWindow();
    emit searching();
    const bool found = detailedSearch(s_, fromQString(erkereses_->text()),
                                      {.word = cbteljes_->isChecked(),
                                       .back = cbvissza_->isChecked(),
                                       .matchCase = cbkisnagy_->isChecked(),
                                       .breaks = cbsortores2_->isChecked()});
    emit searched();
    // A window manager gives the activation to the editor when the report of
    // a miss closes; the next Enter is meant for this window.
    if (!found && wasActive && isVisible()) {
        raise();
        activateWindow();
    }
}

}  // namespace melox::ui
