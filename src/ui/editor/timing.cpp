// The editor window: the timing commands (the document-mode switch, the
// frame-rate windows, neighbour-line timing). Each calls a core function of
// the timing layer and shows the outcome.

#include "ui/editor/editor_window.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTableView>

#include "timing/frame_rate.h"
#include "timing/shift.h"
#include "ui/app.h"
#include "ui/avi_frame_rate.h"
#include "ui/detailed_shift.h"
#include "ui/frame_rate_conversion.h"
#include "ui/overlap_check.h"
#include "ui/qtext.h"

namespace melox::ui {

void TFelirat::beosztasChange() {
    Session& s = app_.session();
    // The mode chosen in the box is the one the document switches to.
    s.editor.beosztas = fromQString(beosztas_->currentText());
    const ModeSwitch r = switchMode(s, p_);
    if (!r.ran) return;
    applyStage(s.editor.mode() == DocumentMode::Time ? EditorStage::ToTime : EditorStage::ToFrame);
    refreshCurrentLine();
    afterCommand(r.outcome);
}

void TFelirat::cbFpsChange() {
    // The rate is only read when a command needs it.
    app_.session().editor.cbFps = fromQString(cbFps_->currentText());
}

void TFelirat::batvaltasClick() {
    if (fpsValtas_->exec() == QDialog::Accepted) {
        refreshCurrentLine();
        afterCommand({});
    }
}

void TFelirat::bfpsClick() {
    const Session& s = app_.session();
    aviKi_->prepare(QString::fromStdU16String(s.document.folder.u16string()));
    aviKi_->exec();
    // The rate box may have a new item and another rate.
    {
        const QSignalBlocker block(cbFps_);
        cbFps_->clear();
        for (const Text& rate : s.editor.fpsItems) cbFps_->addItem(toQString(rate));
    }
    showState();
}

void TFelirat::breszletesClick() {
    pullPanel();
    // The editor steps aside while the detailed window works on its lines.
    stepAside(true);
    const bool shifted = reszletes_->exec() == QDialog::Accepted;
    stepAside(false);
    Outcome o;
    if (shifted) {
        refreshCurrentLine();
        if (app_.session().editor.mode() == DocumentMode::Time) o.focus = Focus::Grid;
    }
    afterCommand(o);
}

}  // namespace melox::ui
