/*
 * Collects a source file and a translation file, or the choice of an empty translation, and loads
 * them into the translation workspace. File picks and radio clicks go to the `ProjectChooser`
 * first, and `mirror()` then copies its state into the widgets, so the widgets decide nothing
 * themselves. The shared open dialog gets its context through the app state and hands back its
 * choice through the session's document path. The dialog is accepted only when the load reports
 * that it ran.
 */
#include "ui/workspace_chooser.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

#include "ui/app.h"
#include "ui/named.h"
#include "ui/open_dialog.h"
#include "ui/translation_workspace.h"

namespace melox::ui {

TFordElott::TFordElott(App& app, QWidget* parent)
    : QDialog(parent), app_(app), chooser_(app.session().box) {
    setObjectName(QStringLiteral("TFordElott"));
    setWindowTitle(QStringLiteral("Feliratok bekérése"));
    // No border icons: the window is left through its own two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 178);

    label1_ =
        named(new QLabel(QStringLiteral("Eredeti felirat:"), this), "Label1", {16, 12, 200, 20});
    eef_ = named(new QLineEdit(this), "Eef", {16, 34, 360, 24});
    k1_ = named(new QPushButton(QStringLiteral("..."), this), "K1", {384, 34, 60, 24});
    ferb1_ = named(new QRadioButton(QStringLiteral("Fordított felirat:"), this), "Ferb1",
                   {16, 68, 200, 20});
    ferb2_ =
        named(new QRadioButton(QStringLiteral("Üres felirat"), this), "Ferb2", {230, 68, 200, 20});
    eff_ = named(new QLineEdit(this), "Eff", {16, 92, 360, 24});
    k2_ = named(new QPushButton(QStringLiteral("..."), this), "K2", {384, 92, 60, 24});
    bFetovabb_ =
        named(new QPushButton(QStringLiteral("Betöltés"), this), "BFetovabb", {160, 132, 135, 32});
    button1_ =
        named(new QPushButton(QStringLiteral("<<< Vissza"), this), "Button1", {309, 132, 135, 32});
    k1_->setToolTip(QStringLiteral("Felirat megnyitása"));
    k2_->setToolTip(QStringLiteral("Felirat megnyitása"));
    bFetovabb_->setEnabled(false);
    // A `QPushButton` in a dialog is auto-default unless told otherwise, and Enter could then
    // press one of these.
    for (QPushButton* b : {k1_, k2_, bFetovabb_, button1_}) b->setAutoDefault(false);
    // The boxes only show what the open dialog chose.
    eef_->installEventFilter(this);
    eff_->installEventFilter(this);

    connect(k1_, &QPushButton::clicked, this, &TFordElott::k1Click);
    connect(k2_, &QPushButton::clicked, this, &TFordElott::k2Click);
    // `clicked` fires for the user only; `toggled` would also fire on the `setChecked` calls in
    // `mirror()` and lead back into the chooser.
    connect(ferb1_, &QRadioButton::clicked, this, &TFordElott::ferb1Click);
    connect(ferb2_, &QRadioButton::clicked, this, &TFordElott::ferb2Click);
    connect(bFetovabb_, &QPushButton::clicked, this, &TFordElott::bFetovabbClick);
    connect(button1_, &QPushButton::clicked, this, &TFordElott::button1Click);
}

void TFordElott::freshStart() {
    chooser_.reset();
    mirror();
}

// Runs at each showing, also after `freshStart()`, so the widgets are copied again once
// `activate()` has had its say.
void TFordElott::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    chooser_.activate();
    mirror();
}

void TFordElott::mirror() {
    eef_->setText(fromFsPath(chooser_.sourcePath()));
    eff_->setText(fromFsPath(chooser_.translationPath()));
    ferb1_->setChecked(!chooser_.emptyTranslationSelected());
    // Both calls are needed: Qt ignores unchecking the checked button of an exclusive pair. Going
    // from `Ferb1` to `Ferb2`, the line above does nothing and this one switches both.
    ferb2_->setChecked(chooser_.emptyTranslationSelected());
    const bool translation = chooser_.translationBoxEnabled();
    eff_->setEnabled(translation);
    QPalette p = eff_->palette();
    p.setColor(QPalette::Base, translation ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
    eff_->setPalette(p);
    k2_->setEnabled(translation);
    bFetovabb_->setEnabled(chooser_.loadEnabled());
}

// Sets both paths and the target before `exec()`, since the dialog reads them while it runs. A
// cancelled or absent dialog leaves the chooser as it was.
void TFordElott::chooseFor(WorkSide side) {
    AppState& st = app_.state();
    // The open dialog checks the chosen file against the other box.
    st.translation.forditas1 = chooser_.sourcePath();
    st.translation.forditas2 = chooser_.translationPath();
    st.openTarget = side == WorkSide::Source ? OpenTarget::Forditas1 : OpenTarget::Forditas2;
    TKereses* dialog = app_.kereses();
    if (dialog && dialog->exec() == QDialog::Accepted)
        chooser_.chosen(side, app_.session().document.path);
    mirror();
}

void TFordElott::k1Click() {
    chooseFor(WorkSide::Source);
}

void TFordElott::k2Click() {
    chooseFor(WorkSide::Translation);
}

void TFordElott::ferb1Click() {
    chooser_.selectTranslationFile();
    mirror();
}

void TFordElott::ferb2Click() {
    chooser_.selectEmptyTranslation();
    mirror();
}

// The gauge is set before `busy(true)` so that progress has a bar to show on. The tables are shown
// again even when `load()` returns false; this dialog then stays open for another choice.
void TFordElott::bFetovabbClick() {
    TForditas* workspace = app_.forditas();
    if (!workspace) return;
    QtInteraction& ui = app_.interaction();
    ui.setProgressBar(workspace->panel(WorkSide::Source).gauge);
    ui.busy(true);
    const bool ran = chooser_.load(workspace->workspace());
    ui.busy(false);
    workspace->tablesReplaced();
    if (ran) accept();
}

void TFordElott::button1Click() {
    reject();
}

bool TFordElott::eventFilter(QObject* watched, QEvent* event) {
    // The boxes only show what the open dialog chose: typing into `Eef` or
    // clicking `Eff` sends the focus where the chooser says.
    const bool key = event->type() == QEvent::KeyPress;
    if (key) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // Tab and Shift+Tab pass through, or the keyboard could not leave the box.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return false;
    }
    if (watched == eef_ && key)
        chooser_.sourceBoxTyped();
    else if (watched == eff_ && event->type() == QEvent::MouseButtonPress)
        chooser_.translationBoxClicked();
    else if (watched == eff_ && key)
        return true;
    else
        return QDialog::eventFilter(watched, event);
    // Reached after a key in `Eef` or a click on `Eff`. With `K1` as the chooser's answer, a typed
    // letter is dropped and the focus lands on the "..." button beside the source box.
    switch (chooser_.focus()) {
        case ProjectChooser::Focus::K1:
            k1_->setFocus();
            break;
        case ProjectChooser::Focus::K2:
            k2_->setFocus();
            break;
        case ProjectChooser::Focus::None:
            break;
    }
    // Swallows the event even when no focus moves, so the box's text stays what `mirror()` wrote.
    return true;
}

}  // namespace melox::ui
