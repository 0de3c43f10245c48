/*
 * Offers the two kinds of new document and tells the main menu through the shared foState how the
 * choice ended. Picking a kind closes this dialog, stores the mode in the session and runs the
 * editor modally. "Vissza" and Esc set MainState::Be2 and reject. Closing goes through done(),
 * which sets Ki unless it finds Be2, so Be2 must be set before reject().
 */
#include "ui/new_subtitle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/main_menu.h"
#include "ui/screen_place.h"

namespace melox::ui {

TUjFelirat::TUjFelirat(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TUjFelirat"));
    setWindowTitle(QStringLiteral("Új felirat készítése"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(475, 155);

    auto* label = new QLabel(QStringLiteral("Válasszon egyet:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(16, 14, 440, 22);
    QFont big = label->font();
    big.setPointSize(big.pointSize() + 2);
    big.setBold(true);
    label->setFont(big);

    auto* bsrt = new QPushButton(QStringLiteral("Másodperc alapú (.srt)"), this);
    bsrt->setObjectName(QStringLiteral("Bsrt"));
    bsrt->setGeometry(16, 50, 214, 40);
    auto* bsub = new QPushButton(QStringLiteral("Képkocka alapján (.sub)"), this);
    bsub->setObjectName(QStringLiteral("Bsub"));
    bsub->setGeometry(245, 50, 214, 40);
    auto* bvissza = new QPushButton(QStringLiteral("Vissza"), this);
    bvissza->setObjectName(QStringLiteral("Bvissza"));
    bvissza->setGeometry(170, 106, 135, 32);

    connect(bsrt, &QPushButton::clicked, this, [this] { newDocument(u"Time"); });
    connect(bsub, &QPushButton::clicked, this, [this] { newDocument(u"Frame"); });
    connect(bvissza, &QPushButton::clicked, this, &TUjFelirat::visszaClick);
}

void TUjFelirat::newDocument(const char16_t* mode) {
    // accept() runs done(), so foState is already Ki when the editor starts. Unless it is changed
    // during that run, the main menu closes afterwards.
    accept();
    // The editor's activation makes the one-line document of this kind.
    app_.session().editor.beosztas = Text(mode);
    if (TFelirat* editor = app_.felirat()) editor->exec();
}

void TUjFelirat::visszaClick() {
    app_.state().foState = MainState::Be2;
    reject();
    // The menu's own handler is still waiting for this dialog; its backFromWindow() will find the
    // menu visible and leave it so.
    if (TFoForm* main = app_.foForm()) main->show();
}

void TUjFelirat::showEvent(QShowEvent* event) {
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void TUjFelirat::keyPressEvent(QKeyEvent* event) {
    // QDialog would answer Esc with a bare reject(), and done() would then set Ki and end the
    // program.
    if (event->key() == Qt::Key_Escape) {
        app_.state().foState = MainState::Be2;
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TUjFelirat::done(int result) {
    // Read first, because QDialog::done() hides the window. A call on a dialog that is not visible
    // leaves foState as it is.
    const bool wasVisible = isVisible();
    QDialog::done(result);
    // Leaving in any way but "Vissza" or Esc ends the program.
    MainState& state = app_.state().foState;
    if (wasVisible && state != MainState::Be2) state = MainState::Ki;
}

}  // namespace melox::ui
