/*
 * Runs the main menu, a fixed-size window that hides while a chosen window works and then either
 * comes back or closes. The three handlers that hide it set up the shared AppState, run one window
 * modally and end in backFromWindow(), where MainState::Ki means close and other values mean show
 * the menu again. Showing or activating the menu also queues activate(), which checks the screen
 * size and opens a file named on the command line. The first close sets closed_, which stops later
 * activations, and emits closed().
 */
#include "ui/main_menu.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/new_subtitle.h"
#include "ui/translation_workspace.h"
#include "ui/version_info.h"

namespace melox::ui {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

}  // namespace

TFoForm::TFoForm(App& app, const QStringList& args, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("TFoForm"));
    setWindowTitle(QStringLiteral("Melox v6.805VN"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(273, 355);

    bitBtn3_ = makeButton(this, "BitBtn3", QStringLiteral("Megnyitás"), {36, 112, 201, 38});
    bitBtn2_ =
        makeButton(this, "BitBtn2", QStringLiteral("Új felirat készítése"), {36, 156, 201, 38});
    bitBtn4_ = makeButton(this, "BitBtn4", QStringLiteral("Fordítás"), {36, 200, 201, 38});
    button1_ = makeButton(this, "Button1", QStringLiteral("Verzióinfo"), {86, 248, 101, 26});
    bitBtn1_ = makeButton(this, "BitBtn1", QString(), {116, 290, 41, 41});
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    bitBtn1_->setIconSize(QSize(28, 28));
    bitBtn1_->setToolTip(QStringLiteral("Kilépés"));
    // The filter sits on the buttons because they have the keyboard focus: Esc and Enter are seen
    // there before a button handles them.
    for (QPushButton* b : {bitBtn1_, bitBtn2_, bitBtn3_, bitBtn4_, button1_})
        b->installEventFilter(this);

    connect(bitBtn3_, &QPushButton::clicked, this, &TFoForm::bitBtn3Click);
    connect(bitBtn2_, &QPushButton::clicked, this, &TFoForm::bitBtn2Click);
    connect(bitBtn4_, &QPushButton::clicked, this, &TFoForm::bitBtn4Click);
    connect(button1_, &QPushButton::clicked, this, &TFoForm::button1Click);
    connect(bitBtn1_, &QPushButton::clicked, this, &QWidget::close);

    AppState& st = app_.state();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // activate() relies on this value to refuse a screen that is too small. Without a primary
        // screen the state keeps the layout it already had.
        st.screenLayout = screenLayoutFor(screen->size());
        // On a 1920x1080 screen at the origin the centres are (959, 539) and (136, 177), so the
        // window goes to (823, 362).
        move(screen->geometry().center() - rect().center());
    }
    st.startPath = startPathFrom(args);
    st.foState = MainState::Be;
}

void TFoForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x1f, 0x3a, 0x93));
    sky.setColorAt(1, QColor(0x06, 0x0c, 0x2e));
    p.fillRect(rect(), sky);
    QFont title = font();
    title.setPointSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xf2, 0xd0, 0x4b));
    p.drawText(QRect(0, 20, width(), 60), Qt::AlignCenter, QStringLiteral("Melox"));
}

void TFoForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    scheduleActivation();
}

void TFoForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well; isActiveWindow() keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) scheduleActivation();
}

// Activation runs after the event that caused it, so that a window it shows
// modally does not open inside a show or focus event.
void TFoForm::scheduleActivation() {
    // A show and an activation close together are folded into one queued call. The flag is cleared
    // before activate() runs, so an event raised during that run can queue another.
    if (activationPending_ || closed_) return;
    activationPending_ = true;
    // With this window as the timer's context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        activationPending_ = false;
        activate();
    });
}

void TFoForm::activate() {
    // exec() below runs its own event loop, in which a queued activation can arrive; activating_
    // turns that one away. The visibility test skips an activation that comes due while a button
    // handler has the menu hidden.
    if (activating_ || closed_ || !isVisible()) return;
    activating_ = true;
    AppState& st = app_.state();
    if (st.screenLayout == ScreenLayout::TooSmall) {
        app_.session().box.report(u"Probléma!", u"hiba", u"A képernyő felbontása túl kicsi!",
                                  u"Minimum felbontás:800x600");
        activating_ = false;
        // closeEvent() sets closed_, so no later activation repeats the report.
        close();
        return;
    }
    if (TFelirat* editor = app_.felirat()) editor->showLayoutItems();
    if (TForditas* workspace = app_.forditas()) workspace->showLayoutItems();
    if (!st.startPath.isEmpty() && opensInEditor(st.startPath)) {
        if (TFelirat* editor = app_.felirat()) editor->exec();
        // The editor reads the start path once; it must never be read again.
        st.startPath.clear();
    }
    activating_ = false;
    // The editor run above can leave Ki behind, and this path does not pass through
    // backFromWindow(), so the same test is needed here.
    if (st.foState == MainState::Ki) close();
}

// The menu may already be visible on arrival: "Vissza" in the new-subtitle window shows it itself.
// Only a hidden menu is shown.
void TFoForm::backFromWindow() {
    if (app_.state().foState == MainState::Ki)
        close();
    else if (!isVisible())
        show();  // every way back leads to the main menu, not to an invisible program
}

void TFoForm::bitBtn3Click() {
    AppState& st = app_.state();
    Session& s = app_.session();
    hide();
    st.entryMode = EntryMode::Megnyitas;
    // Only these two leftovers of an earlier window are turned back to Be; other values pass
    // through unchanged.
    if (st.foState == MainState::Vissza || st.foState == MainState::Be2) st.foState = MainState::Be;
    TFelirat* editor = app_.felirat();
    // The resets come before exec(), so the editor starts with its file name cleared and quiet
    // mode off.
    if (editor) editor->noDocumentSettings();
    s.doc.empty();
    s.doc.setQuiet(false);
    s.editor.efilenev.clear();
    if (editor) editor->exec();
    backFromWindow();
}

void TFoForm::bitBtn2Click() {
    AppState& st = app_.state();
    hide();
    st.entryMode = EntryMode::Uj;
    // TUjFelirat::done() reads Be2 as "left by Vissza or Esc". A leftover Be2 would make any other
    // way of leaving look like that one.
    if (st.foState == MainState::Be2) st.foState = MainState::Be;
    if (TUjFelirat* uj = app_.ujFelirat()) uj->exec();
    // "Vissza" and Esc set Be2 during the run; it is turned back to Be so that it does not outlive
    // this call.
    if (st.foState == MainState::Be2) st.foState = MainState::Be;
    backFromWindow();
}

// If there is no workspace, foState stays For, and backFromWindow() brings the menu back.
void TFoForm::bitBtn4Click() {
    app_.state().foState = MainState::For;
    hide();
    if (TForditas* workspace = app_.forditas()) {
        workspace->enter();
        workspace->exec();
    }
    backFromWindow();
}

void TFoForm::button1Click() {
    // This window runs over the visible menu, so there is no hide() and no way back to decide.
    if (TVerzioinfo* v = app_.verzioinfo()) v->exec();
}

bool TFoForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    // The cast is valid only because other event types have already left the function.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Esc closes the menu from four of the five buttons; on button1_ it is passed on like any
    // other key.
    if (key == Qt::Key_Escape && watched != button1_) {
        close();
        return true;
    }
    // The main menu is a plain window, where a button takes only Space:
    // Enter must press the focused button too.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
            // click() runs the whole handler, with any modal window it opens, before the key press
            // counts as handled.
            b->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFoForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (!closed_) {
        // The flag is set before the signal, so a slot that asks isClosed() already gets true. A
        // repeated close emits nothing.
        closed_ = true;
        emit closed();
    }
}

}  // namespace melox::ui
