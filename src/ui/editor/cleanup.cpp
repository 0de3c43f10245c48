// The editor window: the clean-up commands and the change list. Each button
// calls a sweep of the clean-up layer and shows its outcome.

#include "ui/editor/editor_window.h"

#include <QTableView>

#include "cleanup/halving.h"
#include "cleanup/line_breaking.h"
#include "cleanup/small_fixers.h"
#include "cleanup/sound_effects.h"
#include "cleanup/sweep.h"
#include "cleanup/typography.h"
#include "timing/overlap.h"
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

void TFelirat::bfClick() {
    runPanelCommand(cleanup::halveRows);
}

void TFelirat::bohClick() {
    runPanelCommand(cleanup::joinRows);
}

void TFelirat::bcsillagClick() {
    runPanelCommand(cleanup::fixDashes);
}

void TFelirat::blClick() {
    runPanelCommand(cleanup::fixEnglishI);
}

void TFelirat::bpontuClick() {
    runPanelCommand(cleanup::spaceAfterPunctuation);
}

void TFelirat::bpontClick() {
    runPanelCommand(cleanup::removeSpaceBeforePunctuation);
}

void TFelirat::bustClick() {
    runPanelCommand(cleanup::deleteEmptyLines);
}

void TFelirat::bekezetClick() {
    runPanelCommand(cleanup::removeAccents);
}

void TFelirat::bkisbetuClick() {
    runPanelCommand(cleanup::toSmallLetters);
}

void TFelirat::bfelmpClick() {
    runPanelCommand(halfSecondList);
}

void TFelirat::bosszesClick() {
    runPanelCommand(cleanup::fixTypography);
}

void TFelirat::bhangutanzoClick() {
    runPanelCommand(cleanup::removeSoundEffects);
}

void TFelirat::agresszivClick() {
    runPanelCommand(cleanup::breakLinesAggressively);
}

void TFelirat::atfedesClick() {
    // Not modal: the editor stays usable beside the window.
    atfedes_->show();
    atfedes_->raise();
    atfedes_->activateWindow();
}

}  // namespace melox::ui
