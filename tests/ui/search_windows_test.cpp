// "Részletes keresés" and "Keresés és csere" driven from the editor as a user
// drives them: opened by their shortcuts, terms typed into their boxes, the
// reports and the change list answered by a script while they wait, and the
// editor showing the line each search leaves.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "edit/search.h"
#include "edit/session.h"
#include "editor_fixture.h"
#include "script.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/qtext.h"

using melox::Field;
using melox::ui::EntryMode;
using melox::ui::GridModel;
using melox::ui::toQString;

namespace {

using Script = melox::test::EditorScript;
using melox::test::note;
using melox::test::Shown;

/// Notes the toolkit's plain notice and closes it; `also` runs while it waits.
Script::Step notice(QString& into, const std::function<void()>& also = {}) {
    return [&into, also](QDialog* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) into = box->text();
        if (also) also();
        w->accept();
    };
}

template <class W>
W* in(QWidget* window, const char* name) {
    return window->findChild<W*>(QLatin1String(name));
}

// Windows-1250: ó F3, á E1, ö F6, é E9.
const QByteArray kHorses =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nl\xF3g a k\xF6t\xE9l\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nA l\xF3.\r\n\r\n"
    "4\r\n00:00:07,000 --> 00:00:08,000\r\n\xE1l\xF3\r\nember\r\n\r\n"
    "5\r\n00:00:09,000 --> 00:00:10,000\r\nNagy l\xF3\r\n\r\n";

const QByteArray kFruit =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nalma fa\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nApple apple\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\negy alma\r\n\r\n"
    "4\r\n00:00:07,000 --> 00:00:08,000\r\nalma alma\r\n\r\n";

}  // namespace

class SearchWindowsTest : public melox::test::EditorFixture {
    Q_OBJECT

  private:
    QString text(size_t line) { return toQString(session().doc.readAt(line, Field::Words)); }

    /// The editor's current-line fields show line `line`.
    void showsLine(size_t line) {
        QCOMPARE(session().doc.position(), line);
        QCOMPARE(child<QLineEdit>("Esorszam")->text(), QString::number(line));
        QCOMPARE(child<QTextEdit>("szoveg")->toPlainText().replace(u'\n', u'|'), text(line));
        QCOMPARE(child<QTableView>("racs")->currentIndex().row(), int(line) - 1);
    }

    /// Types `keys` over what the box holds, letters beyond ASCII too.
    /// Clicks `button` of the search and replace window and answers the
    /// windows it opens over it with `steps`.
    bool over(QPushButton* button, std::initializer_list<Script::Step> steps) {
        melox::test::Script inner(steps, QStringLiteral("TKeresesCsere"));
        QTest::mouseClick(button, Qt::LeftButton);
        return inner.done();
    }

    void typeInto(QLineEdit* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        for (QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

  private slots:
    void init() { startEditor(); }
    void cleanup() { stopEditor(); }

    void detailedSearch();
    void searchAndReplace();
};

void SearchWindowsTest::detailedSearch() {
    open(write(QStringLiteral("lovak.srt"), kHorses));
    auto* ekereses = child<QLineEdit>("Ekereses");
    ekereses->setText(QStringLiteral("ló"));
    QTest::keyClick(child<QTableView>("racs"), Qt::Key_R, Qt::ControlModifier);

    auto* w = editor().findChild<QDialog*>(QStringLiteral("TReszletesK"));
    QVERIFY(w);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), QStringLiteral("Részletes keresés"));
    auto* erkereses = in<QLineEdit>(w, "ERkereses");
    auto* cbteljes = in<QCheckBox>(w, "cbteljes");
    auto* cbvissza = in<QCheckBox>(w, "cbvissza");
    auto* cbkisnagy = in<QCheckBox>(w, "cbkisnagy");
    auto* cbsortores2 = in<QCheckBox>(w, "CBsortores2");
    QVERIFY(erkereses && cbteljes && cbvissza && cbkisnagy && cbsortores2);
    QCOMPARE(erkereses->text(), QStringLiteral("ló"));
    QCOMPARE(QApplication::focusWidget(), erkereses);

    // Run in order, each from the line the one before left; Enter searches
    // in whichever control has the focus, and each option is told apart by
    // a case that only it decides.
    struct Step {
        const char* term;  // null: the term stays
        bool word, back, matchCase, breaks;
        QCheckBox* enterIn;
        size_t line;  // the line current afterwards
        bool miss;
    };
    const Step steps[] = {
        {nullptr, true, false, false, false, nullptr, 3, false},   // not "lóg"
        {nullptr, true, false, false, false, cbteljes, 5, false},  // "ló" at the text's end
        {nullptr, true, false, false, false, cbvissza, 5, true},   // nothing after the last
        {nullptr, true, true, false, false, cbkisnagy, 3, false},  // not "áló"
        {nullptr, true, true, false, false, nullptr, 3, true},
        {nullptr, false, true, false, false, cbsortores2, 2, false},
        {"NAGY", false, false, true, false, nullptr, 2, true},
        {"NAGY", false, false, false, false, nullptr, 5, false},
        {"Egy", false, true, true, false, nullptr, 1, false},  // the first line, backwards
        {"ó ember", false, false, false, false, nullptr, 1, true},
        {nullptr, false, false, false, true, cbteljes, 4, false},  // the term kept
    };
    auto* racs = child<QTableView>("racs");
    for (const Step& st : steps) {
        const QByteArray where = "step to line " + QByteArray::number(qulonglong(st.line));
        // The window over the grid's rows, as a centred window stands over a
        // large grid: the line it finds is not left under it.
        w->move(racs->viewport()->mapToGlobal(QPoint(0, 0)));
        if (st.term) typeInto(erkereses, QString::fromUtf8(st.term));
        cbteljes->setChecked(st.word);
        cbvissza->setChecked(st.back);
        cbkisnagy->setChecked(st.matchCase);
        cbsortores2->setChecked(st.breaks);
        Shown report;
        Script script{note(report)};
        QTest::keyClick(st.enterIn ? static_cast<QWidget*>(st.enterIn) : erkereses, Qt::Key_Return);
        QVERIFY2(st.miss ? script.done() : script.seen.isEmpty(), where.constData());
        if (st.miss) {
            QCOMPARE(report.title, QStringLiteral("Információ"));
            QCOMPARE(report.line1, QStringLiteral("Nincs (több) ilyen: "));
            QCOMPARE(report.line2, erkereses->text());
            // The window manager hands the window back after the report.
            w->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), w);
        }
        showsLine(st.line);
        QVERIFY2(w->isVisible(), where.constData());
        if (!st.miss) {
            const QRect cell = racs->visualRect(racs->currentIndex());
            const QRect row(racs->viewport()->mapToGlobal(QPoint(0, cell.top())),
                            QSize(racs->viewport()->width(), cell.height()));
            QVERIFY2(!w->frameGeometry().intersects(row), where.constData());
        }
    }
    // A report of the window's own search leaves the term the user typed.
    QCOMPARE(erkereses->text(), QStringLiteral("ó ember"));

    // Escape closes from any control; the button opens it again with the
    // quick-search term of the moment.
    QTest::keyClick(cbkisnagy, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    showsLine(4);
    editor().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &editor());
    ekereses->setText(QStringLiteral("Nagy"));
    QTest::mouseClick(child<QPushButton>("BKreszletes"), Qt::LeftButton);
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(erkereses->text(), QStringLiteral("Nagy"));
    QCOMPARE(QApplication::focusWidget(), erkereses);

    // Coming back after the quick-search term changed takes the new one over.
    editor().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &editor());
    ekereses->setText(QStringLiteral("Egy"));
    w->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w);
    QCOMPARE(erkereses->text(), QStringLiteral("Egy"));
    QTest::mouseClick(in<QPushButton>(w, "Button1"), Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void SearchWindowsTest::searchAndReplace() {
    open(write(QStringLiteral("gyumolcs.srt"), kFruit));
    auto* bosszesEditor = child<QPushButton>("BOsszes");
    auto* bmentes = child<QPushButton>("Bmentes");
    QCOMPARE(child<QLabel>("Lbetu")->text(), QStringLiteral("(0)"));
    QVERIFY(bosszesEditor->isEnabled());
    QVERIFY(!bmentes->isEnabled());

    Shown miss;
    QString countReport;
    bool oOffDuringReplace = false;
    QString textDuringReport;
    bool listaDuringReport = false;
    QString listCaption;
    QStringList listRows;
    Script script{
        [&](QDialog* w) {
            auto* emitBox = in<QLineEdit>(w, "Emit");
            auto* emire = in<QLineEdit>(w, "Emire");
            auto* bkskereses = in<QPushButton>(w, "Bkskereses");
            auto* bcsere = in<QPushButton>(w, "Bcsere");
            auto* bosszes = in<QPushButton>(w, "Bosszes");
            auto* blistaa = in<QPushButton>(w, "Blistaa");
            auto* cbknb = in<QCheckBox>(w, "CBknb");
            auto* cbelsok = in<QCheckBox>(w, "CBelsok");
            if (!(emitBox && emire && bkskereses && bcsere && bosszes && blistaa && cbknb &&
                  cbelsok))
                return w->done(QDialog::Rejected);
            QVERIFY(!bcsere->isEnabled());
            QVERIFY(!blistaa->isEnabled());
            QCOMPARE(QApplication::focusWidget(), emitBox);

            // Enter walks Emit -> Emire -> "Keresés".
            QTest::keyClicks(emitBox, QStringLiteral("apple"));
            QTest::keyClick(emitBox, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), emire);
            QTest::keyClicks(emire, QStringLiteral("pear pear pear pear pear pear pear"));
            QTest::keyClick(emire, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), bkskereses);

            // Case-sensitive: the second word of "Apple apple" is the one replaced.
            cbknb->setChecked(true);
            QTest::mouseClick(bkskereses, Qt::LeftButton);
            showsLine(2);
            QVERIFY(bcsere->isEnabled());
            QTest::mouseClick(bcsere, Qt::LeftButton);
            QCOMPARE(text(2), QStringLiteral("Apple pear pear pear pear pear pear pear"));
            showsLine(2);
            QVERIFY(bmentes->isEnabled());
            QCOMPARE(child<QLabel>("Lbetu")->text(), QStringLiteral("(1)"));  // now over 37

            // No more: the report, "Csere" off, the line stays.
            QVERIFY(over(bkskereses, {note(miss)}));
            QVERIFY(!bcsere->isEnabled());
            showsLine(2);

            QTest::mouseClick(in<QPushButton>(w, "Button2"), Qt::LeftButton);
            showsLine(1);
            // Only a line that starts with the term: "egy alma" is passed over.
            typeInto(emitBox, QStringLiteral("alma"));
            cbelsok->setChecked(true);
            QTest::mouseClick(bkskereses, Qt::LeftButton);
            showsLine(4);

            typeInto(emire, QStringLiteral("szilva"));
            QVERIFY(over(bosszes, {notice(countReport, [&] {
                             oOffDuringReplace = !bosszesEditor->isEnabled();
                             textDuringReport = child<QTextEdit>("szoveg")->toPlainText();
                             listaDuringReport = blistaa->isEnabled();
                         })}));
            showsLine(4);
            QVERIFY(blistaa->isEnabled());
            QVERIFY(bosszesEditor->isEnabled());
            QVERIFY(over(blistaa, {[&](QDialog* list) {
                             listCaption = list->windowTitle();
                             if (auto* rows = in<QListWidget>(list, "LBhiba"))
                                 for (int i = 0; i < rows->count(); ++i)
                                     listRows << rows->item(i)->text();
                             list->done(QDialog::Accepted);
                         }}));
            QTest::mouseClick(in<QPushButton>(w, "Button4"), Qt::LeftButton);
        },
    };
    QTest::keyClick(child<QTableView>("racs"), Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(script.done());
    QCOMPARE(miss.line1, QStringLiteral("Nincs (több) ilyen: "));
    QCOMPARE(miss.line2, QStringLiteral("apple"));
    QCOMPARE(countReport, QStringLiteral("Ennyit találtam és cseréltem le: 4\nA lista gomb alatt "
                                         "megnézheti, hogy mi változott meg!"));
    QVERIFY(oOffDuringReplace);
    // The report is read with the result in view.
    QCOMPARE(textDuringReport, QStringLiteral("szilva szilva"));
    QVERIFY(listaDuringReport);
    QCOMPARE(listCaption, toQString(melox::kReplaceListCaption));
    QCOMPARE(listRows.size(), 16);
    QCOMPARE(listRows.mid(0, 4),
             QStringList({QString(), QStringLiteral("Melyik sorban volt: 1"),
                          QStringLiteral("Miből: alma fa"), QStringLiteral("Mire  : szilva fa")}));
    QCOMPARE(listRows.mid(12, 4), QStringList({QString(), QStringLiteral("Melyik sorban volt: 4"),
                                               QStringLiteral("Miből: szilva alma"),
                                               QStringLiteral("Mire  : szilva szilva")}));
    QCOMPARE(text(1), QStringLiteral("szilva fa"));
    QCOMPARE(text(3), QStringLiteral("egy szilva"));
    QCOMPARE(text(4), QStringLiteral("szilva szilva"));
    QCOMPARE(editor().gridModel().index(3, GridModel::Szoveg).data().toString(), text(4));
    QVERIFY(bmentes->isEnabled());

    // Each replacement is one step of the undo.
    editor().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &editor());
    QTest::keyClick(child<QTableView>("racs"), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(text(4), QStringLiteral("szilva alma"));
    QCOMPARE(editor().gridModel().index(3, GridModel::Szoveg).data().toString(), text(4));

    // Opened again: empty boxes, "Csere" and "Lista" off, whatever came before.
    QString state;
    Script again{[&](QDialog* w) {
        state = in<QLineEdit>(w, "Emit")->text() + u'/' + in<QLineEdit>(w, "Emire")->text() + u'/' +
                QString::number(in<QPushButton>(w, "Bcsere")->isEnabled()) +
                QString::number(in<QPushButton>(w, "Blistaa")->isEnabled());
        QTest::mouseClick(in<QPushButton>(w, "Button4"), Qt::LeftButton);
    }};
    child<QAction>("Keresesescsere1")->trigger();
    QVERIFY(again.done());
    QCOMPARE(state, QStringLiteral("//00"));
}

QTEST_MAIN(SearchWindowsTest)
#include "search_windows_test.moc"
