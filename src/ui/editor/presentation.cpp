// The editor window: the search menu's items, the colouring boxes and the
// format and clipboard items of the grid's and the text box's menus. Each
// calls the editing layer and shows the outcome. The quick search and the
// letter limit are listed commands.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>

#include "commands/command_list.h"
#include "edit/format_tags.h"
#include "edit/presentation.h"
#include "ui/app.h"
#include "ui/detailed_search.h"
#include "ui/editor/commands.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/qtext.h"
#include "ui/search_replace.h"

namespace melox::ui {

// --- the quick search --------------------------------------------------------------

void TFelirat::kereses2Click() {
    ekereses_->setFocus();
}

// --- the detailed search and the search and replace windows ---------------------------

void TFelirat::buildSearchWindows() {
    Session& s = app_.session();
    reszletesK_ = new TReszletesK(s, ekereses_, this);
    keresesCsere_ = new TKeresesCsere(s, app_.interaction(), this);
    // Both windows move the current line and write texts while the editor
    // shows them: it takes in its panel first and shows the line after.
    connect(reszletesK_, &TReszletesK::searching, this, &TFelirat::pullPanel);
    connect(reszletesK_, &TReszletesK::searched, this, [this] {
        searchRan(false);
        reszletesK_->keepOff(currentRowOnScreen());
    });
    connect(keresesCsere_, &TKeresesCsere::starting, this, &TFelirat::pullPanel);
    connect(keresesCsere_, &TKeresesCsere::ran, this, &TFelirat::searchRan);
    connect(keresesCsere_, &TKeresesCsere::replacingAll, this, [this](bool running) {
        if (auto* o = qobject_cast<QWidget*>(control(QStringLiteral("BOsszes"))))
            o->setEnabled(!running);
    });
}

void TFelirat::searchRan(bool changed) {
    refreshCurrentLine();
    afterCommand({.showCounters = changed});
}

void TFelirat::reszleteskeresesClick() {
    reszletesK_->open();
    reszletesK_->keepOff(currentRowOnScreen());
}

QRect TFelirat::currentRowOnScreen() const {
    // The whole row as far as the grid shows it: the window may stand
    // anywhere over it.
    const QModelIndex current = racs_->currentIndex();
    if (!current.isValid() || !racs_->isVisible()) return {};
    const QRect cell = racs_->visualRect(current);
    const QRect row(0, cell.top(), racs_->viewport()->width(), cell.height());
    if (!racs_->viewport()->rect().intersects(row)) return {};
    return QRect(racs_->viewport()->mapToGlobal(row.topLeft()), row.size());
}

void TFelirat::keresesescsereClick() {
    keresesCsere_->exec();
}

// --- the colouring boxes ---------------------------------------------------------------

void TFelirat::showPaint() {
    if (!model_) return;
    const Session& s = app_.session();
    const PaintOptions paint{.time = s.editor.mode() == DocumentMode::Time,
                             .longRows = cbtobb_->isChecked(),
                             .moreRows = cb3sor_->isChecked(),
                             .limit = s.doc.letterLimit()};
    if (!(paint == model_->paint())) model_->setPaint(paint);
}

void TFelirat::cbtobbClick() {
    const Document& doc = app_.session().doc;
    lbetu_->setText(QStringLiteral("(%1)").arg(doc.overLimitCount()));
    lbetu_->setVisible(cbtobb_->isChecked());
    showPaint();
    racs_->setFocus();
}

void TFelirat::cb3sorClick() {
    const Document& doc = app_.session().doc;
    lsorszam3_->setText(QStringLiteral("(%1)").arg(doc.manyRowsCount()));
    lsorszam3_->setVisible(cb3sor_->isChecked());
    showPaint();
    if (cb3sor_->isChecked()) racs_->setFocus();
}

void TFelirat::szinezes38Click() {
    cbtobb_->setChecked(!cbtobb_->isChecked());
    cbtobbClick();
}

void TFelirat::szinezes3Click() {
    cb3sor_->setChecked(!cb3sor_->isChecked());
    cb3sorClick();
}

// --- the grid's menu: the format marks and the paste item ------------------------------------

void TFelirat::racsMenuShown() {
    const Session& s = app_.session();
    const FormatMarks marks = formatMarks(s.doc.hasCurrent() ? s.doc.read(Field::Words) : u"");
    const auto mark = [this](const char* name, bool on) {
        if (auto* a = findChild<QAction*>(QLatin1String(name))) a->setChecked(on);
    };
    mark("Dolt1", marks.italic);
    mark("Dolt2fajta1", marks.italic2);
    mark("Vastagitott1", marks.bold);
    mark("Alahuzott1", marks.underline);
    if (auto* a = findChild<QAction*>(QStringLiteral("Beillesztes1")))
        a->setEnabled(mayRun(*findListedCommand("paste-line"), s, p_));
}

// --- the text box's menu ---------------------------------------------------------------

TextSelection TFelirat::szovegSelection() const {
    // The box holds the stored text with each "|" as one row break, so its
    // positions are those of the stored text.
    const QTextCursor c = szoveg_->textCursor();
    return {.start = c.selectionStart() + 1, .length = c.selectionEnd() - c.selectionStart()};
}

void TFelirat::szovegMenuShown() {
    // Each item asks its entry whether it may run, on the selection and the
    // boxes as they are now: the entry states it once for the menu and for
    // the command line.
    pullPanel();
    const Session& s = app_.session();
    for (const char* name : {"SzPK1B", "SzPK", "SzPM", "SzPB", "kszd", "kszv", "ksza"}) {
        const editor::Command* c = editor::findCommand(name);
        auto* a = findChild<QAction*>(QLatin1String(name));
        if (c && c->listed && a) a->setEnabled(mayRun(*c->listed, s, p_));
    }
}

}  // namespace melox::ui
