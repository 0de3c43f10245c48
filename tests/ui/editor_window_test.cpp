// The editor window driven as a user drives it: files are opened through the
// start-path route, keys go to the real boxes, the modal questions really run
// and a script answers them while they wait.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include "edit/session.h"
#include "editor_fixture.h"
#include "script.h"
#include "support/paths.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/main_menu.h"
#include "ui/qtext.h"

using melox::Field;
using melox::ui::App;
using melox::ui::EntryMode;
using melox::ui::GridModel;
using melox::ui::MainState;
using melox::ui::ScreenLayout;
using melox::ui::TFelirat;
using melox::ui::toQString;

namespace {

using Script = melox::test::EditorScript;

// Builds a step that clicks one named button of the dialog the script is handed. The name is
// captured by value because the step runs later, when the temporary string passed by the caller is
// gone. If the button is absent or hidden, the step rejects the dialog instead: a modal dialog
// left open would keep the test waiting, while a rejected one lets it go on to the checks that
// then report the difference.
Script::Step press(const QString& name) {
    return [name](QDialog* w) {
        auto* b = w->findChild<QPushButton*>(name);
        if (!b || !b->isVisible()) {
            w->done(QDialog::Rejected);
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
    };
}

/// The toolkit's plain notice ("Kész!") closes with its OK.
Script::Step acceptNotice() {
    // Accepting the dialog directly needs no button name, so the step fits a notice whatever its
    // OK button is called.
    return [](QDialog* w) { w->accept(); };
}

// Three lines in Windows-1250, where F5 is ő and E1 is á. The spans are 1 to 2 s, 3 to 4.5 s and
// 60 to 62.5 s, and most expected times in the tests are worked out from them. The last text ends
// in a single CR LF with no empty line after it, which is why a saved copy is compared after
// chopping two bytes.
const QByteArray kSrt3 =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,500\r\nKett\xF5\r\n\r\n"
    "3\r\n00:01:00,000 --> 00:01:02,500\r\nH\xE1rom\r\n";
// The same texts timed in frames, 8 to 20, 25 to 40 and 50 to 60. The first line starts below
// frame 10 on purpose: a new line put before it cannot get the full ten frames, and insertLines
// checks that case.
const QByteArray kSub3 = "{8}{20}Egy\r\n{25}{40}Kett\xF5\r\n{50}{60}H\xE1rom\r\n";

QByteArray numbered(int lines) {
    QByteArray out;
    for (int i = 1; i <= lines; ++i)
        out += QByteArray::number(i) + "\r\n00:00:" + QByteArray::number(10 + i) +
               ",000 --> 00:00:" + QByteArray::number(10 + i) + ",500\r\nSor " +
               QByteArray::number(i) + "\r\n\r\n";
    return out;
}

/// `lines` subtitle lines of half a second each, a second apart.
/// How a second subtitle comes beside the document's text.
enum class Second { None, Read, Empty };

// Line i starts at second i, split into hours, minutes and seconds so that long files keep valid
// times. For i = 3661 the stamp is 01:01:01, and for i = 100000 it is 27:46:40, still two digits
// for the hours.
QByteArray timed(int lines) {
    QByteArray out;
    out.reserve(lines * 48);
    for (int i = 1; i <= lines; ++i) {
        // Each part is padded to two digits with zeros, base 10. Integer division drops the rest,
        // and the modulo 60 keeps minutes and seconds below 60.
        const QByteArray at = QStringLiteral("%1:%2:%3")
                                  .arg(i / 3600, 2, 10, QChar(u'0'))
                                  .arg(i / 60 % 60, 2, 10, QChar(u'0'))
                                  .arg(i % 60, 2, 10, QChar(u'0'))
                                  .toLatin1();
        out += QByteArray::number(i) + "\r\n" + at + ",000 --> " + at + ",500\r\nSor " +
               QByteArray::number(i) + "\r\n\r\n";
    }
    return out;
}

}  // namespace

// Each private slot is one test, and a slot with the same name plus "_data" supplies its table of
// rows. Qt Test calls init before and cleanup after every test and every row, so each row starts
// with its own editor and no row sees what an earlier one opened, ticked or typed. The helpers
// child, write, session, editor, app_ and dir_ come from the fixture.
class FeliratTest : public melox::test::EditorFixture {
    Q_OBJECT

  private:
    // Reads the raw bytes of a file. The mode has no Text flag, so CR LF pairs are not translated
    // and the comparison with the expected bytes covers line ends and the code page as well. A
    // file that cannot be opened yields an empty array, which then differs from the expected
    // content.
    QByteArray readBack(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    /// Opens `path` the way a file named on the command line is opened: the
    /// editor reads it when it is shown.
    void open(const QString& path) {
        child<QCheckBox>("CBhibaki")->setChecked(true);  // the sample has repairs to list
        // The path and the entry mode have to be in place before show(), because the editor picks
        // them up when it is shown.
        app_->state().startPath = path;
        app_->state().entryMode = EntryMode::Mas;
        editor().show();
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
        // The start path turning empty is the sign that the editor has taken it up. The macro
        // keeps the event loop running while it waits, so a read that begins after show() has
        // returned is covered too.
        QTRY_COMPARE(app_->state().startPath, QString());
        QCOMPARE(app_->state().foState, MainState::Felvitt);
    }

  private slots:
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

    void gridReadsTheDocument() {
        open(QString::fromUtf8(MELOX_SAMPLE));
        const melox::Document& doc = session().doc;
        // The checks below use rows 0, 1 and 2 and the last row, so the sample needs more than
        // three lines for the last one to be a row of its own.
        QVERIFY(doc.lineCount() > 3);
        auto* racs = child<QTableView>("racs");
        QAbstractItemModel* m = racs->model();
        QCOMPARE(m->rowCount(), static_cast<int>(doc.lineCount()));
        QCOMPARE(m->columnCount(), 5);
        const QStringList titles{"Sorszám", "Kezdés", "Befejezés", "Szöveg", "Szöveg2"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), titles[c]);
        QVERIFY(racs->isColumnHidden(GridModel::Szoveg2));
        // The text column takes the width the other columns leave it.
        int columns = 0;
        // The sum runs to the first text column and leaves out the second text column, which has
        // just been checked to be hidden and so takes no width. The total must equal the viewport
        // exactly: less would leave a gap, more would scroll sideways.
        for (int c = GridModel::Sorszam; c <= GridModel::Szoveg; ++c)
            columns += racs->columnWidth(c);
        QCOMPARE(columns, racs->viewport()->width());
        for (int row : {0, 1, static_cast<int>(doc.lineCount()) - 1}) {
            // Grid rows count from 0 and document lines from 1, so row r shows line r + 1. The
            // same offset returns in all the tests that compare a current row with a document
            // position.
            const melox::Line& line = doc.lineAt(static_cast<size_t>(row) + 1);
            QCOMPARE(m->index(row, GridModel::Sorszam).data().toString(), QString::number(row + 1));
            QCOMPARE(m->index(row, GridModel::Kezdes).data().toString(),
                     toQString(line.start.view()));
            QCOMPARE(m->index(row, GridModel::Befejezes).data().toString(),
                     toQString(line.end.view()));
            QCOMPARE(m->index(row, GridModel::Szoveg).data().toString(),
                     toQString(line.text.view()));
        }
        // A row that has just gone is never read, even before the view hears of it.
        QCOMPARE(m->index(0, 0).flags() & Qt::ItemIsEditable, Qt::ItemFlags{});
        QCOMPARE(racs->currentIndex().row(), 0);
        // Moving in the grid moves the document and the panel follows.
        racs->setCurrentIndex(m->index(2, GridModel::Szoveg));
        QCOMPARE(doc.position(), size_t{3});
        QCOMPARE(child<QLineEdit>("kezdes")->text(), toQString(doc.lineAt(3).start.view()));
        QCOMPARE(child<QLineEdit>("Esorszam")->text(), QStringLiteral("3"));
    }

    // The mode box converts the grid both ways and switches the time-only
    // buttons; the neighbour buttons change the rows the grid shows.
    void timingFromTheEditor() {
        open(write(QStringLiteral("t.srt"), kSrt3));
        auto* beosztas = child<QComboBox>("beosztas");
        auto* cbFps = child<QComboBox>("cbFps");
        auto* b12 = child<QPushButton>("B12");
        const QAbstractItemModel& m = editor().gridModel();
        QCOMPARE(beosztas->currentText(), QStringLiteral("Time"));
        QVERIFY(b12->isEnabled());

        // The rate is chosen before the mode, since the conversion to frames multiplies by the
        // rate that is set at that moment.
        cbFps->setCurrentText(QStringLiteral("25"));
        beosztas->setCurrentIndex(beosztas->findText(QStringLiteral("Frame")));
        // At 25 frames a second the third line's start of 60 s becomes 60 * 25 = 1500. The second
        // line's end of 4.5 s gives 112.5, and the expected 112 shows that the fraction is
        // dropped.
        QCOMPARE(m.index(2, GridModel::Kezdes).data().toString(), QStringLiteral("1500"));
        QCOMPARE(m.index(1, GridModel::Befejezes).data().toString(), QStringLiteral("112"));
        // Buttons and the letter check box that make sense only with times are switched off in
        // frame mode, while saving becomes possible because the conversion changed the document.
        // The shift box also turns from a time to a plain 0.
        QVERIFY(!b12->isEnabled());
        QVERIFY(!child<QCheckBox>("Cbtobb")->isEnabled());
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
        QCOMPARE(child<QLineEdit>("Emodositas")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>("kezdes")->text(), QStringLiteral("25"));
        QCOMPARE(session().doc.position(), size_t{1});

        beosztas->setCurrentIndex(beosztas->findText(QStringLiteral("Time")));
        QCOMPARE(m.index(2, GridModel::Kezdes).data().toString(), QStringLiteral("00:01:00,000"));
        QVERIFY(b12->isEnabled());

        // "ÖV-" on line 3 joins it into line 2, which the grid then shows.
        auto* racs = child<QTableView>("racs");
        racs->setCurrentIndex(m.index(2, GridModel::Szoveg));
        QTest::mouseClick(child<QPushButton>("Bovm"), Qt::LeftButton);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.index(1, GridModel::Szoveg).data().toString(),
                 QStringLiteral("- Kettő|- Három"));
        // 2.5 s came back from frames at 25 as 1562 frames.
        QCOMPARE(m.index(1, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:01:02,480"));
        QCOMPARE(racs->currentIndex().row(), 1);
        QVERIFY(racs->hasFocus());

        // "2-2" on line 2 halves line 1's span.
        QTest::mouseClick(child<QPushButton>("B22"), Qt::LeftButton);
        QCOMPARE(m.index(0, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:00:01,500"));
        QCOMPARE(m.index(1, GridModel::Kezdes).data().toString(), QStringLiteral("00:00:01,500"));
    }

    // The shifts and the frame rate of a film, from the editor's controls.
    void shiftsAndFilmRateFromTheEditor() {
        const QString path = write(QStringLiteral("s.srt"), kSrt3);
        open(path);
        const QAbstractItemModel& m = editor().gridModel();
        auto* emodositas = child<QLineEdit>("Emodositas");
        emodositas->setText(QStringLiteral("00:00:01,000"));
        QTest::mouseClick(child<QPushButton>("Bmodok"), Qt::LeftButton);
        // One second is added to every start and end: 1 to 2 s becomes 2 to 3 s, and the last end
        // of 62.5 s becomes 63.5 s. The shift box goes back to zero, so another click on the
        // button would not move the lines again.
        QCOMPARE(m.index(0, GridModel::Kezdes).data().toString(), QStringLiteral("00:00:02,000"));
        QCOMPARE(m.index(2, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:01:03,500"));
        QCOMPARE(emodositas->text(), QStringLiteral("00:00:00,000"));
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());

        // "Részletes>>>": the editor steps aside while the window shifts the
        // end values from line 2 down.
        child<QTableView>("racs")->setCurrentIndex(m.index(1, GridModel::Szoveg));
        bool editorHidden = false;
        // The script has to exist before the click that opens the window, since the click does not
        // return until the modal window has closed. Inside the step the visibility is read first:
        // once the button is clicked the window ends and the editor comes back.
        Script script{[&](QDialog* w) {
            editorHidden = !editor().isVisible();
            w->findChild<QLineEdit*>("Emodositas2")->setText(QStringLiteral("00:00:00,500"));
            w->findChild<QCheckBox*>("cbKezdo")->setChecked(false);
            QTest::mouseClick(w->findChild<QPushButton*>("Bmodok"), Qt::LeftButton);
        }};
        QTest::mouseClick(child<QPushButton>("Breszletes"), Qt::LeftButton);
        QVERIFY(script.done());
        QVERIFY(editorHidden);
        QVERIFY(editor().isVisible());
        QCOMPARE(m.index(0, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:00:03,000"));
        QCOMPARE(m.index(1, GridModel::Kezdes).data().toString(), QStringLiteral("00:00:04,000"));
        QCOMPARE(m.index(1, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:00:06,000"));
        QCOMPARE(m.index(2, GridModel::Befejezes).data().toString(),
                 QStringLiteral("00:01:04,000"));
        QCOMPARE(session().doc.position(), size_t{2});

        // "FPS érték AVI-ból" reads a film beside the subtitle into the rate box.
        QFile film(dir_->filePath(QStringLiteral("film.avi")));
        QVERIFY(film.open(QIODevice::WriteOnly));
        // RIFF "AVI " with LIST "hdrl" holding "avih": 33,367 microseconds a frame.
        QByteArray avih(56, '\0');
        const quint32 micro = 33'367;
        // The number is copied in the byte order of the machine, as are the chunk sizes below.
        // RIFF stores its numbers little-endian, so the film is well formed on a little-endian
        // host.
        std::memcpy(avih.data(), &micro, 4);
        // Puts a four-letter id and the body's size before the body. No padding byte is added,
        // which RIFF asks for after an odd-sized body; the bodies here have 56, 68 and 80 bytes,
        // so none is needed.
        const auto chunk = [](const QByteArray& id, const QByteArray& body) {
            const quint32 size = static_cast<quint32>(body.size());
            return id + QByteArray(reinterpret_cast<const char*>(&size), 4) + body;
        };
        film.write(chunk("RIFF", "AVI " + chunk("LIST", "hdrl" + chunk("avih", avih))));
        // Closing writes the buffered bytes to disk before the dialog lists the folder and the
        // editor reads the film.
        film.close();
        Script aviScript{[&](QDialog* w) {
            // The item is made current and then clicked at the centre of its own rectangle. The
            // click goes to the list's viewport because that is the widget which receives mouse
            // events in a Qt item view.
            auto* files = w->findChild<QListWidget*>("filelistbox2");
            const auto found = files->findItems(QStringLiteral("film.avi"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            files->setCurrentItem(found[0]);
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                              files->visualItemRect(found[0]).center());
            QTest::mouseClick(w->findChild<QPushButton*>("Bmegnyitas"), Qt::LeftButton);
        }};
        QTest::mouseClick(child<QPushButton>("BFPS"), Qt::LeftButton);
        QVERIFY(aviScript.done());
        auto* cbFps = child<QComboBox>("cbFps");
        QCOMPARE(cbFps->currentText(), QStringLiteral("29,97"));
        // The list normally holds seven rates. The rate read from the film is not among them, so
        // it has been added as an eighth entry and chosen.
        QCOMPARE(cbFps->count(), 8);
    }

    // A clean-up button: the sweep, its notice, and "Lista" showing what it changed.
    void cleanupButtonToItsList() {
        QByteArray srt = kSrt3;
        srt.replace("Egy\r\n", "Egy ?\r\n");
        open(write(QStringLiteral("c.srt"), srt));
        QString notice;
        Script script{[&](QDialog* w) {
            // The text is copied before accept(), while the box is still there. If a dialog of
            // another kind came up, the string would stay empty and the comparison after the click
            // would show it.
            if (auto* box = qobject_cast<QMessageBox*>(w)) notice = box->text();
            w->accept();
        }};
        QTest::mouseClick(child<QPushButton>("Bpont"), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(notice, QStringLiteral("Ennyit találtam: 1\nTovábbi információt a \"Lista\" "
                                        "gomb alatt találsz!"));
        QCOMPARE(editor().gridModel().index(0, GridModel::Szoveg).data().toString(),
                 QStringLiteral("Egy?"));
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());

        QString caption;
        QStringList lines;
        // The caption and the rows are collected first and the close button is clicked last, since
        // the window's contents belong to the window.
        Script list{[&](QDialog* w) {
            caption = w->windowTitle();
            if (auto* lb = w->findChild<QListWidget*>("LBhiba"))
                for (int i = 0; i < lb->count(); ++i) lines << lb->item(i)->text();
            QTest::mouseClick(w->findChild<QPushButton*>("Bbezar"), Qt::LeftButton);
        }};
        QTest::mouseClick(child<QPushButton>("Blista"), Qt::LeftButton);
        QVERIFY(list.done());
        QCOMPARE(caption, QStringLiteral("A módosítás végeredménye"));
        // One change takes four rows of the list: an empty one as separator, the line number, the
        // text before and the text after.
        QCOMPARE(lines, (QStringList{"", "Melyik sorban volt: 1", "Miből: Egy ?", "Mire:   Egy?"}));
        QCOMPARE(editor().focusWidget(), child<QTableView>("racs"));
    }

    // The rule-heavy sweeps from their button or menu key to their notice and
    // the changed line in the grid; the text box follows while the focus
    // sits in it, since the menu key must win over the box's own Ctrl+A.
    void ruleHeavyCommands_data() {
        QTest::addColumn<QString>("control");  // a button, or empty for Ctrl+A
        QTest::addColumn<QByteArray>("text");  // the first line's text, Windows-1250
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("notice");
        // The texts are Windows-1250 bytes and the expected results Unicode, so each row also
        // passes through the decoding. Here the space before the question mark goes.
        QTest::newRow("Ö") << "BOsszes" << QByteArray("Mi\xE9rt ?") << QStringLiteral("Miért?")
                           << QStringLiteral(
                                  "Ennyit találtam: 1\nTovábbi információt a "
                                  "\"Lista\" gomb alatt találsz!");
        // The speaker's name with its colon is replaced by a dash, so "JOE: Hello" becomes "-
        // Hello".
        QTest::newRow("N") << "Bhangutanzo" << QByteArray("JOE: Hello") << QStringLiteral("- Hello")
                           << QStringLiteral(
                                  "Ennyit módosítottam: 1\nNem volt kritikus sor!\n"
                                  "További információt a \"Lista\" gomb alatt "
                                  "találsz!");
        // The single row of 50 characters is broken after the comma: the space there becomes the
        // bar, which leaves rows of 25 and 24 characters. The notice counts it under the one-row
        // lines because it had one row before the change.
        QTest::newRow("Agresszív sortörés")
            << QString()
            << QByteArray("Ez egy nagyon hossz\xFA sor, amit a program kett\xE9t\xF6r.")
            << QStringLiteral("Ez egy nagyon hosszú sor,|amit a program kettétör.")
            << QStringLiteral(
                   "Ennyi sort módosítottam: \nEgysoros: 1\nKétsoros: 0\n"
                   "Háromsoros: 0\nTovábbi információ a Lista gomb alatt!");
    }

    void ruleHeavyCommands() {
        QFETCH(QString, control);
        QFETCH(QByteArray, text);
        QFETCH(QString, after);
        QFETCH(QString, notice);
        QByteArray srt = kSrt3;
        srt.replace("Egy\r\n", text + "\r\n");
        open(write(QStringLiteral("r.srt"), srt));
        QString shown;
        Script script{[&](QDialog* w) {
            // Only a message box has its text taken; the dialog is accepted in either case, so the
            // command can finish and the test reach its comparisons.
            if (auto* box = qobject_cast<QMessageBox*>(w)) shown = box->text();
            w->accept();
        }};
        if (control.isEmpty()) {
            auto* szoveg = child<QTextEdit>("szoveg");
            // The focus goes to the text box first, because that is where Ctrl+A has a meaning of
            // its own. If the box took the key as "select all", no notice would come and the
            // script would not be done.
            szoveg->setFocus();
            QTest::keyClick(szoveg, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(child<QPushButton>(control.toLatin1().constData()), Qt::LeftButton);
        }
        QVERIFY(script.done());
        QCOMPARE(shown, notice);
        QCOMPARE(editor().gridModel().index(0, GridModel::Szoveg).data().toString(), after);
        // The box shows a real line break where the document keeps a bar, so the expected text is
        // converted before comparing. This holds for the button rows as well, where the box has no
        // focus.
        QCOMPARE(child<QTextEdit>("szoveg")->toPlainText(), QString(after).replace(u'|', u'\n'));
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
    }

    // The second subtitle from its menu item to the row commands of its
    // column: the file fills the second column, the document keeps its own
    // name, the column's menu comes only over its rows, and the rows move.
    void secondSubtitleFromItsMenus() {
        const QString first = write(QStringLiteral("a.srt"), kSrt3);
        write(QStringLiteral("b.srt"),
              "1\r\n00:00:09,000 --> 00:00:09,500\r\nA\r\n\r\n"
              "2\r\n00:00:09,000 --> 00:00:09,500\r\nB\r\n");
        open(first);
        auto* racs = child<QTableView>("racs");
        Script choose{[](QDialog* w) {
            auto* flb = w->findChild<QListWidget*>("flb");
            const auto found = flb->findItems(QStringLiteral("b.srt"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            flb->setCurrentItem(found[0]);
            QTest::mouseClick(flb->viewport(), Qt::LeftButton, {},
                              flb->visualItemRect(found[0]).center());
            QTest::mouseClick(w->findChild<QPushButton*>("Bmegnyitas"), Qt::LeftButton);
        }};
        // Ctrl+M is sent to the grid and opens the file dialog, so the call returns only after the
        // script above has chosen b.srt and closed it.
        QTest::keyClick(racs, Qt::Key_M, Qt::ControlModifier);
        QVERIFY(choose.done());
        QVERIFY(!racs->isColumnHidden(GridModel::Szoveg2));
        QVERIFY(child<QPushButton>("Mov")->isVisible());
        QVERIFY(child<QAction>("MentesMF")->isEnabled());
        // Only the column is filled from the new file. The document's path must still be the first
        // file, or a later save would write over the translation.
        QCOMPARE(session().document.path, melox::ui::toFsPath(first));
        QCOMPARE(session().doc.secondLineCount(), size_t{2});
        const auto second = [&](int row) {
            return editor().gridModel().index(row, GridModel::Szoveg2).data().toString();
        };
        QCOMPARE(second(1), QStringLiteral("B"));

        // The column's menu over a row; none below the last row.
        auto* menu = editor().findChild<QMenu*>(QStringLiteral("BeTorlesPM"));
        // The left click makes the row current before the right click asks for the menu there. The
        // offsets of 5 and 3 pixels put the point just inside the cell.
        const auto rightClick = [&](int row) {
            const QPoint at(racs->columnViewportPosition(GridModel::Szoveg2) + 5,
                            racs->rowViewportPosition(row) + 3);
            QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseClick(racs->viewport(), Qt::RightButton, {}, at);
        };
        rightClick(2);
        QCOMPARE(session().doc.position(), size_t{3});
        QVERIFY(!menu->isVisible());
        rightClick(0);
        // The menu is awaited with the event loop running and then hidden by hand, because an open
        // popup would take the mouse events of the steps that follow.
        QTRY_VERIFY(menu->isVisible());
        menu->hide();

        // "Sor beszúrása" on line 1, then "MÖV" on line 2 joins it back.
        Script inserted{[](QDialog* w) { w->accept(); }};
        child<QAction>("BeszurPMB")->trigger();
        QVERIFY(inserted.done());
        QCOMPARE(second(0), QString());
        QCOMPARE(second(1), QStringLiteral("A"));
        QCOMPARE(session().doc.secondLineCount(), size_t{3});
        rightClick(1);
        menu->hide();
        QTest::mouseClick(child<QPushButton>("Mov"), Qt::LeftButton);
        QCOMPARE(second(0), QStringLiteral("|A"));
        QCOMPARE(second(1), QStringLiteral("B"));
        QCOMPARE(session().doc.position(), size_t{1});
        QCOMPARE(child<QTextEdit>("szoveg2")->toPlainText(), QStringLiteral("\nA"));

        // Line 2's second text dragged onto line 3's text and dropped before it.
        auto* view = racs->viewport();
        const auto cell = [&](int row, int column) {
            return QPoint(racs->columnViewportPosition(column) + 5,
                          racs->rowViewportPosition(row) + 3);
        };
        const auto moveHeld = [&](QPoint at) {
            // The move is built by hand so that it says the left button is held while no button
            // changes, which is how Qt describes a drag. The global position must match the local
            // one, as the receiver may use either.
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        QTest::mouseClick(view, Qt::LeftButton, {}, cell(1, GridModel::Szoveg2));
        QTest::mousePress(view, Qt::LeftButton, {}, cell(1, GridModel::Szoveg2));
        moveHeld(cell(1, GridModel::Szoveg2) + QPoint(3, 0));
        moveHeld(cell(2, GridModel::Szoveg));
        QTest::mouseRelease(view, Qt::LeftButton, {}, cell(2, GridModel::Szoveg));
        auto* athuzas = editor().findChild<QMenu*>(QStringLiteral("Athuzas"));
        QTRY_VERIFY(athuzas->isVisible());
        // The choice is made by triggering the action, which does not close the popup, so the menu
        // is hidden explicitly afterwards.
        child<QAction>("Beszrsasorel1")->trigger();
        athuzas->hide();
        QCOMPARE(session().doc.lineCount(), size_t{4});
        QCOMPARE(session().doc.position(), size_t{3});
        const auto text = [&](int row, int column) {
            return editor().gridModel().index(row, column).data().toString();
        };
        QCOMPARE(text(2, GridModel::Szoveg), QStringLiteral("B"));
        QCOMPARE(text(2, GridModel::Kezdes), QStringLiteral("00:01:00,000"));
        QCOMPARE(text(2, GridModel::Befejezes), QStringLiteral("00:01:00,000"));
        QCOMPARE(text(3, GridModel::Szoveg), QStringLiteral("Három"));
    }

    // Typing in the second text box stores the line's second text, as typing
    // in the first stores its text: the counter follows, the line keeps it
    // when left and shown again, the document is modified and one undo takes
    // the typing back.
    void typedSecondTextIsStored() {
        open(write(QStringLiteral("k.srt"), kSrt3));
        // This opens an empty second subtitle. It shows the second text box without changing the
        // document, so saving is still disabled until something is typed.
        child<QAction>("resmsikfelirat1")->trigger();
        auto* szoveg2 = child<QTextEdit>("szoveg2");
        QVERIFY(szoveg2->isVisible());
        QVERIFY(!child<QPushButton>("Bmentes")->isEnabled());
        szoveg2->setFocus();
        QTest::keyClicks(szoveg2, QStringLiteral("Masodik"));
        // Return in the box becomes the bar in the stored text, so the two typed rows are read
        // back as "Masodik|sor".
        QTest::keyClick(szoveg2, Qt::Key_Return);
        QTest::keyClicks(szoveg2, QStringLiteral("sor"));
        const auto second = [&](size_t line) {
            return toQString(session().doc.lineAt(line).get(Field::SecondWords));
        };
        QCOMPARE(second(1), QStringLiteral("Masodik|sor"));
        QVERIFY(child<QLabel>("sordarab2")->text() != QStringLiteral("0=0 betű"));
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());

        QTest::mouseClick(child<QPushButton>("Butolso"), Qt::LeftButton);
        QCOMPARE(szoveg2->toPlainText(), QString());
        QTest::mouseClick(child<QPushButton>("Belso"), Qt::LeftButton);
        QCOMPARE(szoveg2->toPlainText(), QStringLiteral("Masodik\nsor"));

        // Keys that change nothing add no undo step: one undo per typed key.
        const size_t steps = session().doc.changeCount();
        QTest::keyClick(szoveg2, Qt::Key_Left);
        QCOMPARE(session().doc.changeCount(), steps);
        child<QAction>("Utolsomodositasvisszavonasa1")->trigger();
        // One undo removes the last typed character only: "sor" becomes "so".
        QCOMPARE(second(1), QStringLiteral("Masodik|so"));
    }

    // "Kivágás + 1 sor beszúrása + beillesztés" cuts the characters the user
    // selected in the second text box, not the first place they stand.
    void secondRowCutTakesTheSelection() {
        open(write(QStringLiteral("k.srt"), kSrt3));
        const QString second = write(QStringLiteral("masik.srt"),
                                     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA A\r\n\r\n"
                                     "2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n");
        // The second subtitle is opened by a direct call, since the dialog is not the subject
        // here.
        QVERIFY(editor().openSequence(melox::ui::toFsPath(second), melox::Side::Second).opened);
        auto* szoveg2 = child<QTextEdit>("szoveg2");
        QCOMPARE(szoveg2->toPlainText(), QStringLiteral("A A"));
        szoveg2->setFocus();
        QTextCursor c = szoveg2->textCursor();
        // Characters 2 to 3 of "A A" are the second A. Cutting it leaves "A " with the space at
        // the end; cutting the first A would leave " A", so the result tells which of the two was
        // taken.
        c.setPosition(2);
        c.setPosition(3, QTextCursor::KeepAnchor);
        szoveg2->setTextCursor(c);
        child<QAction>("Kivgs1")->trigger();
        const auto text2 = [&](size_t line) {
            return toQString(session().doc.lineAt(line).get(Field::SecondWords));
        };
        QCOMPARE(text2(1), QStringLiteral("A "));
        QCOMPARE(text2(2), QStringLiteral("A"));
        QCOMPARE(text2(3), QStringLiteral("B"));
        QCOMPARE(session().doc.position(), size_t{2});
    }

    // The text box's menu works on the characters the user selected in the
    // box, and its "Beillesztés" pastes at the box's caret.
    void textBoxMenuTakesTheSelection_data() {
        QTest::addColumn<QString>("item");
        // Anchor and caret are positions between the characters of "Egy". The selection runs from
        // one to the other; the underline row has them reversed, 3 and 2, to cover a selection
        // made from right to left.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("text");  // the first line's text afterwards
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("current");
        // Positions 1 to 2 hold the g. The line keeps "Ey", and the line clipboard changes from X
        // to g.
        QTest::newRow("cut") << "SzPK" << 1 << 2 << "Ey"
                             << "g" << 1;
        QTest::newRow("copy") << "SzPM" << 0 << 2 << "Egy"
                              << "Eg" << 1;
        // The formatting items wrap the selected characters in tags and also leave the bare
        // selection on the line clipboard, so "gy" is expected there although nothing was cut.
        QTest::newRow("italic") << "kszd" << 1 << 3 << "E<i>gy</i>"
                                << "gy" << 1;
        QTest::newRow("bold") << "kszv" << 0 << 1 << "<b>E</b>gy"
                              << "E" << 1;
        QTest::newRow("underline") << "ksza" << 3 << 2 << "Eg<u>y</u>"
                                   << "y" << 1;
        QTest::newRow("into a new line") << "SzPK1B" << 0 << 1 << "gy"
                                         << "E" << 2;
        // Anchor and caret are equal, so nothing is selected. The X goes in at position 2, between
        // g and y, and the clipboard keeps it.
        QTest::newRow("paste") << "SzPB" << 2 << 2 << "EgXy"
                               << "X" << 1;
    }

    void textBoxMenuTakesTheSelection() {
        QFETCH(QString, item);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(int, current);
        open(write(QStringLiteral("k.srt"), kSrt3));
        // The line clipboard is given a known text after the file is open. The paste row needs it,
        // and in the other rows it makes sure that a command which fails to fill the clipboard is
        // noticed.
        session().lineClipboard = u"X";
        auto* szoveg = child<QTextEdit>("szoveg");
        QCOMPARE(szoveg->toPlainText(), QStringLiteral("Egy"));
        szoveg->setFocus();
        QTextCursor c = szoveg->textCursor();
        // The first call sets anchor and caret together, the second moves the caret alone. The
        // cursor is a copy, so the box has it only after setTextCursor.
        c.setPosition(anchor);
        c.setPosition(caret, QTextCursor::KeepAnchor);
        szoveg->setTextCursor(c);
        child<QAction>(item.toLatin1().constData())->trigger();
        QCOMPARE(toQString(session().doc.lineAt(1).get(Field::Words)), text);
        QCOMPARE(toQString(session().lineClipboard), clipboard);
        QCOMPARE(session().doc.position(), static_cast<size_t>(current));
    }

    // The text box's menu offers its selection items over a selection and
    // "Beillesztés" while the line clipboard holds a text, as their entries
    // say.
    void textBoxMenuOffersWhatItsEntriesAllow() {
        open(write(QStringLiteral("m.srt"), kSrt3));
        auto* menu = child<QMenu>("SzovegPop");
        auto* szoveg = child<QTextEdit>("szoveg");
        const QStringList items = {"SzPK1B", "SzPK", "SzPM", "kszd", "kszv", "ksza"};
        const auto offered = [&] {
            // The signal alone makes the editor set the items, as it does before the menu opens,
            // so no popup has to be shown and closed again.
            emit menu->aboutToShow();
            QStringList on;
            // The paste item comes last, so the list of enabled names keeps the order of items and
            // can be compared with it directly.
            for (const QString& name : items + QStringList{"SzPB"})
                if (child<QAction>(name.toLatin1().constData())->isEnabled()) on << name;
            return on;
        };
        szoveg->setFocus();
        QCOMPARE(offered(), QStringList{});
        QTextCursor c = szoveg->textCursor();
        c.setPosition(0);
        c.setPosition(2, QTextCursor::KeepAnchor);
        szoveg->setTextCursor(c);
        QCOMPARE(offered(), items);
        child<QAction>("SzPM")->trigger();  // the clipboard now holds "Eg"
        // Moving the cursor without KeepAnchor drops the selection. Now the selection items must
        // be off again, and paste is on because the copy has filled the line clipboard.
        c.setPosition(1);
        szoveg->setTextCursor(c);
        QCOMPARE(offered(), QStringList{"SzPB"});
    }

    // The quick search from its box with "Ugrás a szóra"; the colouring box
    // and the limit repaint the grid; a grid-menu format and Ctrl+U undo it.
    void searchPaintTagsAndUndo() {
        QByteArray srt = kSrt3;
        // The second row is 38 characters long and is the one over the default letter limit. The
        // bar makes it a row of the same line.
        srt.replace("H\xE1rom\r\n", "H\xE1rom|Ez egy nagyon hossz\xFA sor, harmincnyolc\r\n");
        open(write(QStringLiteral("p.srt"), srt));
        auto* racs = child<QTableView>("racs");
        // An invalid value means the model gives the cell no colour of its own, so the tests below
        // look at validity first and at the colour only when one is expected.
        const auto background = [&](int row) {
            return editor().gridModel().index(row, GridModel::Szoveg).data(Qt::BackgroundRole);
        };

        child<QCheckBox>("CBugras")->setChecked(true);
        auto* ekereses = child<QLineEdit>("Ekereses");
        ekereses->setFocus();
        // The word is typed in capitals while the text has it in small letters, so a hit also
        // shows that case is ignored.
        QTest::keyClicks(ekereses, QStringLiteral("NAGYON"));
        QTest::keyClick(ekereses, Qt::Key_Return);
        QCOMPARE(session().doc.position(), size_t{3});
        auto* szoveg = child<QTextEdit>("szoveg");
        QCOMPARE(szoveg->textCursor().selectedText(), QStringLiteral("nagyon"));
        // The position counts in the text box, where the bar is one character: 5 for "Három", 1
        // for the break and 7 for "Ez egy " make 13.
        QCOMPARE(szoveg->textCursor().selectionStart(), 13);

        QVERIFY(!background(2).isValid());
        QTest::mouseClick(child<QCheckBox>("Cbtobb"), Qt::LeftButton);
        QCOMPARE(background(2).value<QBrush>().color(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(child<QLabel>("Lbetu")->text(), QStringLiteral("(1)"));
        // With the limit at 40 the row of 38 no longer exceeds it, so the colour goes and the
        // counter drops from 1 to 0. The limit is awaited because the document need not have it at
        // once when the box changes.
        child<QSpinBox>("SEbetu")->setValue(40);
        QTRY_COMPARE(session().doc.letterLimit(), 40);
        QVERIFY(!background(2).isValid());
        QCOMPARE(child<QLabel>("Lbetu")->text(), QStringLiteral("(0)"));
        // F4 switches the row-count colouring on and F3 switches the letter colouring off, both
        // from the grid. The counter labels appear and disappear together with their check boxes.
        QTest::keyClick(racs, Qt::Key_F4);
        QVERIFY(child<QCheckBox>("CB3sor")->isChecked());
        QCOMPARE(child<QLabel>("Lsor")->text(), QStringLiteral("(0)"));
        QVERIFY(child<QLabel>("Lsor")->isVisible());
        QCOMPARE(child<QLabel>("Lsor1")->text(), QStringLiteral("Sor:"));
        QTest::keyClick(racs, Qt::Key_F3);
        QVERIFY(!child<QCheckBox>("Cbtobb")->isChecked());
        QVERIFY(child<QLabel>("Lbetu")->isHidden());

        racs->setFocus();
        // The tag is put around the whole text of the current line, across the bar, and not around
        // each row.
        child<QAction>("Dolt1")->trigger();
        QCOMPARE(toQString(session().doc.read(Field::Words)),
                 QStringLiteral("<i>Három|Ez egy nagyon hosszú sor, harmincnyolc</i>"));
        QTest::keyClick(racs, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(toQString(session().doc.read(Field::Words)),
                 QStringLiteral("Három|Ez egy nagyon hosszú sor, harmincnyolc"));
        QTest::keyClick(racs, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(toQString(session().doc.read(Field::Words)),
                 QStringLiteral("<i>Három|Ez egy nagyon hosszú sor, harmincnyolc</i>"));
    }

    // "Felirat" offers the undo and the redo only when each has a step to
    // take; once the menu closes their shortcuts work again, whatever changed
    // in between, and a new change leaves nothing to redo.
    void undoAndRedoItemsFollowTheLogs() {
        open(write(QStringLiteral("u.srt"), kSrt3));
        auto* menu = child<QMenu>("Felirat1");
        auto* undo = child<QAction>("Utolsomodositasvisszavonasa1");
        auto* redo = child<QAction>("Visszavonasvisszavonasa1");
        QCOMPARE(redo->text(), QStringLiteral("Visszavonás visszavonása"));
        QCOMPARE(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+U")));
        // Sends the two signals a real opening and closing would send and reads the items in
        // between. The closing signal matters as much as the first: the shortcuts pressed later in
        // the test work only when the actions have been enabled again.
        const auto offered = [&] {
            emit menu->aboutToShow();
            const std::pair<bool, bool> states{undo->isEnabled(), redo->isEnabled()};
            emit menu->aboutToHide();
            return states;
        };
        QCOMPARE(offered(), std::make_pair(false, false));
        auto* racs = child<QTableView>("racs");
        racs->setFocus();
        child<QAction>("Dolt1")->trigger();
        QCOMPARE(offered(), std::make_pair(true, false));
        auto* bmentes = child<QPushButton>("Bmentes");
        QVERIFY(bmentes->isEnabled());
        // After this undo the text is back to "Egy", so there is nothing left to undo and one step
        // to redo. The save button follows the same position: off here, on again after the redo.
        QTest::keyClick(racs, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(toQString(session().doc.read(Field::Words)), QStringLiteral("Egy"));
        QCOMPARE(offered(), std::make_pair(false, true));
        // Back where the file was read: nothing to save.
        QVERIFY(!bmentes->isEnabled());
        QVERIFY(!child<QAction>("Mentes1")->isEnabled());
        QTest::keyClick(racs, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(toQString(session().doc.read(Field::Words)), QStringLiteral("<i>Egy</i>"));
        QVERIFY(bmentes->isEnabled());
        QTest::keyClick(racs, Qt::Key_U, Qt::ControlModifier);
        // A new change made after an undo replaces what could have been redone. The menu therefore
        // offers only the undo, and the redo triggered below leaves "<b>Egy</b>" as it is.
        child<QAction>("Vastagitott1")->trigger();
        QCOMPARE(offered(), std::make_pair(true, false));
        redo->trigger();  // nothing waits: the text stays
        QCOMPARE(toQString(session().doc.read(Field::Words)), QStringLiteral("<b>Egy</b>"));
    }

    void typedTextIsSaved() {
        const QString path = write(QStringLiteral("a.srt"), kSrt3);
        open(path);
        auto* szoveg = child<QTextEdit>("szoveg");
        auto* bmentes = child<QPushButton>("Bmentes");
        QVERIFY(!bmentes->isEnabled());
        QCOMPARE(szoveg->toPlainText(), QStringLiteral("Egy"));
        // The caret is put behind "Egy" because the typed text is to follow it; a freshly filled
        // box need not have its caret there.
        szoveg->moveCursor(QTextCursor::End);
        QTest::keyClicks(szoveg, QStringLiteral(" "));
        // These letters are sent as key events that carry their text, since keyClicks works with
        // single-byte characters and key codes made from them.
        for (QChar c : QStringLiteral("új"))  // typed letters beyond ASCII
            QTest::sendKeyEvent(QTest::Click, szoveg, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(szoveg, Qt::Key_Return);
        QTest::keyClicks(szoveg, QStringLiteral("sor"));
        QCOMPARE(toQString(session().doc.read(Field::Words)), QStringLiteral("Egy új|sor"));
        // The counter lists each row and the sum, 6 for "Egy új" and 3 for "sor". The break
        // between them is not counted.
        QCOMPARE(child<QLabel>("sordarab")->text(), QStringLiteral("6+3=9 betű"));
        QVERIFY(bmentes->isEnabled());
        QCOMPARE(editor().gridModel().index(0, GridModel::Szoveg).data().toString(),
                 QStringLiteral("Egy új|sor"));

        // A script without steps only records which dialogs come up. The empty list after the
        // click is the proof that no question and no report was shown.
        Script script{};  // a document with a name is saved without a word
        QTest::mouseClick(bmentes, Qt::LeftButton);
        QCOMPARE(script.seen, QStringList{});
        QVERIFY(!bmentes->isEnabled());
        QByteArray expected = kSrt3;
        // The typed ú must come back as the single byte FA of Windows-1250, and the bar as CR LF.
        expected.replace("Egy\r\n", "Egy \xFAj\r\nsor\r\n");
        expected.chop(2);  // the writer ends the last line without CR LF
        QCOMPARE(readBack(path), expected);
    }

    // "Mentés Más Néven" asks for the name in the file-name dialog and
    // reports the save; the document goes by the new name from then on, so
    // "Mentés" writes there and the file read stays as it was.
    void savedUnderAnotherName() {
        const QString path = write(QStringLiteral("a.srt"), kSrt3);
        open(path);
        melox::test::Shown report;
        // Two dialogs are expected one after the other, so the script has two steps: the first
        // fills in the name, the second keeps the report's text and closes it.
        Script script{[](QDialog* w) {
                          auto* name = w->findChild<QLineEdit*>("e1");
                          name->clear();
                          // The name is typed without an extension, and the file looked for
                          // afterwards is masik.srt, so the dialog's path has to supply the
                          // extension.
                          QTest::keyClicks(name, "masik");
                          QTest::mouseClick(w->findChild<QPushButton*>("Bok"), Qt::LeftButton);
                      },
                      melox::test::note(report)};
        QTest::mouseClick(child<QPushButton>("BMMN"), Qt::LeftButton);
        QVERIFY(script.done());
        QCOMPARE(script.seen, (QStringList{"TFileneve", "TKiszoveg"}));
        QCOMPARE(report.line1, QStringLiteral("A file-t elmentettem!"));
        const QString other = QFileInfo(path).dir().filePath(QStringLiteral("masik.srt"));
        QByteArray saved = kSrt3;
        saved.chop(2);  // the writer ends the last line without CR LF
        QCOMPARE(readBack(other), saved);
        QCOMPARE(child<QLineEdit>("Efilenev")->text(), QStringLiteral("masik.srt"));

        auto* szoveg = child<QTextEdit>("szoveg");
        szoveg->setFocus();
        szoveg->moveCursor(QTextCursor::End);
        // A change is needed to make saving possible again, and it marks the second save: only the
        // new file may contain "EgyX".
        QTest::keyClicks(szoveg, QStringLiteral("X"));
        Script quiet{};
        QTest::mouseClick(child<QPushButton>("Bmentes"), Qt::LeftButton);
        QCOMPARE(quiet.seen, QStringList{});
        saved.replace("Egy\r\n", "EgyX\r\n");
        QCOMPARE(readBack(other), saved);
        // The first file keeps its closing CR LF, which a rewrite would have removed, so even a
        // save without any change of text would be noticed.
        QCOMPARE(readBack(path), kSrt3);
    }

    void insertLines_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("times");  // start/end of the lines from `line` on

        // In time mode a line put before another gets that line's start as both its start and its
        // end, so it is there with no length and no overlap.
        QTest::newRow("time before")
            << kSrt3 << "srt" << 2 << "soreleRacs" << false << 2
            << QStringList{"00:00:03,000", "00:00:03,000", "00:00:03,000", "00:00:04,500"};
        // In frame mode the new line gets the ten frames before the current one, 25 - 10 = 15 to
        // 25.
        QTest::newRow("frame before 25") << kSub3 << "sub" << 2 << "soreleRacs" << false << 2
                                         << QStringList{"15", "25", "25", "40"};
        // Ten frames before frame 8 would be -2, so the start is held at 0 and the new line is
        // only eight frames long.
        QTest::newRow("frame before 8")
            << kSub3 << "sub" << 1 << "pmsorele" << false << 1 << QStringList{"0", "8", "8", "20"};
        // After a line in the middle the new one starts and ends at the end of that line, here 4.5
        // s, whatever gap follows.
        QTest::newRow("time after middle")
            << kSrt3 << "srt" << 2 << "sormogeRacs" << false << 3
            << QStringList{"00:00:03,000", "00:00:04,500", "00:00:04,500", "00:00:04,500"};
        // After the last line there is room, so the new line gets a full second, 62.5 to 63.5 s.
        QTest::newRow("time after last")
            << kSrt3 << "srt" << 3 << "pmsormoge" << false << 4
            << QStringList{"00:01:00,000", "00:01:02,500", "00:01:02,500", "00:01:03,500"};
        QTest::newRow("frame five after last")
            << kSub3 << "sub" << 3 << "sor5mogeRacs" << false << 8
            << QStringList{"50", "60", "60", "70",  "70",  "80",
                           "80", "90", "90", "100", "100", "110"};
        QTest::newRow("time five after middle")
            << kSrt3 << "srt" << 1 << "sor5mogeRacs" << false << 6
            << QStringList{"00:00:01,000", "00:00:02,000", "00:00:02,000", "00:00:02,000",
                           "00:00:02,000", "00:00:02,000", "00:00:02,000", "00:00:02,000",
                           "00:00:02,000", "00:00:02,000", "00:00:02,000", "00:00:02,000",
                           "00:00:03,000", "00:00:04,500"};
        QTest::newRow("empty times after") << kSub3 << "sub" << 2 << "sormogeRacs" << true << 3
                                           << QStringList{"25", "40", "", "", "50", "60"};
        QTest::newRow("frame at the end") << kSub3 << "sub" << 2 << "Bbeszuras" << false << 4
                                          << QStringList{"25", "40", "50", "60", "60", "70"};
    }

    void insertLines() {
        QFETCH(QByteArray, file);
        QFETCH(QString, ext);
        QFETCH(int, line);
        QFETCH(QString, action);
        QFETCH(bool, empty);
        QFETCH(int, current);
        QFETCH(QStringList, times);
        open(write(QStringLiteral("x.") + ext, file));
        melox::Document& doc = session().doc;
        const size_t before = doc.lineCount();
        // The box decides whether a new line gets times or empty fields, so it is set before the
        // command runs, and in both directions to be independent of the default.
        child<QCheckBox>("cburessor")->setChecked(empty);
        auto* racs = child<QTableView>("racs");
        racs->setCurrentIndex(racs->model()->index(line - 1, GridModel::Szoveg));
        QCOMPARE(doc.position(), static_cast<size_t>(line));

        // The table names either a button or a menu action. A button is looked for first, and when
        // there is none by that name the name is taken as an action.
        if (auto* b = child<QPushButton>(action.toLatin1().constData()))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            child<QAction>(action.toLatin1().constData())->trigger();

        const size_t added = action == QLatin1String("sor5mogeRacs") ? 5 : 1;
        QCOMPARE(doc.lineCount(), before + added);
        QCOMPARE(racs->model()->rowCount(), static_cast<int>(before + added));
        QCOMPARE(doc.position(), static_cast<size_t>(current));
        QCOMPARE(racs->currentIndex().row(), current - 1);
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
        // The expected times come in pairs, so entry 2 * i is the start and 2 * i + 1 the end of
        // line + i. Checking begins at the line that was current before the command.
        for (int i = 0; i < times.size() / 2; ++i) {
            const melox::Line& l = doc.lineAt(static_cast<size_t>(line + i));
            QCOMPARE(toQString(l.start.view()), times[2 * i]);
            QCOMPARE(toQString(l.end.view()), times[2 * i + 1]);
        }
        // The panel shows the new current line.
        QCOMPARE(child<QLineEdit>("kezdes")->text(), toQString(doc.read(Field::Start)));
    }

    void deleteLine_data() {
        QTest::addColumn<bool>("noQuestion");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("Igen") << false << "Bigen" << 2;
        QTest::newRow("Nem") << false << "Bnem" << 3;
        QTest::newRow("no question") << true << "" << 2;
    }

    void deleteLine() {
        QFETCH(bool, noQuestion);
        QFETCH(QString, answer);
        QFETCH(int, left);
        open(write(QStringLiteral("d.srt"), kSrt3));
        child<QCheckBox>("CBdelete")->setChecked(noQuestion);
        auto* racs = child<QTableView>("racs");
        racs->setCurrentIndex(racs->model()->index(1, GridModel::Szoveg));

        // The script is made only when a question is expected, and it must outlive the key press
        // that raises the question. In the "no question" row there is none to answer a dialog.
        std::unique_ptr<Script> script;
        if (!answer.isEmpty())
            script = std::make_unique<Script>(std::initializer_list<Script::Step>{press(answer)});
        QTest::keyClick(racs, Qt::Key_Delete);  // Delete in the grid is "Sor törlése"
        if (script) {
            QVERIFY(script->done());
            QCOMPARE(script->seen, QStringList{"TKiszoveg"});
        }
        const melox::Document& doc = session().doc;
        QCOMPARE(static_cast<int>(doc.lineCount()), left);
        QCOMPARE(racs->model()->rowCount(), left);
        QCOMPARE(toQString(doc.lineAt(2).text.view()),
                 left == 2 ? QStringLiteral("Három") : QStringLiteral("Kettő"));
        QCOMPARE(child<QPushButton>("Bmentes")->isEnabled(), left == 2);
    }

    void deleteSeveral() {
        open(write(QStringLiteral("t.srt"), numbered(10)));
        auto* racs = child<QTableView>("racs");
        racs->setCurrentIndex(racs->model()->index(2, GridModel::Szoveg));
        Script script{[](QDialog* w) {
                          QCOMPARE(w->objectName(), QStringLiteral("TTorlesTobb"));
                          auto* first = w->findChild<QSpinBox*>("SPelso");
                          auto* last = w->findChild<QSpinBox*>("SPutso");
                          // The dialog proposes the current line and the one after it, 3 and 4,
                          // and the step widens the range to 5 before deleting.
                          QCOMPARE(first->value(), 3);  // the current line
                          QCOMPARE(last->value(), 4);
                          last->setValue(5);
                          QTest::mouseClick(w->findChild<QPushButton*>("Btorles"), Qt::LeftButton);
                      },
                      acceptNotice()};
        child<QAction>("Btobbsor")->trigger();
        QVERIFY(script.done());
        const melox::Document& doc = session().doc;
        QCOMPARE(doc.lineCount(), size_t{7});
        QCOMPARE(toQString(doc.lineAt(3).text.view()), QStringLiteral("Sor 6"));
        QCOMPARE(racs->model()->rowCount(), 7);
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
    }

    void gridKeepsItsPlaceWhenLinesComeAndGo_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("current");
        const QString undo = QStringLiteral("Utolsomodositasvisszavonasa1");
        QTest::newRow("insert before") << QStringList{"soreleRacs"} << 201 << 100;
        QTest::newRow("insert after") << QStringList{"sormogeRacs"} << 201 << 101;
        QTest::newRow("five after") << QStringList{"sor5mogeRacs"} << 205 << 105;
        QTest::newRow("delete") << QStringList{"Sortorlese1"} << 199 << 100;
        QTest::newRow("undo an insert") << QStringList{"sormogeRacs", undo} << 200 << 101;
        QTest::newRow("undo a delete") << QStringList{"Sortorlese1", undo} << 200 << 100;
        const QString redo = QStringLiteral("Visszavonasvisszavonasa1");
        QTest::newRow("redo an insert") << QStringList{"sormogeRacs", undo, redo} << 201 << 101;
        QTest::newRow("redo a delete") << QStringList{"Sortorlese1", undo, redo} << 199 << 100;
    }

    // Lines that come or go are told to the grid row by row: it keeps its
    // scroll position and shows the current line selected, with no reset.
    void gridKeepsItsPlaceWhenLinesComeAndGo() {
        QFETCH(QStringList, commands);
        QFETCH(int, rows);
        QFETCH(int, current);
        open(write(QStringLiteral("g.srt"), timed(200)));
        child<QCheckBox>("CBdelete")->setChecked(true);
        auto* racs = child<QTableView>("racs");
        const QModelIndex line100 = racs->model()->index(99, GridModel::Szoveg);
        racs->setCurrentIndex(line100);
        racs->scrollTo(line100, QAbstractItemView::PositionAtTop);
        QCOMPARE(session().doc.position(), size_t{100});
        const int scroll = racs->verticalScrollBar()->value();
        QVERIFY(scroll > 0);
        // A model reset makes a view forget its selection and current cell. The spy is set up
        // after the file is loaded, so only resets caused by the commands are counted.
        QSignalSpy resets(racs->model(), &QAbstractItemModel::modelReset);

        for (const QString& c : commands) child<QAction>(c.toLatin1().constData())->trigger();

        QCOMPARE(session().doc.rowCount(), static_cast<size_t>(rows));
        QCOMPARE(racs->model()->rowCount(), rows);
        QCOMPARE(session().doc.position(), static_cast<size_t>(current));
        QCOMPARE(racs->currentIndex().row(), current - 1);
        // The selection is checked apart from the current index, since the two can differ in a
        // view. Exactly one whole row must be selected, the current one, with nothing left over
        // from the row before.
        const QModelIndexList selected = racs->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.front().row(), current - 1);
        QCOMPARE(racs->verticalScrollBar()->value(), scroll);
        QCOMPARE(resets.count(), 0);
    }

    void leaving_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("Igen saves and closes") << "Bigen" << true << true;
        QTest::newRow("Nem closes") << "Bnem" << true << false;
        QTest::newRow("Mégsem stays") << "Bmegsem" << false << false;
    }

    void leaving() {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        const QString path = write(QStringLiteral("l.srt"), kSrt3);
        open(path);
        auto* szoveg = child<QTextEdit>("szoveg");
        szoveg->setFocus();
        szoveg->moveCursor(QTextCursor::End);
        QTest::keyClicks(szoveg, QStringLiteral("X"));
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());

        // Esc in the text box is "Kilépés" too; only the question shows, no save report.
        Script script{press(answer)};
        QTest::keyClick(szoveg, Qt::Key_Escape);
        QVERIFY(script.done());
        QCOMPARE(script.seen, QStringList{"TKiszoveg"});
        // Closing hides the editor and sets the program's state to Ki; with "Mégsem" the window
        // stays and the state remains Felvitt.
        QCOMPARE(editor().isVisible(), !closed);
        QCOMPARE(app_->state().foState, closed ? MainState::Ki : MainState::Felvitt);
        QByteArray expected = kSrt3;
        // The last CR LF is missing only from a file the program has written. After "Nem" or
        // "Mégsem" the file must still equal the original byte for byte.
        if (written) {
            expected.replace("Egy\r\n", "EgyX\r\n");
            expected.chop(2);
        }
        QCOMPARE(readBack(path), expected);
    }

    // Without a document the duration box looks as disabled as it is, after
    // a document painted it white.
    void durationBoxLooksDisabledWithoutADocument() {
        open(write(QStringLiteral("d.srt"), kSrt3));
        auto* kulonbseg = child<QLineEdit>("kulonbseg");
        // Samples one pixel at half height, 6 pixels in from the right edge, where the box shows
        // its background. The picture is taken anew at each call, so it reflects the state at that
        // moment.
        const auto middle = [&] {
            return kulonbseg->grab().toImage().pixelColor(kulonbseg->width() - 6,
                                                          kulonbseg->height() / 2);
        };
        QCOMPARE(middle(), QColor(Qt::white));
        editor().noDocumentSettings();
        QVERIFY(!kulonbseg->isEnabled());
        QVERIFY(middle() != QColor(Qt::white));
    }

    void droppingTheDocumentAsksFirst_data() {
        QTest::addColumn<QString>("way");      // what would drop the document
        QTest::addColumn<QString>("answer");   // empty: no question expected
        QTest::addColumn<bool>("noQuestion");  // "Kilépésnél: nincs kérdés"
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("written");
        // Each of the three ways is combined with three answers and with the question switched
        // off, twelve rows in all. Only "Igen" writes the file; switching the question off drops
        // the change without saving.
        for (const char* way : {"Bvissza", "Btallozas", "Ctrl+O"}) {
            const QString w = QString::fromLatin1(way);
            QTest::newRow(qPrintable(w + ", Igen")) << w << "Bigen" << false << true << true;
            QTest::newRow(qPrintable(w + ", Nem")) << w << "Bnem" << false << true << false;
            QTest::newRow(qPrintable(w + ", Mégsem")) << w << "Bmegsem" << false << false << false;
            QTest::newRow(qPrintable(w + ", switched off")) << w << "" << true << true << false;
        }
    }

    // "Vissza a főmenübe", "Tallózás" and Ctrl+O ask the leave question
    // before a modified document is dropped; "Mégsem" changes nothing.
    void droppingTheDocumentAsksFirst() {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        QFETCH(bool, noQuestion);
        QFETCH(bool, goesOn);
        QFETCH(bool, written);
        const QString path = write(QStringLiteral("v.srt"), kSrt3);
        open(path);
        child<QCheckBox>("Cbki")->setChecked(noQuestion);
        // Inserting a line is the change that makes the document count as modified; the count
        // taken just below includes it.
        child<QPushButton>("Bbeszuras")->click();
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
        const size_t lines = session().doc.lineCount();

        bool dialogShown = false;
        // Answers the open dialog by going back without choosing a file, and notes whether it
        // really was that dialog. press only builds a step, so the result is called at once with
        // the same window.
        const Script::Step leaveDialog = [&](QDialog* w) {
            dialogShown = w->objectName() == QLatin1String("TKereses");
            press(QStringLiteral("Bvissza"))(w);
        };
        using Steps = std::initializer_list<Script::Step>;
        // With an answer there are two steps, the question first and the open dialog second.
        // Without one the open dialog would be the first to come. When the way leads to the main
        // menu, or the user stays, the second step is simply not used.
        auto script = answer.isEmpty()
                          ? std::make_unique<Script>(Steps{leaveDialog})
                          : std::make_unique<Script>(Steps{press(answer), leaveDialog});
        if (way == QLatin1String("Ctrl+O"))
            child<QAction>("Feliratmegnyitasa1")->trigger();
        else
            QTest::mouseClick(child<QPushButton>(qPrintable(way)), Qt::LeftButton);
        // Lets the event loop run a little longer, so that a dialog or a change of window which
        // follows the click late is still seen by the checks below.
        QTest::qWait(50);

        QStringList expected;
        if (!answer.isEmpty()) expected << "TKiszoveg";
        // The open dialog is expected only if the user did not stay and the way leads to it;
        // "Bvissza" leads to the main menu instead.
        if (goesOn && way != QLatin1String("Bvissza")) expected << "TKereses";
        QCOMPARE(script->seen, expected);
        QCOMPARE(dialogShown, goesOn && way != QLatin1String("Bvissza"));
        if (way == QLatin1String("Bvissza")) {
            // Going back hides the editor and puts the program in state Be2. After "Mégsem" the
            // editor is still visible and the state is Felvitt, as before the click.
            QCOMPARE(editor().isVisible(), !goesOn);
            QCOMPARE(app_->state().foState, goesOn ? MainState::Be2 : MainState::Felvitt);
        } else {
            // The open dialog left by "<<< Vissza": the document is still there.
            QVERIFY(editor().isVisible());
            QCOMPARE(session().doc.lineCount(), lines);
        }
        // "Igen" saved the inserted line; nothing else touched the file.
        QCOMPARE(readBack(path) != kSrt3, written);
    }

    void newSubtitle_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("Time") << "Time"
                              << "00:00:00,000"
                              << "00:00:01,000";
        QTest::newRow("Frame") << "Frame"
                               << "0"
                               << "10";
    }

    void newSubtitle() {
        QFETCH(QString, mode);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The mode has to be set before the editor is activated, because the first line and the
        // shift box are filled in its terms.
        session().editor.beosztas = melox::ui::fromQString(mode);
        // A file opened before: the new subtitle is not that file.
        session().document.name = u"nagy.srt";
        session().document.path = melox::ui::toFsPath(dir_->filePath(QStringLiteral("nagy.srt")));
        // The editor is activated directly in the mode for a new subtitle, so open() and its start
        // path play no part here.
        app_->state().entryMode = EntryMode::Uj;
        editor().activate();
        // Name and path of the earlier file are cleared, so a save cannot land on it, while the
        // folder is kept as the place to start from.
        QCOMPARE(toQString(session().document.name), QString());
        QVERIFY(session().document.path.empty());
        QCOMPARE(melox::ui::fromFsPath(session().document.folder), dir_->path());
        const melox::Document& doc = session().doc;
        QCOMPARE(doc.lineCount(), size_t{1});
        QCOMPARE(toQString(doc.lineAt(1).start.view()), start);
        QCOMPARE(toQString(doc.lineAt(1).end.view()), end);
        QCOMPARE(child<QLineEdit>("Emodositas")->text(), start);
        // A new subtitle already counts as unsaved with its single line, 0 to 1 s or frames 0 to
        // 10. The entry mode has returned to Mas, so activating the editor again does not begin
        // another one.
        QVERIFY(child<QPushButton>("Bmentes")->isEnabled());
        QCOMPARE(app_->state().entryMode, EntryMode::Mas);
    }

    // The key filters depend on the caret, so the box must keep it: every
    // edit lands where the caret is, and a selection is typed over.
    void valueBoxesEditAtTheCaret_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("from");  // selection start (caret when `to` equals it)
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("keys");  // "<" is Backspace
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        // kezdes of the first line holds "00:00:01,000".
        QTest::newRow("Backspace inside") << "kezdes" << 8 << 8 << "<"
                                          << "00:00:0,000" << 7;
        QTest::newRow("Backspace after a separator is refused") << "kezdes" << 9 << 9 << "<"
                                                                << "00:00:01,000" << 9;
        // Positions 6 to 8 cover the seconds "01". The 3 replaces the selection and the 4 follows
        // it, so the caret ends at 8, before the comma.
        QTest::newRow("typing over a selection") << "kezdes" << 6 << 8 << "34"
                                                 << "00:00:34,000" << 8;
        // Three Backspaces from the end remove the three zeros, which leaves "00:00:02,". The 9
        // then goes in after the comma, and the text is 10 characters long with the caret at its
        // end.
        QTest::newRow("past the comma") << "befejezes" << 12 << 12 << "<<<9"
                                        << "00:00:02,9" << 10;
        QTest::newRow("refused key keeps the caret") << "befejezes" << 4 << 4 << "x"
                                                     << "00:00:02,000" << 4;
    }

    void valueBoxesEditAtTheCaret() {
        QFETCH(QString, box);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, caret);
        open(write(QStringLiteral("k.srt"), kSrt3));
        auto* e = child<QLineEdit>(box.toLatin1().constData());
        // Twelve is the length of a full time such as "00:00:01,000". It is checked again after
        // the keys, so a filter that changed the limit while editing would have to restore it.
        QCOMPARE(e->maxLength(), 12);
        e->setFocus();
        e->setSelection(from, to - from);
        // A selection of length zero does not place the caret, so it is set separately when both
        // ends are equal.
        if (from == to) e->setCursorPosition(from);
        for (QChar k : keys) {
            if (k == u'<')
                QTest::keyClick(e, Qt::Key_Backspace);
            else
                QTest::keyClick(e, k.toLatin1());
        }
        QCOMPARE(e->text(), text);
        QCOMPARE(e->cursorPosition(), caret);
        QCOMPARE(e->maxLength(), 12);
    }

    // Every window's caption is its own text: the window system appends the
    // application's display name only when one is set, so none may be.
    void captionsAreTheProgramsOwn() {
        melox::ui::configureApplication();
        // Qt returns the application's name as display name when no display name is set. A name
        // made up for the moment therefore shows through only if configureApplication left the
        // display name alone. The real name is put back because all tests share one application
        // object.
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("probe"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
        QCoreApplication::setApplicationName(name);
        QCOMPARE(editor().windowTitle(), QStringLiteral("Felirat megnyitása"));
    }

    void infoMenuOpensItsWindows() {
        open(write(QStringLiteral("i.srt"), kSrt3));
        // Both windows are rejected without using their controls; the test is about which window
        // each command opens, and the recorded names give the order as well.
        Script script{[](QDialog* w) { w->done(QDialog::Rejected); },
                      [](QDialog* w) { w->done(QDialog::Rejected); }};
        QTest::keyClick(child<QTableView>("racs"), Qt::Key_L, Qt::ControlModifier);
        child<QAction>("Info2")->trigger();
        QVERIFY(script.done());
        QCOMPARE(script.seen, (QStringList{"TLeiras", "TInfo"}));
    }

    // The item of the layout in use is off from the start: the main menu
    // sets both items each time it becomes active.
    void layoutItemOfTheLayoutInUseIsOff_data() {
        QTest::addColumn<ScreenLayout>("layout");
        QTest::addColumn<bool>("item800");
        QTest::addColumn<bool>("item1024");
        QTest::newRow("800x600") << ScreenLayout::Small << false << true;
        QTest::newRow("1024x768") << ScreenLayout::Large << true << false;
        QTest::newRow("800 wide, other height") << ScreenLayout::None << true << true;
    }

    void layoutItemOfTheLayoutInUseIsOff() {
        QFETCH(ScreenLayout, layout);
        QFETCH(bool, item800);
        QFETCH(bool, item1024);
        // The layout is set before the main window is shown, since the items are brought up to
        // date when that window becomes active.
        app_->state().screenLayout = layout;
        app_->foForm()->show();
        QVERIFY(QTest::qWaitForWindowExposed(app_->foForm()));
        // The items are awaited because activation can arrive after the window has been exposed.
        QTRY_COMPARE(child<QAction>("Felbonts1")->isEnabled(), item800);
        QTRY_COMPARE(child<QAction>("Felbonts2")->isEnabled(), item1024);
        app_->foForm()->hide();
    }

    // The rate and the mode change only by a choice from the list.
    void rateAndModeTakeNoTypedKeys() {
        open(write(QStringLiteral("r.srt"), kSrt3));
        auto* fps = child<QComboBox>("cbFps");
        QStringList items;
        for (int i = 0; i < fps->count(); ++i) items << fps->itemText(i);
        QCOMPARE(items, (QStringList{"15", "20", "23,976", "24", "25", "29,976", "30"}));
        QVERIFY(!fps->isEditable());
        fps->setFocus();
        // A combo box left to itself would search the list for a typed 2 and move one entry with
        // Down. Both the shown rate and the one kept in the session must stay at 15.
        QTest::keyClicks(fps, QStringLiteral("2x"));
        QTest::keyClick(fps, Qt::Key_Down);
        QCOMPARE(fps->currentText(), QStringLiteral("15"));
        QCOMPARE(toQString(session().editor.cbFps), QStringLiteral("15"));

        auto* mode = child<QComboBox>("beosztas");
        QCOMPARE(mode->currentText(), QStringLiteral("Time"));
        mode->setFocus();
        // Up, Down, Home and End move through a usual combo box, and F would find "Frame". A
        // change of mode converts the whole document, so a stray key must not cause one.
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_F, Qt::Key_End, Qt::Key_Home})
            QTest::keyClick(mode, key);
        QCOMPARE(mode->currentText(), QStringLiteral("Time"));
        QCOMPARE(toQString(session().editor.beosztas), QStringLiteral("Time"));
        // A choice from the list is the user's.
        fps->setCurrentIndex(fps->findText(QStringLiteral("29,976")));
        QCOMPARE(toQString(session().editor.cbFps), QStringLiteral("29,976"));
    }

    // Every control is on the screen and shows its whole caption, in both
    // layouts, on the smallest screens each is meant for, with and without a
    // taskbar taking the bottom of the screen, and with and without a second
    // subtitle beside the document's text. No control lies over another, so
    // each can be clicked, and the grid shows every column it has.
    void everyControlIsVisibleAndWhole_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<Second>("second");
        QTest::addColumn<int>("lines");
        const struct {
            const char* name;
            bool large;
            QSize screen;
            QRect available;
        } screens[] = {
            {"large, 1024x768", true, {1024, 768}, {0, 0, 1024, 768}},
            {"large, 1024x768 with a taskbar", true, {1024, 768}, {0, 0, 1024, 738}},
            {"large, 1280x1024", true, {1280, 1024}, {0, 0, 1280, 1024}},
            {"small, 800x600", false, {800, 600}, {0, 0, 800, 600}},
            {"small, 800x600 with a taskbar", false, {800, 600}, {0, 0, 800, 570}},
        };
        // The three cases are no second subtitle, one read from a file and one opened empty. Both
        // of the last two show the second column and the second text box.
        const std::pair<Second, const char*> seconds[] = {{Second::None, "one text"},
                                                          {Second::Read, "two texts"},
                                                          {Second::Empty, "empty second"}};
        // Every screen is combined with every case, five times three rows, each with 1200 lines.
        // The taskbar rows differ from the others only in the available height, which is 30 pixels
        // less.
        for (const auto& s : screens)
            for (const auto& [second, name] : seconds)
                QTest::addRow("%s, %s", s.name, name)
                    << s.large << s.screen << s.available << second << 1200;
        // Six-digit line numbers widen the number column.
        QTest::newRow("large, 1024x768, two texts, 100000 lines")
            << true << QSize(1024, 768) << QRect(0, 0, 1024, 768) << Second::Read << 100000;
        QTest::newRow("small, 800x600, two texts, 100000 lines")
            << false << QSize(800, 600) << QRect(0, 0, 800, 600) << Second::Read << 100000;
    }

    void everyControlIsVisibleAndWhole() {
        QFETCH(bool, large);
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        QFETCH(Second, second);
        QFETCH(int, lines);
        const bool twoTexts = second != Second::None;
        open(write(QStringLiteral("big.srt"), timed(lines)));
        if (large)
            editor().applyLargeLayout(screen, available);
        else
            editor().applySmallLayout(screen, available);
        // Ctrl+M after the layout, as a user reads a translation beside the text.
        if (second == Second::Read) {
            // The second file has as many lines as the first, so each row of the grid has a second
            // text.
            const QString path = write(QStringLiteral("masik.srt"), timed(lines));
            QVERIFY(editor().openSequence(melox::ui::toFsPath(path), melox::Side::Second).opened);
        } else if (second == Second::Empty) {
            child<QAction>("resmsikfelirat1")->trigger();
        }
        if (twoTexts) {
            QVERIFY(child<QTextEdit>("szoveg2")->isVisible());
            // The second text box takes the place of the time boxes, so the start box must be
            // hidden while it is shown.
            QVERIFY(!child<QLineEdit>("kezdes")->isVisible());
        }
        QVERIFY(editor().width() <= available.width());
        // The height added by the window's title bar and border. It is held at zero or more and
        // added to the editor's height, because both together have to fit the available area.
        const int frame = std::max(editor().frameGeometry().height() - editor().height(), 0);
        QVERIFY2(editor().height() + frame <= available.height(),
                 qPrintable(QString::number(editor().height())));

        // The controls a user sees and clicks, with their places in the window.
        struct Seen {
            QWidget* w;
            QRect at;
        };
        std::vector<Seen> shown;
        QStringList outside, clipped;
        for (QWidget* w : editor().findChildren<QWidget*>()) {
            // Only what can be seen in this window counts: hidden controls, and children that are
            // windows of their own such as menus and dialogs, are passed over.
            if (w->isHidden() || !w->isVisible() || w->window() != &editor() || !w->parentWidget())
                continue;
            if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) ||
                qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
                continue;  // the grid's and the text boxes' own parts
            if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            // A child may not stick out of its parent, where it would be cut off. The entry names
            // the control, its class and its parent, which makes a failure readable even for a
            // control without a name.
            if (!w->parentWidget()->rect().contains(w->geometry()))
                outside << w->objectName() + u'/' + QLatin1String(w->metaObject()->className()) +
                               u'/' + w->parentWidget()->objectName();
            int need = 0;
            int needHeight = 0;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                need = l->text().isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(l->text());
                needHeight = l->text().isEmpty() ? 0 : l->fontMetrics().height();
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                // Push buttons come before the general button case because they are abstract
                // buttons too. They get 4 pixels beyond the caption for their edges, while check
                // boxes and radio buttons use the size hint, which includes the indicator.
                need = b->text().isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(b->text()) + 4;
                needHeight = b->text().isEmpty() ? 0 : b->fontMetrics().height();
            } else if (auto* c = qobject_cast<QAbstractButton*>(w)) {
                need = c->text().isEmpty() ? 0 : c->sizeHint().width();
                needHeight = c->text().isEmpty()
                                 ? 0
                                 : std::max(c->fontMetrics().height(),
                                            c->style()->pixelMetric(QStyle::PM_IndicatorHeight));
            }
            if (need > w->width() || needHeight > w->height()) clipped << w->objectName();
            // Widgets that merely hold others are left out of the overlap check, since their
            // children lie on them by design. Comparing the meta objects matches plain QWidget
            // only, not classes derived from it.
            const bool container = w->metaObject() == &QWidget::staticMetaObject ||
                                   qobject_cast<QMenuBar*>(w) || w->objectName() == "GB12";
            if (!container && !w->objectName().isEmpty())
                shown.push_back({w, QRect(w->mapTo(&editor(), QPoint(0, 0)), w->size())});
        }
        // The names are joined and compared with an empty string, so a failure prints every
        // offending control at once and not just the first.
        QCOMPARE(outside.join(u' '), QString());
        QCOMPARE(clipped.join(u' '), QString());
        // A group holds its controls; anything else lies beside the others.
        QStringList overlapping;
        // Each pair is looked at once, with j starting after i. The rectangles are in the editor's
        // coordinates, so controls with different parents can be compared.
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const Seen& a = shown[i];
                const Seen& b = shown[j];
                if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w)) continue;
                // The letter limit stands in the gap of its check box's caption.
                const QStringList pair{a.w->objectName(), b.w->objectName()};
                if (pair.contains("SEbetu") && pair.contains("Cbtobb")) continue;
                // Two rectangles intersect only if they share at least one pixel, so controls
                // placed edge to edge pass.
                if (a.at.intersects(b.at))
                    overlapping << a.w->objectName() + u'+' + b.w->objectName();
            }
        overlapping.sort();
        QCOMPARE(overlapping.join(u' '), QString());

        // A row longer than a text box stays one line of the box.
        for (const char* name : {"szoveg", "szoveg2"}) {
            auto* box = child<QTextEdit>(name);
            if (!box->isVisible()) continue;
            box->setPlainText(QStringLiteral("Hol voltál egész éjjel? Már aggódtam érted, tudod?"));
            // Lets the box lay out the new text before the lines are counted. One line in the
            // first block means that the sentence was not wrapped, even in the narrow boxes of the
            // small layout.
            QApplication::processEvents();
            QCOMPARE(box->document()->firstBlock().layout()->lineCount(), 1);
        }

        // The number column holds its title and the largest line number.
        auto* racs = child<QTableView>("racs");
        const int column = racs->columnWidth(GridModel::Sorszam);
        // The comparison is strict, so there is at least a pixel to spare around the title and
        // around the largest number. With 100000 lines the number has six digits and decides the
        // width in place of a shorter one.
        QVERIFY(racs->horizontalHeader()->fontMetrics().horizontalAdvance(
                    QStringLiteral("Sorszám")) < column);
        QVERIFY(racs->fontMetrics().horizontalAdvance(QString::number(lines)) < column);
        // Every column fits the grid; the text columns share what is left.
        int columns = 0;
        for (int c = 0; c < GridModel::Szoveg2 + 1; ++c)
            if (!racs->isColumnHidden(c)) columns += racs->columnWidth(c);
        QVERIFY2(columns <= racs->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(columns).arg(racs->viewport()->width())));
        // Fitting the grid is not enough, since a text column squeezed to almost nothing would fit
        // too; each visible text column keeps at least 150 pixels.
        QVERIFY(racs->columnWidth(GridModel::Szoveg) >= 150);
        if (twoTexts)
            QCOMPARE(racs->columnWidth(GridModel::Szoveg2), racs->columnWidth(GridModel::Szoveg));
        // A click in a text cell leaves the line numbers in view.
        for (int c : {int(GridModel::Szoveg), int(GridModel::Szoveg2)}) {
            if (racs->isColumnHidden(c)) continue;
            const QRect cell = racs->visualRect(racs->model()->index(2, c));
            // Making a partly visible cell current could scroll the grid sideways. The click
            // therefore has to select the cell while the horizontal bar stays at 0 and the number
            // column at the left edge.
            QTest::mouseClick(racs->viewport(), Qt::LeftButton, {}, cell.center());
            QCOMPARE(racs->currentIndex().column(), c);
            QCOMPARE(racs->horizontalScrollBar()->value(), 0);
            QCOMPARE(racs->columnViewportPosition(GridModel::Sorszam), 0);
        }
    }

    void jumpAndScrollBar_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("jump");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("bar");
        // The offscreen screen is 800 x 600: the small layout, ten lines fit.
        QTest::newRow("20 lines, 9999") << 20 << "9999" << 20 << true;
        // Eleven lines are one more than fit, so the scroll bar is expected; with ten, in the next
        // row, it is not.
        QTest::newRow("11 lines, 4") << 11 << "4" << 4 << true;
        QTest::newRow("10 lines, 7") << 10 << "7" << 7 << false;
    }

    void jumpAndScrollBar() {
        QFETCH(int, lines);
        QFETCH(QString, jump);
        QFETCH(int, selected);
        QFETCH(bool, bar);
        // The number of lines that fit depends on the layout, so the expected scroll bars hold
        // only if the small one was chosen.
        QVERIFY(!editor().largeLayout());
        open(write(QStringLiteral("j.srt"), numbered(lines)));
        auto* racs = child<QTableView>("racs");
        QCOMPARE(racs->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, bar);
        auto* eugras = child<QLineEdit>("Eugras");
        // The letter and the minus sign are typed after the digits, and the box must hold the
        // digits alone. Without the filter the jump would get a text that is no number.
        QTest::keyClicks(eugras, jump + QStringLiteral("x-"));  // the filter lets digits only
        QCOMPARE(eugras->text(), jump);
        QTest::keyClick(eugras, Qt::Key_Return);
        QCOMPARE(session().doc.position(), static_cast<size_t>(selected));
        QCOMPARE(racs->currentIndex().row(), selected - 1);
        QCOMPARE(child<QLineEdit>("Esorszam")->text(), QString::number(selected));
    }
};

// Supplies main with an application object and runs the private slots. The moc file has to be
// included here because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(FeliratTest)
#include "editor_window_test.moc"
