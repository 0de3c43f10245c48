// The editor window: the timing commands (the document-mode switch, the
// frame-rate windows, neighbour-line timing). Each calls a core function of
// the timing layer and shows the outcome.

#include "ui/editor/felirat.h"

#include <QComboBox>
#include <QTableView>

#include "timing/frame_rate.h"
#include "timing/neighbour.h"
#include "ui/app.h"
#include "ui/fpsvaltas.h"

namespace melox::ui {

void TFelirat::beosztasChange() {
    Session& s = app_.session();
    const ModeSwitch r = switchMode(s, p_);
    if (!r.ran) return;
    applyStage(s.editor.mode() == DocumentMode::Time ? EditorStage::ToTime : EditorStage::ToFrame);
    refreshCurrentLine();
    afterCommand(r.outcome);
}

void TFelirat::batvaltasClick() {
    if (fpsValtas_->exec() == QDialog::Accepted) {
        refreshCurrentLine();
        afterCommand({});
    }
}

void TFelirat::b12Click() {
    afterCommand(ratio12(app_.session()));
}

void TFelirat::b21Click() {
    afterCommand(ratio21(app_.session()));
}

void TFelirat::b22Click() {
    afterCommand(ratio22(app_.session()));
}

void TFelirat::bvegelsoClick() {
    afterCommand(startNextAtEnd(app_.session()));
}

void TFelirat::bovClick() {
    afterCommand(mergeIntoPrevious(app_.session(), false));
}

void TFelirat::bovmClick() {
    afterCommand(mergeIntoPrevious(app_.session(), true));
}

}  // namespace melox::ui
