// "Részletes módosítás" driven as a user drives it: the window opens on the
// current line, options are clicked, the amount and the end line typed, and
// "Módosítás" clicked.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "edit/session.h"
#include "script.h"
#include "support/document_builder.h"
#include "support/message_recorder.h"
#include "ui/detailed_shift.h"
#include "ui/qtext.h"

using melox::ui::toQString;

namespace {

using melox::test::Script;

using melox::testing_support::LineSpec;

// Only these three fields are set, and the other LineSpec fields keep their defaults. The texts
// are taken by value and moved in, so a call can pass literals or temporaries.
LineSpec line(melox::Text start, melox::Text end, melox::Text text) {
    LineSpec l;
    l.start = std::move(start);
    l.end = std::move(end);
    l.text = std::move(text);
    return l;
}

/// The document as it is after a load, with line `current` current.
void build(melox::Session& s, const std::vector<LineSpec>& lines, size_t current) {
    melox::testing_support::DocumentSetup setup;
    setup.current = current;
    melox::testing_support::buildDocument(s.doc, lines, setup);
}

/// Six frame lines, i*10 to i*10+5, line 3 current.
void sixLines(melox::Session& s) {
    std::vector<LineSpec> lines;
    // Counting from 1 makes the text of each line equal to its number: i = 3 gives "30", "35" and
    // the text "3", which the window is later expected to show for the current line.
    for (int i = 1; i <= 6; ++i)
        lines.push_back(line(melox::number(i * 10), melox::number(i * 10 + 5), melox::number(i)));
    build(s, lines, 3);
}

QStringList endValues(const melox::Document& doc) {
    QStringList out;
    for (size_t i = 1; i <= doc.lineCount(); ++i) out << toQString(doc.lineAt(i).end.view());
    return out;
}

QStringList startValues(const melox::Document& doc) {
    QStringList out;
    for (size_t i = 1; i <= doc.lineCount(); ++i) out << toQString(doc.lineAt(i).start.view());
    return out;
}

// Searches the whole tree below the window by object name and type, and gives null when either
// does not match. A control renamed in the window must be renamed here too.
template <class W>
W* child(QDialog* w, const char* name) {
    return w->findChild<W*>(QLatin1String(name));
}

}  // namespace

class ReszletesTest : public QObject {
    Q_OBJECT

  private slots:
    void windowIsBuiltAsPublished();
    void upwardsToALineMovesOnlyTheEnds();
    void failingCheckKeepsTheWindowOpen();
};

// The window is constructed but never shown, and the session gets no lines, so this checks what
// the constructor alone sets up.
void ReszletesTest::windowIsBuiltAsPublished() {
    melox::testing_support::MessageRecorder ui;
    melox::Session s(ui);
    melox::ui::TReszletes window(s);
    QCOMPARE(window.windowTitle(), QStringLiteral("Részletes módosítás"));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"Bmodok", "Módosítás"}, {"Button1", "<<< Vissza"}};
    for (const auto& b : buttons) {
        auto* w = window.findChild<QPushButton*>(QLatin1String(b.name));
        // The name goes into the failure message, since the loop would otherwise not tell which
        // button is absent.
        QVERIFY2(w, b.name);
        QCOMPARE(w->text(), QString::fromUtf8(b.caption));
    }
    const struct {
        const char* name;
        const char* caption;
    } options[] = {{"RB3", "Az összeset"},
                   {"RB4", "Eddig a sorig:"},
                   {"Felfele", "Felfele (pl.10-0)"},
                   {"Lefele", "Lefele(pl.10-100)"}};
    for (const auto& o : options) {
        auto* w = window.findChild<QRadioButton*>(QLatin1String(o.name));
        QVERIFY2(w, o.name);
        QCOMPARE(w->text(), QString::fromUtf8(o.caption));
    }
    auto* cbPMR = window.findChild<QComboBox*>(QStringLiteral("CbPMR"));
    QVERIFY(cbPMR);
    QCOMPARE(cbPMR->currentText(), QStringLiteral("+"));
    QCOMPARE(cbPMR->count(), 2);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Edit2"))->maxLength(), 5);
    // Both boxes start ticked; the clicks in the next test count on this, as each click only
    // toggles.
    QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("cbKezdo"))->isChecked());
    QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("cbBefejezo"))->isChecked());
}

// From line 3 upwards to line 2, end values only, 7 frames: letters typed
// into the end-line box are dropped, Enter in the amount box moves to
// "Módosítás", and the click shifts lines 2 and 3 and closes the window.
void ReszletesTest::upwardsToALineMovesOnlyTheEnds() {
    melox::testing_support::MessageRecorder ui;
    melox::Session s(ui);
    sixLines(s);
    // The script never types an amount, so the 7 of the shift comes from here. It has to be set
    // before the window is constructed.
    s.editor.emodositas = u"7";
    melox::ui::TReszletes window(s);
    QSignalSpy spy(&window, &melox::ui::TReszletes::shifted);
    // Filled while the window is open and compared after exec() returns: a failing QCOMPARE inside
    // the lambda would leave only the lambda, with the window still waiting. The flags start as
    // the opposite of what is expected, so a step that did not run cannot pass.
    struct {
        QString edit4, edit5, edit6, edit2;
        bool lefele = false, rb3 = false, edit2Enabled = true, enterToModok = false;
        bool modokOffWithoutBoxes = false;
    } seen;
    // Set up before exec(), which does not return until the window is closed.
    Script script{[&](QDialog* w) {
        auto* edit2 = child<QLineEdit>(w, "Edit2");
        auto* amount = child<QLineEdit>(w, "Emodositas2");
        auto* modok = child<QPushButton>(w, "Bmodok");
        auto* kezdo = child<QCheckBox>(w, "cbKezdo");
        auto* befejezo = child<QCheckBox>(w, "cbBefejezo");
        seen.edit4 = child<QLineEdit>(w, "Edit4")->text();
        seen.edit5 = child<QLineEdit>(w, "Edit5")->text();
        seen.edit6 = child<QLineEdit>(w, "Edit6")->text();
        seen.lefele = child<QRadioButton>(w, "Lefele")->isChecked();
        seen.rb3 = child<QRadioButton>(w, "RB3")->isChecked();
        seen.edit2Enabled = edit2->isEnabled();

        QTest::mouseClick(child<QRadioButton>(w, "Felfele"), Qt::LeftButton);
        // Edit2 is disabled when the window opens and a disabled box ignores keys, so this option
        // is chosen before typing the end line.
        QTest::mouseClick(child<QRadioButton>(w, "RB4"), Qt::LeftButton);
        QTest::keyClicks(edit2, "x2a");
        seen.edit2 = edit2->text();
        // Three clicks from both boxes ticked: start off, end off, where "Módosítás" must be
        // disabled, then end on again. That leaves only the end values to be shifted.
        QTest::mouseClick(kezdo, Qt::LeftButton);
        QTest::mouseClick(befejezo, Qt::LeftButton);
        seen.modokOffWithoutBoxes = !modok->isEnabled();
        QTest::mouseClick(befejezo, Qt::LeftButton);
        amount->setFocus();
        QTest::keyClick(amount, Qt::Key_Return);
        seen.enterToModok = QApplication::focusWidget() == modok;
        QTest::mouseClick(modok, Qt::LeftButton);
    }};
    const int result = window.exec();
    QVERIFY(script.done());
    QCOMPARE(seen.edit4, QStringLiteral("30"));
    QCOMPARE(seen.edit5, QStringLiteral("35"));
    QCOMPARE(seen.edit6, QStringLiteral("3"));
    QVERIFY(seen.lefele);
    QVERIFY(seen.rb3);
    QVERIFY(!seen.edit2Enabled);
    QCOMPARE(seen.edit2, QStringLiteral("2"));
    QVERIFY(seen.modokOffWithoutBoxes);
    QVERIFY(seen.enterToModok);

    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);  // a frame document keeps the editor's focus
    QCOMPARE(startValues(s.doc), QStringList({"10", "20", "30", "40", "50", "60"}));
    QCOMPARE(endValues(s.doc), QStringList({"15", "32", "42", "45", "55", "65"}));
    QCOMPARE(s.doc.position(), size_t{3});
    QVERIFY(s.doc.modified());
    QVERIFY(ui.messages.empty());
}

// Downwards to the current line is refused: the message is shown, nothing
// changes, the amount box gets the focus and the window stays until
// "<<< Vissza". A time amount the editor left short is shown as zero.
void ReszletesTest::failingCheckKeepsTheWindowOpen() {
    melox::testing_support::MessageRecorder ui;
    melox::Session s(ui);
    s.editor.applyMode(melox::DocumentMode::Time);
    build(
        s,
        {line(u"00:00:01,000", u"00:00:02,000", u"a"), line(u"00:00:03,000", u"00:00:04,000", u"b"),
         line(u"00:00:05,000", u"00:00:06,000", u"c")},
        2);
    // The milliseconds are absent. The box is expected to open with 00:00:00,000 and not
    // 00:00:05,000, so a short amount is replaced, not padded.
    s.editor.emodositas = u"00:00:05";
    melox::ui::TReszletes window(s);
    QSignalSpy spy(&window, &melox::ui::TReszletes::shifted);
    struct {
        QString opened;
        bool stillOpen = false, amountFocused = false;
    } seen;
    Script script{[&](QDialog* w) {
        auto* amount = child<QLineEdit>(w, "Emodositas2");
        seen.opened = amount->text();
        // With the old amount selected, the typed one replaces it instead of being inserted into
        // it.
        amount->selectAll();
        QTest::keyClicks(amount, "00:00:01,000");
        QTest::mouseClick(child<QRadioButton>(w, "RB4"), Qt::LeftButton);
        QTest::keyClicks(child<QLineEdit>(w, "Edit2"), "2");
        QTest::mouseClick(child<QPushButton>(w, "Bmodok"), Qt::LeftButton);
        // Read between the two clicks, because "<<< Vissza" closes the window and moves the focus
        // away.
        seen.stillOpen = w->isVisible();
        seen.amountFocused = QApplication::focusWidget() == amount;
        QTest::mouseClick(child<QPushButton>(w, "Button1"), Qt::LeftButton);
    }};
    const int result = window.exec();
    QVERIFY(script.done());
    QCOMPARE(seen.opened, QStringLiteral("00:00:00,000"));
    QVERIFY(seen.stillOpen);
    QVERIFY(seen.amountFocused);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(ui.messages.size(), size_t{1});
    QCOMPARE(toQString(ui.messages[0].message.line1),
             QStringLiteral("Kérem nagyobb számot üssön be a darabhoz!"));
    QCOMPARE(startValues(s.doc), QStringList({"00:00:01,000", "00:00:03,000", "00:00:05,000"}));
    // Only the start values are compared one by one; the change count and the modified flag cover
    // the rest of the document.
    QCOMPARE(s.doc.changeCount(), size_t{0});
    QVERIFY(!s.doc.modified());
}

// Supplies main() with a QApplication, which widgets need. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ReszletesTest)
#include "detailed_shift_test.moc"
