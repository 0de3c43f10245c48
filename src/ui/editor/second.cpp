// The editor window: the second subtitle's menu items and its text box's
// menu. Each calls the editing layer and shows the outcome; the column's row
// commands and the "MÖV" buttons are entries of the command list.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include "edit/second_subtitle.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"

namespace melox::ui {

void TFelirat::masikfeliratClick() {
    AppState& st = app_.state();
    st.loadedFileMark = false;
    ekereses_->clear();
    st.loadTarget = Side::Second;
    st.openTarget = OpenTarget::Felirat;
    // Offers only files of the document's kind and gives the document its
    // own file name back when it closes.
    st.secondOpen = true;
    if (TKereses* k = app_.kereses()) k->exec();
    afterCommand({});
}

void TFelirat::showSecondColumn(bool joinButtons) {
    racs_->setColumnHidden(GridModel::Szoveg2, false);
    racs_->setColumnWidth(GridModel::Szoveg, 254);
    racs_->setColumnWidth(GridModel::Szoveg2, 254);
    racs_->setSelectionBehavior(QAbstractItemView::SelectItems);
    if (joinButtons) {
        mov_->show();
        movm_->show();
    }
    mentesMF_->setEnabled(true);
    twoTextLayout();
}

}  // namespace melox::ui
