// The editor window: what it does each time it becomes active, and leaving it.

#include "ui/editor/editor_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QTimer>
#include <utility>

#include "io/save.h"
#include "ui/app.h"
#include "ui/editor/parts.h"
#include "ui/grid_model.h"
#include "ui/main_menu.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"

namespace melox::ui {

using namespace editor;

void TFelirat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    closing_ = false;
    shownAnew_ = true;
    tableOpen_ = true;
    if (!timer_->isActive()) timer_->start();
    if (!activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            if (isVisible()) activate();
        });
    }
}

void TFelirat::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() &&
        !activationQueued_ && QApplication::activeModalWidget() == this) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            if (isVisible() && isActiveWindow()) activate();
        });
    }
}

void TFelirat::activate() {
    Session& s = app_.session();
    AppState& st = app_.state();
    Document& doc = s.doc;
    const bool shownAnew = std::exchange(shownAnew_, false);
    fszazalek_->hide();

    if (st.entryMode == EntryMode::Uj) {
        const bool frame = s.editor.mode() == DocumentMode::Frame;
        {
            QuietScope quiet(doc);
            singleTextLayout();
            s.editor.efilenev.clear();
            // The new subtitle has no file yet: a name left from a file opened
            // before would be offered by the export and taken by a save. Its
            // folder stays, so the dialogs open where the user worked.
            if (s.document.folder.empty()) s.document.folder = s.document.path.parent_path();
            s.document.path.clear();
            s.document.name.clear();
            ekereses_->clear();
            p_.kezdes.clear();
            p_.befejezes.clear();
            p_.szoveg.clear();
            p_.kulonbseg.clear();
            pushPanel();
            st.entryMode = EntryMode::Mas;
            // The boxes' limits follow the mode the new subtitle was made in; a
            // "Time" subtitle in six-character boxes could not be typed into.
            s.editor.valueMaxLength = modeBoxSettings(s.editor.beosztas).maxLength;
            doc.empty();
            doc.append();
            doc.write(Field::Start, frame ? TextView(u"0") : kZeroTime);
            doc.write(Field::End, frame ? TextView(u"10") : TextView(u"00:00:01,000"));
        }
        doc.commit();
        s.editor.emodositas = frame ? Text(u"0") : Text(kZeroTime);
        applyStage(EditorStage::NewSubtitle);
        showState();
        refreshCurrentLine();
        afterCommand({});
        szoveg_->setFocus();
    } else if (st.entryMode == EntryMode::CdJoin) {
        gb1_->hide();
        gb12_->show();
        rb12_->setChecked(true);
        // The join's files were chosen: the group stays on "2 CD -> 1 CD".
        cd_.rb12cd1 = false;
        showCd();
    } else if (shownAnew || !rb12_->isChecked()) {
        // A message box of the CD split closing activates the window too; the
        // CD mode lasts until line editing is chosen or the window is entered
        // again, which shows line editing with its own button checked.
        gb1_->show();
        gb12_->hide();
        rb1_->setChecked(true);
        rb12_->setChecked(false);
    }

    if (efilenev_->text().isEmpty() && st.entryMode == EntryMode::Megnyitas)
        beosztas_->setEnabled(false);

    if (!st.startPath.isEmpty() && opensInEditor(st.startPath)) {
        const std::filesystem::path path(st.startPath.toStdU16String());
        s.document.path = path;
        s.document.folder = path.parent_path();
        s.document.name = fromQString(QString::fromStdU16String(path.filename().u16string()));
        s.editor.efilenev = s.document.name;
        st.loadTarget = Side::Main;
        afterOpenSettings(true);
        st.startPath.clear();
        openSequence(path, Side::Main);
    }

    if (st.foState == MainState::Be && st.entryMode == EntryMode::Megnyitas) {
        doc.empty();
        st.openTarget = OpenTarget::Felirat;
        st.entryMode = EntryMode::Mas;
        st.loadTarget = Side::Main;
        singleTextLayout();
        if (TKereses* k = app_.kereses()) k->exec();
    }
    doc.setQuiet(false);
}

void TFelirat::stepAside(bool away) {
    // A dialog's own hide ends its modal run, as if it had been closed: the
    // program would go on behind the window that asked the editor to step
    // aside, showing the main menu or ending. Hidden as a plain widget, the
    // editor keeps its run and comes back as it was.
    QWidget::setVisible(!away);
    if (!away) {
        // Back from a window of its own, not entered again: the panels stay
        // as the user left them.
        shownAnew_ = false;
        raise();
        activateWindow();
    }
}

void TFelirat::reject() {
    // Esc, the window's close button and "Kilépés" all ask before leaving:
    // closing any other way would throw unsaved changes away without a word.
    kilepesClick();
}

void TFelirat::kilepesClick() {
    if (leaveQuestion(app_.session())) done(QDialog::Rejected);
    showState();
}

void TFelirat::visszaClick() {
    if (!mayDropDocument()) return;
    AppState& st = app_.state();
    if (TFoForm* f = app_.foForm()) f->show();
    app_.session().doc.setQuiet(true);
    st.foState = MainState::Be2;
    done(QDialog::Rejected);
}

void TFelirat::done(int result) {
    if (closing_) return;
    closing_ = true;
    timer_->stop();
    AppState& st = app_.state();
    if (st.foState != MainState::Be2) st.foState = MainState::Ki;
    // The table closes with the window; whoever shows the editor next fills it again.
    tableOpen_ = false;
    Session& s = app_.session();
    s.doc.setQuiet(true);
    s.doc.empty();
    model_->reset();
    QDialog::done(result);
}

}  // namespace melox::ui
