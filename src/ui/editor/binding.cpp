// The editor window bound to the core: the panel copied to and from the
// edit state, the document's notices, the settings as documents come and go,
// and the editor's part of a load.

#include "ui/editor/editor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>

#include "edit/line_edit.h"
#include "ui/app.h"
#include "ui/editor/parts.h"
#include "ui/grid_model.h"
#include "ui/qtext.h"

namespace melox::ui {

using namespace editor;

void TFelirat::bindOptions() {
    // Options that commands read: each change goes to the state they read it from.
    connect(cbki_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.cbkiChecked = on; });
    // The mode and frame-rate boxes are controls of the command table: their
    // actions store the choice (beosztasChange, cbFpsChange).
    connect(emodositas_, &QLineEdit::textEdited, this,
            [this](const QString& t) { app_.session().editor.emodositas = fromQString(t); });
    connect(cburessor_, &QCheckBox::toggled, this, [this](bool on) { p_.cburessor = on; });
    connect(cbdelete_, &QCheckBox::toggled, this, [this](bool on) { p_.cbdelete = on; });
    connect(cbhibaki_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.hibakiChecked = on; });
    connect(cburesne_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.uresneChecked = on; });
    connect(cbfosortores_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().doc.setRemoveLeadingBreaks(on); });
}

void TFelirat::pullPanel() {
    p_.kezdes = fromQString(kezdes_->text());
    p_.befejezes = fromQString(befejezes_->text());
    p_.szoveg = boxText(szoveg_);
    p_.szovegCaret = szoveg_->textCursor().position();
    p_.selection = szovegSelection();
    p_.szoveg2 = boxText(szoveg2_);
    // The box holds the stored text with each "|" as one row break, so its
    // positions are those of the stored text.
    const QTextCursor c2 = szoveg2_->textCursor();
    p_.szoveg2Selection = {.start = c2.selectionStart() + 1,
                           .length = c2.selectionEnd() - c2.selectionStart()};
    p_.szoveg2Shown = !racs_->isColumnHidden(GridModel::Szoveg2);
    p_.eugras = fromQString(eugras_->text());
    p_.cbPM = fromQString(cbPM_->currentText());
    p_.cburessor = cburessor_->isChecked();
    p_.cbdelete = cbdelete_->isChecked();
    p_.ekereses = fromQString(ekereses_->text());
    p_.cbsortores = cbsortores_->isChecked();
    p_.cbugras = cbugras_->isChecked();
    p_.sebetu = sebetu_->value();
    app_.session().editor.emodositas = fromQString(emodositas_->text());
}

void TFelirat::pushPanel() {
    setBoxText(kezdes_, toQString(p_.kezdes));
    setBoxText(befejezes_, toQString(p_.befejezes));
    kulonbseg_->setText(toQString(p_.kulonbseg));
    QPalette pal = kulonbseg_->palette();
    // Only the enabled look takes the colour: set for every state, it would
    // paint a disabled box as if it took input.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        if (p_.kulonbsegColour == BoxColour::Red)
            pal.setColor(g, QPalette::Base, Qt::red);
        else if (p_.kulonbsegColour == BoxColour::White)
            pal.setColor(g, QPalette::Base, Qt::white);
    }
    kulonbseg_->setPalette(pal);
    const QString sz = toQString(p_.szoveg);
    if (szoveg_->toPlainText() != sz) {
        szoveg_->setPlainText(sz);
        QTextCursor c = szoveg_->textCursor();
        c.setPosition(std::min<int>(p_.szovegCaret, static_cast<int>(sz.size())));
        szoveg_->setTextCursor(c);
        szoveg_->ensureCursorVisible();
    }
    const QString sz2 = toQString(p_.szoveg2);
    if (szoveg2_->toPlainText() != sz2) szoveg2_->setPlainText(sz2);
    const QString ug = toQString(p_.eugras);
    if (eugras_->text() != ug) eugras_->setText(ug);
    btorles_->setEnabled(p_.btorlesEnabled);
    sortorlesRacs_->setEnabled(p_.btorlesEnabled);
    belemoge_->setEnabled(p_.belemogeEnabled);
    btorlesTobb_->setEnabled(p_.btorlesTobbEnabled);
    masikFeliratBeolvasasa_->setEnabled(p_.masikFeliratEnabled);
}

void TFelirat::showState() {
    const Session& s = app_.session();
    const EditorState& e = s.editor;
    showPaint();
    bmentes_->setEnabled(s.doc.modified());
    mentes1_->setEnabled(s.doc.modified());
    bertek_->setEnabled(e.bertekEnabled);
    mentM1_->setEnabled(e.mentM1Enabled);
    const QString name = toQString(e.efilenev);
    if (efilenev_->text() != name) efilenev_->setText(name);
    {
        const QSignalBlocker b(beosztas_);
        beosztas_->setCurrentText(toQString(e.beosztas));
    }
    {
        const QSignalBlocker b(cbFps_);
        cbFps_->setCurrentText(toQString(e.cbFps));
    }
    setBoxText(emodositas_, toQString(e.emodositas));
    // Setting a limit moves the caret to the end, so the limits are set when
    // the document mode sets them, never after a key.
    if (boxLimit_ != e.valueMaxLength) {
        boxLimit_ = e.valueMaxLength;
        for (QLineEdit* b : {emodositas_, kezdes_, befejezes_}) setBoxLimit(b, boxLimit_);
    }
    {
        const QSignalBlocker b1(cbki_), b2(cbhibaki_), b3(cburesne_), b4(cbn_), b5(cbu_);
        cbki_->setChecked(e.cbkiChecked);
        cbhibaki_->setChecked(e.hibakiChecked);
        cburesne_->setChecked(e.uresneChecked);
        cbn_->setChecked(e.cbnChecked);
        cbu_->setChecked(e.cbuChecked);
    }
}

void TFelirat::setLetterCounter(QLabel* l, TextView stored, bool emptyBox) {
    if (stored.empty()) {
        l->setText(emptyBox ? QStringLiteral("0=0 betű") : QStringLiteral("0 betű"));
        return;
    }
    QStringList rows;
    size_t breaks = 0;
    size_t start = 0;
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (i == stored.size() || stored[i] == u'|') {
            rows << QString::number(i - start);
            start = i + 1;
            if (i < stored.size()) ++breaks;
        }
    }
    const size_t letters = stored.size() - breaks;
    l->setText(rows.size() == 1 ? QStringLiteral("%1 betű").arg(letters)
                                : QStringLiteral("%1=%2 betű").arg(rows.join(u'+')).arg(letters));
}

void TFelirat::selectCurrentRow() {
    const Document& doc = app_.session().doc;
    if (shownRow_ != 0) model_->touch(shownRow_);
    shownRow_ = doc.position();
    if (!doc.hasCurrent() || doc.position() > static_cast<size_t>(model_->rowCount())) return;
    model_->touch(shownRow_);
    const int row = static_cast<int>(doc.position()) - 1;
    // A removed row takes its selection along, while the current index may
    // already have moved onto the row that is now the current line's.
    if (racs_->currentIndex().row() == row &&
        racs_->selectionModel()->isSelected(racs_->currentIndex()))
        return;
    syncingGrid_ = true;
    const int column = std::max(racs_->currentIndex().column(), 0);
    racs_->selectionModel()->setCurrentIndex(
        model_->index(row, column), QItemSelectionModel::ClearAndSelect |
                                        (racs_->selectionBehavior() == QAbstractItemView::SelectRows
                                             ? QItemSelectionModel::Rows
                                             : QItemSelectionModel::NoUpdate));
    racs_->scrollTo(model_->index(row, column));
    syncingGrid_ = false;
}

void TFelirat::applyFocus(Focus f) {
    switch (f) {
        case Focus::Keep:
            break;
        case Focus::Grid:
            racs_->setFocus();
            break;
        case Focus::Szoveg:
            szoveg_->setFocus();
            break;
        case Focus::Kezdes:
            kezdes_->setFocus();
            break;
        case Focus::Befejezes:
            befejezes_->setFocus();
            break;
        case Focus::Bertek:
            bertek_->setFocus();
            break;
    }
}

void TFelirat::afterCommand(const Outcome& o) {
    Session& s = app_.session();
    pushPanel();
    if (o.postLoad) applyStage(EditorStage::FirstLine);
    if (o.showCounters) showCounters();
    model_->touch(s.doc.position());
    selectCurrentRow();
    scrollBarRule();
    showState();
    esorszam_->setText(s.doc.hasCurrent() ? QString::number(s.doc.position()) : QString());
    applyFocus(o.focus);
}

// ---------------------------------------------------------------------------
// Document notifications

void TFelirat::documentChanged(const Change& change) {
    Session& s = app_.session();
    if (s.doc.quiet()) return;
    // The rows of a bulk were repainted when it ended.
    if (!change.bulk) model_->touchRows(change.first, change.last);
    refreshCurrentLine();
    selectCurrentRow();
    // Format checkmarks of the grid menu come with the format commands.
    if (rb1_->isChecked() && cbracs_->isChecked() && (change.what & kMoved) && szoveg_->isEnabled())
        szoveg_->setFocus();
    cdLineChanged(change);
}

void TFelirat::sizeNumberColumn() {
    const QFontMetrics head(racs_->horizontalHeader()->font());
    const QFontMetrics cell(racs_->font());
    const QString largest = QString::number(std::max<size_t>(app_.session().doc.rowCount(), 1));
    const int width = std::max({44, head.horizontalAdvance(QStringLiteral("Sorszám")) + 12,
                                cell.horizontalAdvance(largest) + 10});
    if (racs_->columnWidth(GridModel::Sorszam) != width)
        racs_->setColumnWidth(GridModel::Sorszam, width);
}

void TFelirat::rowsChanged(std::span<const RowsChange> steps) {
    sizeNumberColumn();
    // The selection model moves its current row along with the rows; the
    // document's current line is what the grid shows, and selectCurrentRow
    // puts it there.
    syncingGrid_ = true;
    model_->follow(steps);
    syncingGrid_ = false;
    selectCurrentRow();
    scrollBarRule();
}

void TFelirat::structureChanged() {
    sizeNumberColumn();
    model_->reset();
    shownRow_ = 0;
    selectCurrentRow();
    scrollBarRule();
}

void TFelirat::bulkBegan() {
    racs_->setUpdatesEnabled(false);
}

void TFelirat::bulkEnded(const Change& whole) {
    racs_->setUpdatesEnabled(true);
    // Only the rows the bulk wrote are repainted, in one notice. When lines
    // came or went, the notice waits for the rows that follow right after,
    // so that it names rows the grid has.
    if (whole.first != 0) {
        model_->touchRows(whole.first, whole.last);
        if (!(whole.what & kStructure)) model_->flush();
    }
}

void TFelirat::showCounters() {
    const Document& doc = app_.session().doc;
    lbetu_->setText(QStringLiteral("(%1)").arg(doc.overLimitCount()));
    lsorszam3_->setText(QStringLiteral("(%1)").arg(doc.manyRowsCount()));
}

void TFelirat::refreshCurrentLine() {
    Session& s = app_.session();
    Document& doc = s.doc;
    QuietScope quiet(doc);
    p_.szoveg2Shown = !racs_->isColumnHidden(GridModel::Szoveg2);
    if (doc.hasCurrent() && doc.position() <= doc.rowCount()) {
        showCurrentLine(s, p_);
    } else {
        p_.kezdes.clear();
        p_.befejezes.clear();
        p_.kulonbseg.clear();
        p_.szoveg.clear();
        p_.szoveg2.clear();
    }
    p_.szovegCaret = 0;
    // The box is refilled from scratch, so its caret goes to the start.
    szoveg_->clear();
    pushPanel();
    // An empty document has no line to show: its boxes stay as the
    // no-document settings left them.
    if (doc.hasCurrent()) {
        kezdes_->setEnabled(true);
        befejezes_->setEnabled(true);
        kulonbseg_->setEnabled(true);
    }
    const TextView text = doc.hasCurrent() ? doc.read(Field::Words) : TextView{};
    setLetterCounter(sordarab_, text, true);
    if (p_.szoveg2Shown)
        setLetterCounter(sordarab2_, doc.hasCurrent() ? doc.read(Field::SecondWords) : TextView{},
                         true);
    esorszam_->setText(doc.hasCurrent() ? QString::number(doc.position()) : QString());
}

// ---------------------------------------------------------------------------
// Settings

void TFelirat::indexControls() {
    // Built once, before the windows the editor owns exist: their controls
    // may carry the same names.
    for (QObject* o : findChildren<QObject*>())
        if (!o->objectName().isEmpty() && (o->isWidgetType() || qobject_cast<QAction*>(o)))
            controls_.insert(o->objectName(), o);
}

QObject* TFelirat::control(const QString& name) const {
    return controls_.value(name);
}

bool* TFelirat::boundEnabled(std::string_view name) {
    // Enabled states the line commands move themselves live in the view
    // model; pushPanel and showState show them.
    EditorState& e = app_.session().editor;
    if (name == "Bertek") return &e.bertekEnabled;
    if (name == "MentM1") return &e.mentM1Enabled;
    if (name == "Btorles" || name == "Sortorlese1") return &p_.btorlesEnabled;
    if (name == "Belemoge") return &p_.belemogeEnabled;
    if (name == "BTorlesTobb") return &p_.btorlesTobbEnabled;
    if (name == "Masikfelirat") return &p_.masikFeliratEnabled;
    return nullptr;
}

void TFelirat::applyStage(EditorStage stage, const LoadFacts& facts) {
    for (const auto& [name, state] : controlStates(stage, facts, timeOnlyControls())) {
        QObject* o = control(QString::fromStdString(name));
        auto* w = qobject_cast<QWidget*>(o);
        if (state.enabled) {
            if (bool* bound = boundEnabled(name)) *bound = *state.enabled;
            // The save controls show the document's modified state, which
            // the stage sets: a new document counts as modified, a loaded
            // one as saved.
            if (name == "Bmentes") {
                if (*state.enabled)
                    app_.session().doc.markModified();
                else
                    app_.session().doc.markSaved();
            }
            if (w)
                w->setEnabled(*state.enabled);
            else if (auto* a = qobject_cast<QAction*>(o))
                a->setEnabled(*state.enabled);
        }
        if (state.checked)
            if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setChecked(*state.checked);
        if (state.visible && w) w->setVisible(*state.visible);
    }
}

void TFelirat::noDocumentSettings() {
    Session& s = app_.session();
    applyStage(EditorStage::NoDocument);
    s.editor.efilenev.clear();
    p_.kezdes.clear();
    p_.befejezes.clear();
    p_.kulonbseg.clear();
    p_.szoveg.clear();
    kezdes_->clear();
    befejezes_->clear();
    kulonbseg_->clear();
    szoveg_->clear();
    efilenev_->clear();
    esorszam_->clear();
    sordarab_->setText(QStringLiteral("0=0 betű"));
    pushPanel();
    showState();
}

void TFelirat::afterOpenSettings(bool showName) {
    AppState& st = app_.state();
    Session& s = app_.session();
    st.loadedFileMark = true;
    if (showName) s.editor.efilenev = s.document.name;
    applyStage(EditorStage::AfterOpen);
    showState();
}

void TFelirat::postLoadSettings() {
    applyStage(EditorStage::PostLoad);
    showState();
}

void TFelirat::singleTextLayout() {
    szoveg2_->clear();
    p_.szoveg2.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{szoveg2_, lkarakter2_, sordarab2_}) w->hide();
    placeTexts();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lsor_, lkezdes_, lkulonbseg_, lbefejezes_, esorszam_,
                                         kezdes_, kulonbseg_, befejezes_, bertek_})
        w->show();
}

void TFelirat::twoTextLayout() {
    szoveg2_->clear();
    p_.szoveg2.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{szoveg2_, lkarakter2_, sordarab2_}) w->show();
    placeTexts();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lsor_, lkezdes_, lkulonbseg_, lbefejezes_, esorszam_,
                                         kezdes_, kulonbseg_, befejezes_, bertek_})
        w->hide();
}

void TFelirat::showLayoutItems() {
    const ScreenLayout layout = app_.state().screenLayout;
    felbonts1_->setEnabled(layout != ScreenLayout::Small);
    felbonts2_->setEnabled(layout != ScreenLayout::Large);
}

void TFelirat::scrollBarRule() {
    if (!tableOpen_) return;
    const size_t limit = large_ ? 15 : 10;
    racs_->setVerticalScrollBarPolicy(
        app_.session().doc.rowCount() > limit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------------------
// Loading

void TFelirat::beforeLoad(Side target) {
    if (target == Side::Second) {
        racs_->setColumnHidden(GridModel::Szoveg2, false);
        racs_->setSelectionBehavior(QAbstractItemView::SelectItems);
        app_.session().doc.first();
        mov_->show();
        movm_->show();
    } else {
        racs_->setColumnHidden(GridModel::Szoveg2, true);
        racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
        mov_->hide();
        movm_->hide();
    }
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() == 1280 && screen.height() >= 768) move(x(), 10);
}

void TFelirat::afterLoad(Side target, const LoadResult& result) {
    Session& s = app_.session();
    AppState& st = app_.state();
    Document& doc = s.doc;
    structureChanged();
    refreshCurrentLine();
    const LoadFacts facts{.second = target == Side::Second,
                          .hasLines = doc.lineCount() > 0,
                          .kindFound = result.fileKind != FileKind::None,
                          .timeMode = s.editor.rememberedMode == DocumentMode::Time,
                          .readErrors = s.readErrorFlag};
    applyStage(EditorStage::AfterLoad, facts);
    showState();
    if (facts.hasLines) {
        if (facts.second)
            twoTextLayout();
        else
            singleTextLayout();
    }
    st.foState = MainState::Felvitt;
    st.entryMode = EntryMode::Megnyitas;
    // "Felirat mentése más néven" is the load driver's to enable, after a reader ran.
    if (!facts.kindFound) {
        p_.szoveg.clear();
        p_.kezdes.clear();
        p_.befejezes.clear();
    }
    pushPanel();
    doc.first();
    refreshCurrentLine();
    selectCurrentRow();
    scrollBarRule();
    showState();
    racs_->setFocus();
}

LoadResult TFelirat::openSequence(const std::filesystem::path& path, Side target) {
    Session& s = app_.session();
    AppState& st = app_.state();
    s.document.path = path;
    st.loadTarget = target;
    st.loadedFileMark = true;
    const LoadResult r = app_.openSequence();
    if (!r.opened) structureChanged();  // nothing was read; the grid shows what is there
    return r;
}

}  // namespace melox::ui
