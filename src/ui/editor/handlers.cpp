// The editor window: the handlers of its own commands and of the line
// commands; each calls a core function and shows the outcome.

#include "ui/editor/editor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>

#include "edit/line_edit.h"
#include "edit/second_subtitle.h"
#include "io/save.h"
#include "ui/app.h"
#include "ui/description.h"
#include "ui/editor/parts.h"
#include "ui/export_formats.h"
#include "ui/grid_model.h"
#include "ui/info.h"
#include "ui/multi_delete_window.h"
#include "ui/open_dialog.h"

namespace melox::ui {

using namespace editor;

// Handlers that may change the document end in afterCommand or go through runPanelCommand, which
// brings the window back in step with the session; smaller ones change only a widget or call
// showState. Questions use s.box.action in both directions: the handler sets a code, shows the
// question, then reads the answer from the same field. A row drag spans several handlers:
// racsDragMouse feeds drag_ and opens the athuzas_ menu on release, and the two drop handlers
// later work from that same drag_.
bool TFelirat::mayDropDocument() {
    // Another file, the CD join and the main menu all replace or drop the
    // document: unsaved work is asked about first, as on leaving.
    pullPanel();
    const bool go = leaveQuestion(app_.session());
    showState();
    return go;
}

void TFelirat::tallozasClick() {
    // A refusal returns before any load field is touched, so the search text and the targets stay
    // as they were.
    if (!mayDropDocument()) return;
    AppState& st = app_.state();
    st.loadedFileMark = false;
    ekereses_->clear();
    st.loadTarget = Side::Main;
    st.openTarget = OpenTarget::Felirat;
    // The editor is modal: a window it opens only gets input if it is modal too.
    if (TKereses* k = app_.kereses()) k->exec();
    // exec() returns only once the window has closed, so this refresh sees whatever was done
    // there; it also runs when there was no window to open.
    afterCommand({});
}

void TFelirat::mentesMaskentClick() {
    if (TMentesMaskent* m = app_.mentesMaskent()) m->exec();
    afterCommand({});
}

void TFelirat::btobbsorClick() {
    torlesTobb_->exec();
    // The dialog may have left the shown line out of date, so the current line is refreshed before
    // the general update.
    refreshCurrentLine();
    afterCommand({});
}

void TFelirat::leirasClick() {
    if (TLeiras* w = app_.leiras()) w->exec();
}

void TFelirat::infoClick() {
    if (TInfo* w = app_.info()) w->exec();
}

void TFelirat::atlatszoClick() {
    // Qt takes an opacity from 0.0 to 1.0. The divisor must stay a double: in whole numbers 128 /
    // 255 would be 0, an invisible window.
    setWindowOpacity(atlatszo_->isChecked() ? kAlpha / 255.0 : 1.0);
}

void TFelirat::cbnClick() {
    Session& s = app_.session();
    // Both boxes are copied before the core call, which gets only the session and cannot see the
    // widgets.
    s.editor.cbnChecked = cbn_->isChecked();
    s.editor.cbuChecked = cbu_->isChecked();
    hiddenOptionClicked(s);
    showState();
}

void TFelirat::belemogeMouseDown() {
    // The menu opens on the press and takes over the mouse, so the button is raised by hand or it
    // could stay drawn as pressed.
    belemoge_->setDown(false);
    popupMenuEM_->popup(QCursor::pos());
}

void TFelirat::btorlesTobbMouseDown() {
    btorlesTobb_->setDown(false);
    pmTorlesTobb_->popup(QCursor::pos());
}

// Both groups have the same rectangle in either layout, so one must be hidden whenever the other
// is shown.
void TFelirat::rb1Click() {
    gb1_->show();
    gb12_->hide();
    // Back to line editing: a later activation must not bring the CD group
    // back because a join was once being prepared.
    AppState& st = app_.state();
    if (st.entryMode == EntryMode::CdJoin || st.entryMode == EntryMode::CdFiles)
        st.entryMode = EntryMode::Mas;
}

void TFelirat::felbontas800Click() {
    Session& s = app_.session();
    s.box.action = ActionCode::Felbontas;
    s.box.show(question(u"Felbontás átállítása!",
                        u"Biztos át akar térni a 800x600-as programbéli felbontásra?"));
    // Any answer other than Igen leaves the layout and the stored choice unchanged.
    if (s.box.action != ActionCode::Igen) return;
    app_.state().screenLayout = ScreenLayout::Small;
    // The entry of the active layout is disabled, so only the other one can be chosen.
    felbonts1_->setEnabled(false);
    felbonts2_->setEnabled(true);
    applySmallLayout(QGuiApplication::primaryScreen()->size(), availableArea());
    show();
}

void TFelirat::felbontas1024Click() {
    Session& s = app_.session();
    s.box.action = ActionCode::Felbontas;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // Both sides must exceed 800x600: 1024x600 is refused, while 1280x720 passes and
    // applyLargeLayout then takes the missing height from the grid.
    if (screen.width() < 801 || screen.height() < 601) {
        s.box.report(u"Felbontás átállítása!", u"info", u"Túl kicsi a képernyő felbontása ahhoz,",
                     u"hogy átállítsam a program felbontását!");
        return;
    }
    s.box.show(question(u"Felbontás átállítása!",
                        u"Biztos át akar térni a 1024x768-as programbéli felbontásra?"));
    if (s.box.action != ActionCode::Igen) return;
    app_.state().screenLayout = ScreenLayout::Large;
    felbonts1_->setEnabled(true);
    felbonts2_->setEnabled(false);
    applyLargeLayout(screen, availableArea());
}

void TFelirat::racsRightButtonUp(const QPoint& pos) {
    const QPoint at = racs_->viewport()->mapToGlobal(pos);
    switch (gridMenuFor(app_.session(), racs_->columnAt(pos.x()) == GridModel::Szoveg2)) {
        case GridMenu::Second:
            beTorlesPM_->popup(at);
            break;
        case GridMenu::Racs:
            racsPM_->popup(at);
            break;
        case GridMenu::None:
            break;
    }
}

// Every path returns false, so the table still handles the event itself.
bool TFelirat::racsDragMouse(QMouseEvent* event) {
    if (racs_->isColumnHidden(GridModel::Szoveg2)) return false;
    Session& s = app_.session();
    const QPoint pos = event->position().toPoint();
    if (event->type() == QEvent::MouseMove) {
        const int row = racs_->rowAt(pos.y());
        // Lines count from 1 and 0 means no line: row 0 gives 1, row 4 gives 5, and the -1 below
        // the last row gives 0.
        const size_t line = row < 0 ? 0 : static_cast<size_t>(row) + 1;
        TextView column;
        switch (racs_->columnAt(pos.x())) {
            case GridModel::Kezdes:
                column = u"Kezdes";
                break;
            case GridModel::Befejezes:
                column = u"Befejezes";
                break;
            case GridModel::Szoveg:
                column = u"Szoveg";
                break;
            case GridModel::Szoveg2:
                column = u"Szoveg2";
                break;
            default:
                break;
        }
        const Qt::MouseButtons held = event->buttons();
        // The two flags differ when more buttons are down: left alone gives true and true, left
        // with right gives false and true.
        switch (
            dragMouseMove(s, drag_, line, column, held == Qt::LeftButton, held & Qt::LeftButton)) {
            case GridPointer::MultiDrag:
                racs_->viewport()->setCursor(Qt::DragCopyCursor);
                break;
            case GridPointer::Normal:
                racs_->viewport()->unsetCursor();
                break;
            case GridPointer::Unchanged:
                break;
        }
        return false;
    }
    if (!rb1_->isChecked()) return false;
    racs_->viewport()->unsetCursor();
    if (dragMouseUp(drag_)) athuzas_->popup(racs_->viewport()->mapToGlobal(pos));
    return false;
}

void TFelirat::beszrsasorel1Click() {
    runPanelCommand([this](Session& s) { return dropBefore(s, p_, drag_); });
}

void TFelirat::beszrsasorutn1Click() {
    runPanelCommand([this](Session& s) { return dropAfter(s, p_, drag_); });
}

void TFelirat::timerTick() {
    const QLocale loc = QLocale::system();
    // Read once, so that date and time belong to the same moment even at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    ido_->setText(loc.toString(now.date(), QLocale::ShortFormat) + u' ' +
                  loc.toString(now.time(), QLocale::LongFormat));
}

}  // namespace melox::ui
