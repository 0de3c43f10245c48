// The editor window: the clean-up commands and the change list. Each button
// calls a sweep of the clean-up layer and shows its outcome.

#include "ui/editor/felirat.h"

#include <QTableView>

#include "cleanup/sweep.h"
#include "ui/app.h"

namespace melox::ui {

void TFelirat::listaClick() {
    app_.interaction().hibaki().showChanges(cleanup::kChangeListCaption, app_.session().readErrors);
    racs_->setFocus();
}

}  // namespace melox::ui
