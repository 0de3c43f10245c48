// The editor's CD mode driven as a user drives it: a split picked in the
// grid and written as two files, and a join whose two files are chosen by
// double clicks in "File-ok kiválasztása", with its start value and target
// given in "Kezdő érték és a File nevének megadása".
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "edit/session.h"
#include "editor_fixture.h"
#include "script.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/qtext.h"

using melox::ui::App;
using melox::ui::EntryMode;
using melox::ui::GridModel;
using melox::ui::MainState;
using melox::ui::TFelirat;
using melox::ui::toQString;

namespace {

using Script = melox::test::EditorScript;
using melox::test::note;
using melox::test::Shown;

/// A real double click on the entry `name` of a file list.
bool doubleClick(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    list->scrollToItem(found.front());
    const QPoint at = list->visualItemRect(found.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

const QByteArray kFilm =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"
    "2\r\n00:52:10,500 --> 00:52:12,000\r\nKet\r\nto\r\n\r\n"
    "3\r\n00:53:00,000 --> 00:53:02,000\r\nHarom\r\n\r\n";

}  // namespace

class CdTest : public melox::test::EditorFixture {
    Q_OBJECT

  private:
    QByteArray readBack(const QString& name) {
        QFile f(dir_->filePath(name));
        if (!f.open(QIODevice::ReadOnly)) return "(missing)";
        return f.readAll();
    }

    void enterCdMode() {
        QTest::mouseClick(child<QRadioButton>("RB12"), Qt::LeftButton);
        QVERIFY(child<QWidget>("GB12")->isVisible());
        QVERIFY(child<QWidget>("GB1")->isHidden());
    }

  private slots:
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

    void groupFitsBothLayouts_data();
    void groupFitsBothLayouts();
    void splitAtAPickedLine();
    void joinThroughTheTwoWindows();
    void leavingTheFileChoiceKeepsTheJoinUntilLineEditing();
    void enteringTheEditorAgainReturnsToLineEditing();
};

void CdTest::groupFitsBothLayouts_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("800x600") << false << QSize(800, 600);
    QTest::newRow("1024x768") << true << QSize(1024, 768);
}

void CdTest::groupFitsBothLayouts() {
    QFETCH(bool, large);
    QFETCH(QSize, screen);
    open(write(QStringLiteral("film.srt"), kFilm));
    const QRect available(QPoint(0, 0), screen);
    if (large)
        editor().applyLargeLayout(screen, available);
    else
        editor().applySmallLayout(screen, available);
    enterCdMode();
    auto* group = child<QWidget>("GB12");
    QVERIFY(child<QWidget>("client")->rect().contains(group->geometry()));
    // Every control whole inside the group, every caption whole inside its control.
    QStringList cut;
    for (QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->objectName().isEmpty() || w->objectName() == QLatin1String("szazalek12")) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        const bool captionFits =
            text.isEmpty() || w->fontMetrics().horizontalAdvance(text) < w->width();
        if (w->isHidden() || !group->rect().contains(w->geometry()) || !captionFits)
            cut << w->objectName();
    }
    QCOMPARE(cut.join(u' '), QString());
}

void CdTest::splitAtAPickedLine() {
    // Modal, as the main menu shows it: a message box's closing activates it again.
    editor().setWindowModality(Qt::ApplicationModal);
    open(write(QStringLiteral("film.srt"), kFilm));
    enterCdMode();
    auto* rb12cd1 = child<QRadioButton>("RB12cd1");
    auto* label13 = child<QLabel>("Label13");
    auto* e4kezdo = child<QLineEdit>("E4kezdo");
    auto* e4kezdouj = child<QLineEdit>("E4kezdouj");
    auto* bvegrehajt = child<QPushButton>("Bvegrehajt");
    auto* szazalek12 = child<QProgressBar>("szazalek12");
    QVERIFY(rb12cd1->isChecked() && rb12cd1->isEnabled());
    QVERIFY(!label13->isEnabled());
    QVERIFY(!e4kezdouj->isEnabled());
    QVERIFY(!bvegrehajt->isEnabled());
    QVERIFY(!child<QPushButton>("Bvegre21")->isEnabled());
    QVERIFY(szazalek12->isHidden());

    // Moving to line 2 picks it as the split line.
    auto* racs = child<QTableView>("racs");
    racs->setCurrentIndex(racs->model()->index(1, GridModel::Szoveg));
    QVERIFY(label13->isEnabled());
    QVERIFY(e4kezdouj->isEnabled());
    QVERIFY(bvegrehajt->isEnabled());
    QCOMPARE(e4kezdo->text(), QStringLiteral("00:52:10,500"));
    QCOMPARE(e4kezdouj->text(), QStringLiteral("00:00:00,000"));

    // The box takes what a time code is made of; Enter goes to "Végrehajtás".
    e4kezdouj->setFocus();
    e4kezdouj->selectAll();
    QTest::keyClick(e4kezdouj, Qt::Key_Backspace);
    QTest::keyClicks(e4kezdouj, QStringLiteral("00a:00:01,000"));
    QCOMPARE(e4kezdouj->text(), QStringLiteral("00:00:01,000"));
    QTest::keyClick(e4kezdouj, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), bvegrehajt);

    Shown report;
    Script script{note(report)};
    QTest::mouseClick(bvegrehajt, Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(report.title, QStringLiteral("Sikeres szétválasztás!"));
    QCOMPARE(report.line1, QStringLiteral("Sikeresen megtörtént a szétválasztás! A 2 file neve:"));
    QCOMPARE(report.line2, QStringLiteral("film cd1.srt, film cd2.srt"));
    // The report's box gives the editor back its activation; the CD mode
    // lasts until line editing is chosen.
    editor().activateWindow();
    QTRY_VERIFY(editor().isActiveWindow());
    QTest::qWait(20);
    QVERIFY(child<QRadioButton>("RB12")->isChecked());
    QVERIFY(!child<QRadioButton>("RB1")->isChecked());
    QVERIFY(rb12cd1->isChecked());
    QVERIFY(child<QWidget>("GB12")->isVisible());
    QVERIFY(child<QWidget>("GB1")->isHidden());
    QCOMPARE(readBack(QStringLiteral("film cd1.srt")),
             QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"));
    QCOMPARE(readBack(QStringLiteral("film cd2.srt")),
             QByteArray("1\r\n00:00:01,000 --> 00:00:02,500\r\nKet\r\nto\r\n\r\n"
                        "2\r\n00:00:50,500 --> 00:00:52,500\r\nHarom\r\n\r\n"));
    QCOMPARE(readBack(QStringLiteral("film.srt")), kFilm);

    // Done: nothing left to run until the next pick, the document as it was.
    QVERIFY(!label13->isEnabled());
    QVERIFY(!e4kezdouj->isEnabled());
    QVERIFY(!bvegrehajt->isEnabled());
    QVERIFY(szazalek12->isHidden());
    QVERIFY(child<QLineEdit>("Efilenev")->isVisible());
    QCOMPARE(session().doc.lineCount(), size_t{3});
    QCOMPARE(session().doc.position(), size_t{1});
    QCOMPARE(racs->currentIndex().row(), 0);

    // A line without values is refused as the split line.
    session().doc.setPosition(3);
    session().doc.write(melox::Field::End, u"");
    session().doc.commit();
    Shown refusal;
    Script refused{note(refusal)};
    racs->setCurrentIndex(racs->model()->index(1, GridModel::Szoveg));
    racs->setCurrentIndex(racs->model()->index(2, GridModel::Szoveg));
    QVERIFY(refused.done());
    QCOMPARE(refusal.line1,
             QStringLiteral("Ezt a sort nem választhatja ki, mert nincs a sorban adat!"));
    QCOMPARE(e4kezdo->text(), QStringLiteral("00:52:10,500"));  // line 2 stays picked

    // "Sor módosítása és felvitele" returns to line editing.
    QTest::mouseClick(child<QRadioButton>("RB1"), Qt::LeftButton);
    QVERIFY(child<QWidget>("GB1")->isVisible());
    QVERIFY(child<QWidget>("GB12")->isHidden());
    QVERIFY(!child<QRadioButton>("RB12")->isChecked());
}

void CdTest::enteringTheEditorAgainReturnsToLineEditing() {
    open(write(QStringLiteral("film.srt"), kFilm));
    enterCdMode();
    editor().hide();
    editor().show();
    QTRY_VERIFY(child<QWidget>("GB1")->isVisible());
    QVERIFY(child<QWidget>("GB12")->isHidden());
    QVERIFY(child<QRadioButton>("RB1")->isChecked());
    QVERIFY(!child<QRadioButton>("RB12")->isChecked());
}

void CdTest::joinThroughTheTwoWindows() {
    write(QStringLiteral("a.srt"),
          "1\r\n00:00:01,000 --> 00:00:02,000\r\nElso\r\n\r\n"
          "2\r\n00:40:00,000 --> 00:40:01,000\r\nMasodik\r\n\r\n");
    write(QStringLiteral("b.srt"),
          "1\r\n00:00:05,000 --> 00:00:06,000\r\nHarmadik\r\n\r\n"
          "2\r\n00:00:10,000 --> 00:00:11,500\r\nNegyedik\r\n\r\n");
    write(QStringLiteral("c.sub"), "{1}{2}x\r\n");
    open(write(QStringLiteral("doc.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n\r\n"));
    enterCdMode();
    QTest::mouseClick(child<QRadioButton>("RB12cd2"), Qt::LeftButton);
    auto* bvegre21 = child<QPushButton>("Bvegre21");
    QVERIFY(!bvegre21->isEnabled());

    QString first, second, afterSame;
    bool validateBeforeSecond = true, validateAfter = false;
    QStringList listed;
    Shown duplicate;
    QString edit2, edit4, named;
    bool acceptBeforeTarget = true;
    const QString target = QDir::toNativeSeparators(dir_->filePath(QStringLiteral("film.srt")));
    bool editorShownDuringChoice = true;
    auto chooseFiles = [&](QDialog* w) {
        editorShownDuringChoice = editor().isVisible();
        auto* list = w->findChild<QListWidget*>(QStringLiteral("filelistbox"));
        auto* eelso = w->findChild<QLineEdit*>(QStringLiteral("Eelsofile"));
        auto* emasodik = w->findChild<QLineEdit*>(QStringLiteral("Emasodikfile"));
        auto* bervenyesit = w->findChild<QPushButton*>(QStringLiteral("Bervenyesit"));
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        doubleClick(list, QStringLiteral("a.srt"));
        first = eelso->text();
        validateBeforeSecond = bervenyesit->isEnabled();
        doubleClick(list, QStringLiteral("a.srt"));  // refused: the next step notes it
        afterSame = emasodik->text();
        doubleClick(list, QStringLiteral("b.srt"));
        second = emasodik->text();
        validateAfter = bervenyesit->isEnabled();
        QTest::mouseClick(bervenyesit, Qt::LeftButton);
    };
    auto giveStartAndTarget = [&](QDialog* w) {
        auto* e2 = w->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("E2cdfilenev"));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("B2ervenyesit"));
        edit2 = e2->text();
        edit4 = w->findChild<QLineEdit*>(QStringLiteral("Edit4"))->text();
        e2->setFocus();
        e2->selectAll();
        QTest::keyClick(e2, Qt::Key_Backspace);
        QTest::keyClicks(e2, QStringLiteral("00:41:00,000"));
        acceptBeforeTarget = ok->isEnabled();
        // "Tallozás" asks for the name; the next step answers.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Btalloz")), Qt::LeftButton);
        named = name->text();
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    auto nameTarget = [](QDialog* w) {  // the file-name dialog, purpose "dupla"
        auto* e1 = w->findChild<QLineEdit*>(QStringLiteral("e1"));
        e1->setFocus();
        QTest::keyClicks(e1, QStringLiteral("film"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Bok")), Qt::LeftButton);
    };
    Script script{chooseFiles, note(duplicate), giveStartAndTarget, nameTarget};
    QTest::mouseClick(child<QPushButton>("Bfileki"), Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(script.seen, (QStringList{"TCd2cd1", "TKiszoveg", "TErtek2cd", "TFileneve"}));
    // The editor stepped aside while the files were chosen, and came back.
    QVERIFY(!editorShownDuringChoice);
    QVERIFY(editor().isVisible());
    QCOMPARE(listed, (QStringList{"a.srt", "b.srt", "doc.srt"}));  // "*.srt" at first
    QCOMPARE(first, QDir::toNativeSeparators(dir_->filePath(QStringLiteral("a.srt"))));
    QVERIFY(!validateBeforeSecond);
    QCOMPARE(duplicate.title, QStringLiteral("Duplikáció"));
    QCOMPARE(duplicate.line1, QStringLiteral("Ezt a feliratot már betöltötte az első file-hoz!"));
    QCOMPARE(afterSame, QString());
    QCOMPARE(second, QDir::toNativeSeparators(dir_->filePath(QStringLiteral("b.srt"))));
    QVERIFY(validateAfter);
    QCOMPARE(edit2, QStringLiteral("00:00:00,000"));
    QCOMPARE(edit4, QStringLiteral("Time"));
    QVERIFY(!acceptBeforeTarget);
    QCOMPARE(named, target);
    // The name asked for is the join's alone: the document keeps its file.
    QCOMPARE(toQString(session().document.name), QStringLiteral("doc.srt"));
    QVERIFY(bvegre21->isEnabled());
    QCOMPARE(app_->state().entryMode, EntryMode::CdJoin);

    // Unsaved work in the editor: the join asks before it replaces the
    // document, and "Mégsem" leaves everything as it was.
    session().doc.markModified();
    Script cancelled{[](QDialog* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Bmegsem")), Qt::LeftButton);
    }};
    QTest::mouseClick(bvegre21, Qt::LeftButton);
    QVERIFY(cancelled.done());
    QCOMPARE(cancelled.seen, QStringList{"TKiszoveg"});
    QCOMPARE(session().doc.lineCount(), size_t{1});
    QVERIFY(bvegre21->isEnabled());
    QCOMPARE(readBack(QStringLiteral("film.srt")), QByteArray("(missing)"));

    Shown saved;
    Script saving{[](QDialog* w) {
                      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Bnem")),
                                        Qt::LeftButton);
                  },
                  note(saved)};
    QTest::mouseClick(bvegre21, Qt::LeftButton);
    QVERIFY(saving.done());
    QCOMPARE(saved.line1, QStringLiteral("A file-t elmentettem!"));
    // Written by the Save command, whose SubRip ends with the last text row.
    QCOMPARE(readBack(QStringLiteral("film.srt")),
             QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nElso\r\n\r\n"
                        "2\r\n00:40:00,000 --> 00:40:01,000\r\nMasodik\r\n\r\n"
                        "3\r\n00:41:00,000 --> 00:41:01,000\r\nHarmadik\r\n\r\n"
                        "4\r\n00:41:05,000 --> 00:41:06,500\r\nNegyedik"));

    // The joined document stays open under the target's name, in line editing.
    const melox::Document& doc = session().doc;
    QCOMPARE(doc.lineCount(), size_t{4});
    QCOMPARE(toQString(doc.lineAt(3).start.view()), QStringLiteral("00:41:00,000"));
    QCOMPARE(child<QTableView>("racs")->model()->rowCount(), 4);
    QCOMPARE(child<QLineEdit>("Efilenev")->text(), QStringLiteral("film.srt"));
    QVERIFY(child<QRadioButton>("RB1")->isChecked());
    QVERIFY(child<QWidget>("GB1")->isVisible());
    QVERIFY(child<QWidget>("GB12")->isHidden());
    QVERIFY(!bvegre21->isEnabled());
    QVERIFY(child<QPushButton>("BMMN")->isEnabled());
    QVERIFY(!child<QPushButton>("Bmentes")->isEnabled());
    QCOMPARE(app_->state().foState, MainState::Felvitt);
}

QTEST_MAIN(CdTest)
// "<<< Vissza" of the file choice returns to the CD group on "2 CD -> 1 CD";
// once the user goes back to line editing, a later activation leaves it there.
void CdTest::leavingTheFileChoiceKeepsTheJoinUntilLineEditing() {
    open(write(QStringLiteral("doc.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\r\n\r\n"));
    enterCdMode();
    QTest::mouseClick(child<QRadioButton>("RB12cd2"), Qt::LeftButton);
    Script back{[](QDialog* w) {
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    }};
    QTest::mouseClick(child<QPushButton>("Bfileki"), Qt::LeftButton);
    QVERIFY(back.done());
    // The window manager gives the editor the focus back.
    editor().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor()));
    QVERIFY(child<QWidget>("GB12")->isVisible());
    QVERIFY(child<QRadioButton>("RB12cd2")->isChecked());

    QTest::mouseClick(child<QRadioButton>("RB1"), Qt::LeftButton);
    QVERIFY(child<QWidget>("GB1")->isVisible());
    // Another window comes and goes: the editor is activated again.
    Script notice{[](QDialog* w) { w->accept(); }};
    app_->session().ui.notice(u"x");
    QVERIFY(notice.done());
    editor().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor()));
    QVERIFY(child<QWidget>("GB1")->isVisible());
    QVERIFY(child<QWidget>("GB12")->isHidden());
}

#include "cd_test.moc"
