// Keys typed into the boxes that hold start values, end values, amounts and
// line numbers, as the window system delivers them: each window must hand
// them to the boxes' rules and let through what the rules let through.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "edit/session.h"
#include "editor_fixture.h"
#include "translate/workspace.h"
#include "ui/app.h"
#include "ui/detailed_shift.h"
#include "ui/editor/editor_window.h"
#include "ui/grid_model.h"
#include "ui/translation_workspace.h"

using melox::WorkSide;
using melox::ui::EntryMode;
using melox::ui::GridModel;

namespace {

const QByteArray kSrt =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nKet\r\n";
const QByteArray kSub = "{25}{40}Egy\r\n{50}{60}Ket\r\n";

/// Types `keys` into `box`: "⌫" Backspace, "⌦" Delete, "⇤" Home, "↹" Tab,
/// any other character typed. Delete and Tab carry the control codes X11 gives them.
void type(QWidget* box, const QString& keys) {
    // Each character becomes one press and release sent straight to the box, even after a Tab that
    // may have moved the focus. The order of the string is the order of the keys.
    for (const QChar k : keys) {
        // The four marks have to be caught before the last branch, since toLatin1() gives 0 for a
        // character outside Latin-1. A further special key needs its own branch. sendKeyEvent is
        // used where the text of the event must be given along with the key.
        if (k == u'⌫')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (k == u'⌦')
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7f)), {});
        else if (k == u'⇤')
            QTest::keyClick(box, Qt::Key_Home);
        else if (k == u'↹')
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Tab, QStringLiteral("\t"), {});
        else
            QTest::keyClick(box, k.toLatin1());
    }
}

// Qt Test fills columns in the order they were added, so the values of a row must follow this
// order. editorBoxes_data puts one column before these and one after them.
void addColumns() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");  // the box before the keys
    // Counted in characters from the left: 0 is before the first one, and 12 is the end of
    // "00:00:01,500".
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
}

}  // namespace

// All three tests go through typeInto with a row from their table; they differ in how they bring a
// window to the point where its box takes keys. Qt Test calls init and cleanup around each row, so
// a row starts with an editor of its own and may not count on what an earlier row opened or typed.
class ValueBoxesTest : public melox::test::EditorFixture {
    Q_OBJECT

  private:
    /// Puts `text` into `box` with the caret at `caret`, types `keys`, and
    /// gives back what the box holds.
    static QString typeInto(QLineEdit* box, const QString& text, int caret, const QString& keys) {
        // The focus comes first, so that whatever a box does on receiving it cannot overwrite the
        // text of the row.
        box->setFocus();
        box->setText(text);
        // setText leaves the cursor at the end, so the caret has to be placed after it.
        box->setCursorPosition(caret);
        type(box, keys);
        return box->text();
    }

  private slots:
    void init() { startEditor(); }
    void cleanup() {
        // Only workspaceLineBoxes shows this window. Hiding it here rather than there also covers
        // a row that failed halfway, because a failed check returns from the test at once.
        if (app_->forditas()->isVisible()) app_->forditas()->hide();
        stopEditor();
    }

    // Qt Test pairs a slot with its table by the name plus "_data"; rename both together.
    void editorBoxes_data();
    void editorBoxes();
    void detailedShiftBoxes_data();
    void detailedShiftBoxes();
    void workspaceLineBoxes_data();
    void workspaceLineBoxes();
};

void ValueBoxesTest::editorBoxes_data() {
    // Goes first, so each row begins with the format: it names the extension and picks the
    // contents of the file.
    QTest::addColumn<QString>("file");
    addColumns();
    QTest::addColumn<int>("bertek");  // "Értékek beállítása" enabled afterwards; -1: not asked
    // Line 1: 00:00:01,000 to 00:00:02,000, or 25 to 40.
    QTest::newRow("amount: Delete takes a digit") << "srt"
                                                  << "Emodositas"
                                                  << "00:00:00,000" << 4 << "⌦"
                                                  << "00:0:00,000" << -1;
    // Caret 2 stands right before the first colon, and the key must change nothing.
    QTest::newRow("amount: Delete before each separator") << "srt"
                                                          << "Emodositas"
                                                          << "00:00:00,000" << 2 << "⌦"
                                                          << "00:00:00,000" << -1;
    // Caret 6 stands right after the second colon, at index 5, which must survive.
    QTest::newRow("amount: Backspace after a separator") << "srt"
                                                         << "Emodositas"
                                                         << "00:00:00,000" << 6 << "⌫"
                                                         << "00:00:00,000" << -1;
    // The two Backspaces leave "00:00:01,5", the x is dropped, and the comma is accepted even
    // though there is one already.
    QTest::newRow("amount: letters and Backspace") << "srt"
                                                   << "Emodositas"
                                                   << "00:00:01,500" << 12 << "⌫⌫x,"
                                                   << "00:00:01,5," << -1;
    QTest::newRow("amount: Delete in frames") << "sub"
                                              << "Emodositas"
                                              << "1234" << 0 << "⌦⌦5"
                                              << "534" << -1;
    QTest::newRow("start: Delete takes a digit") << "srt"
                                                 << "kezdes"
                                                 << "00:00:01,000" << 7 << "⌦"
                                                 << "00:00:0,000" << 1;
    // A refused Delete must also leave the button disabled; the row above, where a digit goes,
    // expects it enabled.
    QTest::newRow("start: Delete before a separator") << "srt"
                                                      << "kezdes"
                                                      << "00:00:01,000" << 5 << "⌦"
                                                      << "00:00:01,000" << 0;
    // The text differs from the stored start of 00:00:01,000 on purpose: a refused Backspace must
    // not bring the stored value back, as a letter does in the next row.
    QTest::newRow("start: Backspace after a separator keeps the typing")
        << "srt"
        << "kezdes"
        << "00:00:05,500" << 9 << "⌫"
        << "00:00:05,500" << 0;
    QTest::newRow("start: a letter puts the stored start back") << "srt"
                                                                << "kezdes"
                                                                << "00:00:05,500" << 12 << "x"
                                                                << "00:00:01,000" << 0;
    // Tab arrives with a text that is no digit. Were it handled like the x above, the box would
    // show 00:00:01,000 again.
    QTest::newRow("start: Tab is no refused key") << "srt"
                                                  << "kezdes"
                                                  << "00:00:05" << 8 << "↹"
                                                  << "00:00:05" << 0;
    // Delete at caret 2 makes "25", then Home and Delete make "5".
    QTest::newRow("start: Delete in frames") << "sub"
                                             << "kezdes"
                                             << "250" << 2 << "⌦⇤⌦"
                                             << "5" << 1;
    QTest::newRow("end: Delete takes a digit") << "srt"
                                               << "befejezes"
                                               << "00:00:02,000" << 0 << "⌦"
                                               << "0:00:02,000" << 1;
    // The text stays as it was, yet the button is expected enabled; the start box expects the
    // opposite for the same key.
    QTest::newRow("end: Backspace after a separator") << "srt"
                                                      << "befejezes"
                                                      << "00:00:02,000" << 6 << "⌫"
                                                      << "00:00:02,000" << 1;
    // Here a letter leaves the typing alone, where the start box goes back to its stored value.
    QTest::newRow("end: a letter is dropped") << "srt"
                                              << "befejezes"
                                              << "00:00:02" << 8 << "x"
                                              << "00:00:02" << 0;
    QTest::newRow("end: Delete in frames") << "sub"
                                           << "befejezes"
                                           << "40" << 0 << "⌦"
                                           << "0" << 1;
    // Delete gives "23", x and the minus sign are dropped, and 9 lands in front.
    QTest::newRow("jump: digits and Delete") << "srt"
                                             << "Eugras"
                                             << "123" << 0 << "⌦x-9"
                                             << "923" << -1;
    QTest::newRow("CD start: Delete and the plain filter") << "srt"
                                                           << "E4kezdouj"
                                                           << "00:00:00,000" << 0 << "⌦⌦1a"
                                                           << "1:00:00,000" << -1;
    // This box does not protect its separators: the comma goes, unlike in the amount, start and
    // end boxes.
    QTest::newRow("CD start: Backspace after a separator") << "srt"
                                                           << "E4kezdouj"
                                                           << "00:00:01,000" << 9 << "⌫"
                                                           << "00:00:01000" << -1;
    QTest::newRow("CD start: frames") << "sub"
                                      << "E4kezdouj"
                                      << "10" << 0 << "⌦:7"
                                      << "70" << -1;
}

void ValueBoxesTest::editorBoxes() {
    QFETCH(QString, file);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, bertek);
    open(write(QStringLiteral("k.") + file, file == u"srt" ? kSrt : kSub));
    if (box == u"E4kezdouj") {
        // The box takes keys once a split line is picked.
        QTest::mouseClick(child<QRadioButton>("RB12"), Qt::LeftButton);
        auto* racs = child<QTableView>("racs");
        racs->setCurrentIndex(racs->model()->index(1, GridModel::Szoveg));
    }
    // The temporary byte array lives until the end of the whole expression, so the pointer is good
    // for the lookup.
    auto* e = child<QLineEdit>(box.toLatin1().constData());
    // A disabled widget ignores keys, and a row that expects an unchanged text would then pass for
    // the wrong reason.
    QVERIFY(e && e->isEnabled() && e->isVisible());
    QCOMPARE(typeInto(e, text, caret, keys), after);
    if (bertek >= 0) QCOMPARE(child<QAbstractButton>("Bertek")->isEnabled(), bertek == 1);
}

void ValueBoxesTest::detailedShiftBoxes_data() {
    addColumns();
    // "123" becomes "23", the a is dropped, 4 makes "423", and Backspace takes the 4 away again.
    QTest::newRow("end line: digits, Delete, Backspace") << "Edit2"
                                                         << "123" << 0 << "⌦a4⌫"
                                                         << "23";
    // Only the 5 still fits; 6 and 7 are refused.
    QTest::newRow("end line: at most five digits") << "Edit2"
                                                   << "1234" << 4 << "567"
                                                   << "12345";
    // Backspace removes the comma, x is let in before "000", and Delete takes the first of those
    // zeros.
    QTest::newRow("amount: no filter") << "Emodositas2"
                                       << "00:00:01,000" << 9 << "⌫x⌦"
                                       << "00:00:01x00";
}

void ValueBoxesTest::detailedShiftBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    // A window of its own on the fixture's session, gone at the end of the row.
    melox::ui::TReszletes window(session());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* e = window.findChild<QLineEdit*>(box);
    QVERIFY(e);
    e->setEnabled(true);  // "Eddig a sorig:" chosen
    QCOMPARE(typeInto(e, text, caret, keys), after);
}

void ValueBoxesTest::workspaceLineBoxes_data() {
    addColumns();
    // The source is a SubRip file (times), the translation a MicroDVD one (frames).
    QTest::newRow("source start: plain time filter, Delete") << "Edit0"
                                                             << "00:00:01,000" << 12 << "⌫⌫a5⌦⇤⌦"
                                                             << "0:00:01,05";
    QTest::newRow("source end: Backspace after a separator") << "Edit1"
                                                             << "00:00:02,000" << 9 << "⌫"
                                                             << "00:00:02000";
    // Backspace leaves "1", the colon is dropped, 7 makes "17", Delete at the end does nothing,
    // and Home with Delete leaves "7".
    QTest::newRow("translated start: frame filter") << "Edit4"
                                                    << "10" << 2 << "⌫:7⌦⇤⌦"
                                                    << "7";
    QTest::newRow("translated end: frame filter") << "Edit5"
                                                  << "20" << 0 << "x⌦3"
                                                  << "30";
    QTest::newRow("source text: no filter") << "Edit2"
                                            << "ab" << 2 << "x:⇤⌦"
                                            << "bx:";
}

void ValueBoxesTest::workspaceLineBoxes() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    const QString source = write(QStringLiteral("forras.srt"), kSrt);
    const QString translation = write(QStringLiteral("cel.sub"), kSub);
    melox::ui::TForditas& window = *app_->forditas();
    window.enter();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    melox::ProjectChooser chooser(session().box);
    // Both sides must be chosen before load, and tablesReplaced comes after it, so that the window
    // hears of the new contents before its boxes are checked and typed into.
    QVERIFY(chooser.chosen(WorkSide::Source, melox::ui::toFsPath(source)));
    QVERIFY(chooser.chosen(WorkSide::Translation, melox::ui::toFsPath(translation)));
    QVERIFY(chooser.load(window.workspace()));
    window.tablesReplaced();
    auto* e = window.findChild<QLineEdit*>(box);
    QVERIFY(e && e->isEnabled() && e->isVisible());
    QCOMPARE(typeInto(e, text, caret, keys), after);
}

QTEST_MAIN(ValueBoxesTest)
#include "value_boxes_test.moc"
