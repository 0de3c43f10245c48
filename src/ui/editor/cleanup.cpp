// The editor window: the clean-up commands and the change list. Each button
// calls a sweep of the clean-up layer and shows its outcome.

#include "ui/editor/felirat.h"

#include <QTableView>

#include "cleanup/halving.h"
#include "cleanup/line_breaking.h"
#include "cleanup/small_fixers.h"
#include "cleanup/sound_effects.h"
#include "cleanup/sweep.h"
#include "cleanup/typography.h"
#include "timing/overlap.h"
#include "ui/app.h"
#include "ui/atfedes.h"

namespace melox::ui {

void TFelirat::listaClick() {
    app_.interaction().hibaki().showChanges(cleanup::kChangeListCaption, app_.session().readErrors);
    racs_->setFocus();
}

void TFelirat::runSweepCommand(Outcome (*command)(Session&)) {
    pullPanel();
    const Outcome o = command(app_.session());
    refreshCurrentLine();
    afterCommand(o);
}

void TFelirat::bfClick() {
    runSweepCommand(cleanup::halveRows);
}

void TFelirat::bohClick() {
    runSweepCommand(cleanup::joinRows);
}

void TFelirat::bcsillagClick() {
    runSweepCommand(cleanup::fixDashes);
}

void TFelirat::blClick() {
    runSweepCommand(cleanup::fixEnglishI);
}

void TFelirat::bpontuClick() {
    runSweepCommand(cleanup::spaceAfterPunctuation);
}

void TFelirat::bpontClick() {
    runSweepCommand(cleanup::removeSpaceBeforePunctuation);
}

void TFelirat::bustClick() {
    runSweepCommand(cleanup::deleteEmptyLines);
}

void TFelirat::bekezetClick() {
    runSweepCommand(cleanup::removeAccents);
}

void TFelirat::bkisbetuClick() {
    runSweepCommand(cleanup::toSmallLetters);
}

void TFelirat::bfelmpClick() {
    runSweepCommand(halfSecondList);
}

void TFelirat::bosszesClick() {
    runSweepCommand(cleanup::fixTypography);
}

void TFelirat::bhangutanzoClick() {
    runSweepCommand(cleanup::removeSoundEffects);
}

void TFelirat::agresszivClick() {
    runSweepCommand(cleanup::breakLinesAggressively);
}

void TFelirat::atfedesClick() {
    // Not modal: the editor stays usable beside the window.
    atfedes_->show();
    atfedes_->raise();
    atfedes_->activateWindow();
}

}  // namespace melox::ui
