// The editor window: the change list, the overlap check's window and the run
// of a command on the current-line panel. The clean-up buttons are entries of
// the command list.

#include "ui/editor/editor_window.h"

#include <QTableView>

#include "cleanup/sweep.h"
#include "ui/app.h"
#include "ui/overlap_check.h"

namespace melox::ui {

void TFelirat::listaClick() {
    app_.interaction().hibaki().showChanges(cleanup::kChangeListCaption, app_.session().readErrors);
    racs_->setFocus();
}

void TFelirat::runPanelCommand(const std::function<Outcome(Session&)>& command) {
    pullPanel();
    const Outcome o = command(app_.session());
    refreshCurrentLine();
    afterCommand(o);
}

void TFelirat::atfedesClick() {
    // Not modal: the editor stays usable beside the window.
    atfedes_->show();
    atfedes_->raise();
    atfedes_->activateWindow();
}

}  // namespace melox::ui
