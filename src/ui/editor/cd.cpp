// The editor window's CD mode: the group `GB12` bound to CdControls, the
// split written from the current line, and the join of two files chosen in
// the two windows `TCd2cd1` and `TErtek2cd`.

#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/timecode.h"
#include "ui/app.h"
#include "ui/cd_join_files.h"
#include "ui/cd_join_target.h"
#include "ui/editor/commands.h"
#include "ui/editor/editor_window.h"
#include "ui/editor/parts.h"
#include "ui/qtext.h"
#include "ui/typed_key.h"

namespace melox::ui {

using namespace editor;

namespace {

QString captionOf(const char* name) {
    const Command* c = findCommand(name);
    return c && c->caption ? QString::fromUtf8(c->caption) : QString();
}

/// `szazalek12`: the split moves the group's own gauge, not the window's.
class GroupGauge : public Progress {
  public:
    explicit GroupGauge(QProgressBar* bar) : bar_(bar) {}
    void progressShow() override {
        bar_->setValue(0);
        bar_->show();
    }
    void progressSet(int value) override { bar_->setValue(value); }
    void progressHide() override { bar_->hide(); }

  private:
    QProgressBar* bar_;
};

}  // namespace

void TFelirat::buildCd() {
    QWidget* g = gb12_;
    rb12cd1_ = make<QRadioButton>(g, "RB12cd1");
    rb12cd1_->setText(captionOf("RB12cd1"));
    label9_ =
        label(g, "Label9", QStringLiteral("1. Válassza ki azt a sort ahol kezdődjön a 2. cd"));
    label13_ =
        label(g, "Label13", QStringLiteral("2. Adja meg a 2. cd első sorának kezdőértékét:"));
    e4kezdo_ = box(g, "E4kezdo", 12);
    e4kezdo_->setEnabled(false);
    label11_ = label(g, "Label11", QStringLiteral("---->"));
    e4kezdouj_ = box(g, "E4kezdouj", 12);
    bvegrehajt_ = button(g, "Bvegrehajt", captionOf("Bvegrehajt"));
    szazalek12_ = make<QProgressBar>(g, "szazalek12");
    szazalek12_->setRange(0, 100);
    szazalek12_->setTextVisible(false);
    szazalek12_->hide();
    rb12cd2_ = make<QRadioButton>(g, "RB12cd2");
    rb12cd2_->setText(captionOf("RB12cd2"));
    bfileki_ = button(g, "Bfileki", captionOf("Bfileki"));
    bvegre21_ = button(g, "Bvegre21", captionOf("Bvegre21"));
    bvegre21_->setEnabled(false);
    rb12cd1_->setChecked(true);
    label13_->setEnabled(false);
    e4kezdouj_->setEnabled(false);
    bvegrehajt_->setEnabled(false);

    e4kezdouj_->installEventFilter(this);
    connect(e4kezdouj_, &QLineEdit::textEdited, this,
            [this](const QString& t) { cd_.e4kezdouj = fromQString(t); });
}

void TFelirat::showCd() {
    rb12cd1_->setChecked(cd_.rb12cd1);
    rb12cd2_->setChecked(!cd_.rb12cd1);
    rb12cd1_->setEnabled(cd_.rb12cd1Enabled);
    label9_->setEnabled(cd_.label9Enabled);
    label13_->setEnabled(cd_.label13Enabled);
    e4kezdo_->setText(toQString(cd_.e4kezdo));
    setBoxText(e4kezdouj_, toQString(cd_.e4kezdouj));
    e4kezdouj_->setEnabled(cd_.e4kezdoujEnabled);
    bvegrehajt_->setEnabled(cd_.bvegrehajtEnabled);
    bvegre21_->setEnabled(cd_.bvegre21Enabled);
    szazalek12_->setVisible(cd_.szazalek12Shown);
    efilenev_->setVisible(cd_.efilenevShown);
}

void TFelirat::rb12Click() {
    gb1_->hide();
    gb12_->show();
    gb12_->setEnabled(true);
    cd_.enter(app_.session());
    showCd();
}

void TFelirat::rb12cd1Click() {
    cd_.chooseSplit();
    showCd();
}

void TFelirat::rb12cd2Click() {
    cd_.chooseJoin(app_.session());
    showCd();
}

void TFelirat::cdLineChanged(const Change& change) {
    // Only while the CD group is what the window shows; the document's
    // quiet updates never get here.
    if (!rb12_->isChecked() || gb12_->isHidden()) return;
    Session& s = app_.session();
    if (change.what & kMoved)
        cd_.pickSplitLine(s);
    else
        cd_.startChanged(s);
    showCd();
}

bool TFelirat::cdStartKey(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
        if (bvegrehajt_->isEnabled()) bvegrehajt_->setFocus();
        return true;
    }
    const char16_t ch = typedChar(ke);
    if (ch == 0) return false;  // arrows, Home, Delete: the box's own
    const bool time = app_.session().editor.mode() == DocumentMode::Time;
    return !(time ? plainTimeCodeKeyPasses(ch) : frameKeyPasses(ch));
}

void TFelirat::bvegrehajtClick() {
    Session& s = app_.session();
    cd_.e4kezdouj = fromQString(e4kezdouj_->text());
    GroupGauge gauge(szazalek12_);
    racs_->setUpdatesEnabled(false);
    splitForCds(s, cd_, {}, &gauge);
    racs_->setUpdatesEnabled(true);
    // The split ends on the first line, moved there quietly.
    refreshCurrentLine();
    selectCurrentRow();
    showCd();
    showState();
}

void TFelirat::bfilekiClick() {
    AppState& st = app_.state();
    cd_.bvegre21Enabled = false;
    showCd();
    TCd2cd1* files = app_.cd2cd1();
    TErtek2cd* value = app_.ertek2cd();
    if (!files || !value) return;
    // The two windows follow each other until the start value is accepted or
    // the file choice is left; "<<< Vissza" of the second returns to the first.
    // The editor steps aside meanwhile.
    stepAside(true);
    for (;;) {
        st.entryMode = EntryMode::CdFiles;
        if (files->exec() != QDialog::Accepted) break;
        st.entryMode = EntryMode::CdFiles;
        if (value->exec() == QDialog::Accepted) {
            st.entryMode = EntryMode::CdJoin;
            cd_.bvegre21Enabled = true;
            break;
        }
    }
    stepAside(false);
    gb1_->hide();
    gb12_->show();
    if (cd_.bvegre21Enabled) cd_.rb12cd1 = false;
    showCd();
    if (bvegre21_->isEnabled()) bvegre21_->setFocus();
}

void TFelirat::bvegre21Click() {
    Session& s = app_.session();
    AppState& st = app_.state();
    TCd2cd1* files = app_.cd2cd1();
    TErtek2cd* value = app_.ertek2cd();
    if (!files || !value) return;
    if (!mayDropDocument()) return;
    cd_.bvegre21Enabled = false;
    showCd();
    const CdJoinRequest request{.first = files->choice().first,
                                .second = files->choice().second,
                                .start = value->start(),
                                .target = value->target()};
    beforeLoad(Side::Main);
    const CdJoinResult r = joinCds(s, request);
    if (r.kind == FileKind::None) {
        // Refused before anything changed.
        structureChanged();
        refreshCurrentLine();
        return;
    }
    // The joined document is shown as one just opened, in line editing; a
    // target that could not be written leaves it modified.
    const bool unsaved = s.doc.modified();
    afterOpenSettings(true);
    LoadResult loaded;
    loaded.opened = true;
    loaded.fileKind = r.kind;
    afterLoad(Side::Main, loaded);
    if (unsaved)
        s.doc.markModified();
    else
        s.doc.markSaved();
    s.editor.efilenev = s.document.name;
    rb1Click();
    fszazalek_->hide();
    showState();
    s.doc.setQuiet(false);
    st.foState = MainState::Felvitt;
    racs_->setFocus();
}

}  // namespace melox::ui
