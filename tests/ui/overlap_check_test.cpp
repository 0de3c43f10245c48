// "Felirat átfedésének vizsgálata": the keys in any control, a repair run with
// its report, the statistics and the list, and a frame-based document that
// the window leaves alone.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "edit/session.h"
#include "script.h"
#include "support/document_builder.h"
#include "timing/overlap.h"
#include "ui/overlap_check.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

using melox::Text;
using melox::ui::toQString;

namespace {

using melox::test::Script;

template <class W>
W* child(QWidget& w, const char* name) {
    return w.findChild<W*>(QLatin1String(name));
}

// Any dialog other than a message box gives an empty text, which then fails the comparison with
// the expected report.
QString noticeText(QDialog* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    return box ? box->text() : QString();
}

// Lines count from 1. The view does not own its characters, so use it at once and do not keep it
// across a change to the document.
std::u16string_view start(const melox::Session& s, size_t line) {
    return s.doc.lineAt(line).start.view();
}

std::u16string_view end(const melox::Session& s, size_t line) {
    return s.doc.lineAt(line).end.view();
}

}  // namespace

class AtfedesTest : public QObject {
    Q_OBJECT

  private slots:
    void keysRunStatisticsAndList();
    void aFrameDocumentIsLeftAlone();
};

void AtfedesTest::keysRunStatisticsAndList() {
    melox::ui::QtInteraction ui;
    melox::Session s(ui);
    s.editor.applyMode(melox::DocumentMode::Time);
    melox::testing_support::buildDocument(s.doc, {{u"00:00:01,000", u"00:00:03,000", u"a"},
                                                  {u"00:00:02,500", u"00:00:04,000", u"b"},
                                                  {u"00:00:10,000", u"00:00:10,200", u"c"},
                                                  {u"00:00:11,000", u"00:00:12,000", u"d"},
                                                  {u"00:00:13,000", u"00:00:13,300", u"e"}});
    s.doc.setPosition(4);
    // The editor stands behind the window, as it does in the program.
    QDialog editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    melox::ui::TAtfedes window(s, ui);
    // The spy has to be connected before the run, since it counts only signals sent after that.
    QSignalSpy checked(&window, &melox::ui::TAtfedes::checked);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The window is shown with show() and is not modal, so the test goes on beside it and drives
    // its controls directly. The scripts below are needed only for the dialogs it opens.
    QVERIFY(!window.isModal());

    auto* rbCsak = child<QRadioButton>(window, "RbCsak");
    auto* rbv = child<QRadioButton>(window, "RBV");
    auto* binditas = child<QPushButton>(window, "Binditas");
    auto* blista = child<QPushButton>(window, "Blista");
    auto* stat = child<QPushButton>(window, "Stat");
    auto* cbHiba = child<QCheckBox>(window, "CBhiba");
    auto* cbStat = child<QCheckBox>(window, "CBstat");
    auto* cb5 = child<QCheckBox>(window, "CB5");
    auto* gauge = child<QProgressBar>(window, "FszazalekAF");
    QVERIFY(rbCsak && rbv && binditas && blista && stat && cbHiba && cbStat && cb5 && gauge);
    QVERIFY(rbCsak->isChecked());
    QVERIFY(cbStat->isChecked());
    // Neither button has anything to show before the first run.
    QVERIFY(!blista->isEnabled());
    QVERIFY(!stat->isEnabled());
    QVERIFY(gauge->isHidden());
    QCOMPARE(window.focusWidget(), binditas);

    // The keys work whichever control has them.
    struct KeyCase {
        Qt::Key key;
        QWidget* in;
        bool repair;
        bool half;
    };
    // F1 only checks, F2 repairs with the half-second option, and F3 repairs without it. The order
    // matters: each case changes what the one before it set, and the last leaves repair and
    // half-second on for the run below.
    for (const KeyCase& k :
         {KeyCase{Qt::Key_F2, cbStat, true, true}, KeyCase{Qt::Key_F1, binditas, false, false},
          KeyCase{Qt::Key_F3, rbCsak, true, false}, KeyCase{Qt::Key_F2, cbHiba, true, true}}) {
        QTest::keyClick(k.in, k.key);
        QCOMPARE(rbv->isChecked(), k.repair);
        QCOMPARE(rbCsak->isChecked(), !k.repair);
        QCOMPARE(cb5->isChecked(), k.half);
        QVERIFY(cbStat->isChecked());
    }

    QString report;
    // The script must be in place before the click that brings up the report.
    Script run{[&](QDialog* w) {
        report = noticeText(w);
        w->accept();
    }};
    QTest::mouseClick(binditas, Qt::LeftButton);
    QVERIFY(run.done());
    QCOMPARE(report, QStringLiteral("Ennyi átfedést javítottam ki: 1\nEbből ennyi 0,5mp-es "
                                    "változtatás: 1\nTovábbi információt a \"Lista\" gomb alatt "
                                    "találsz!"));
    QCOMPARE(checked.count(), 1);
    // The overlapping start moves to 1 ms after the previous end: 3.000 gives 3.001.
    QCOMPARE(start(s, 2), std::u16string_view(u"00:00:03,001"));
    QCOMPARE(end(s, 3), std::u16string_view(u"00:00:10,500"));
    QCOMPARE(end(s, 5), std::u16string_view(u"00:00:13,300"));  // the last line stays short
    QCOMPARE(s.doc.position(), size_t(1));
    QCOMPARE(s.doc.changeCount(), size_t(2));
    QVERIFY(s.doc.modified());
    QVERIFY(blista->isEnabled());
    QVERIFY(stat->isEnabled());
    QCOMPARE(window.focusWidget(), blista);
    QVERIFY(gauge->isHidden());
    QVERIFY(window.isVisible());
    // The report gave the activation back to the window, not to the editor.
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    QString statistics;
    Script statScript{[&](QDialog* w) {
        statistics = noticeText(w);
        w->accept();
    }};
    QTest::mouseClick(stat, Qt::LeftButton);
    QVERIFY(statScript.done());
    QCOMPARE(statistics, QStringLiteral("0 mp alatt: 0\n0 - 0.249 mp: 0\n0.250 - 0.499 mp: 1"));

    QString caption;
    int rows = -1;
    bool labelsHidden = false;
    Script listScript{[&](QDialog* w) {
        caption = w->windowTitle();
        if (auto* list = w->findChild<QListWidget*>("LBhiba")) rows = list->count();
        labelsHidden = w->findChild<QLabel*>("Label1")->isHidden() &&
                       w->findChild<QLabel*>("Label2")->isHidden();
        if (auto* b = w->findChild<QPushButton*>("Bbezar")) QTest::mouseClick(b, Qt::LeftButton);
    }};
    QTest::mouseClick(blista, Qt::LeftButton);
    QVERIFY(listScript.done());
    QCOMPARE(caption, toQString(melox::kOverlapListCaption));
    // The list shows the session's readErrors, so the two counts must agree.
    QCOMPARE(rows, int(s.readErrors.size()));
    QCOMPARE(rows, 4 + 5);
    QVERIFY(labelsHidden);

    // On the box itself: the control is wider than its caption.
    QTest::mouseClick(cbHiba, Qt::LeftButton, {}, QPoint(8, cbHiba->height() / 2));
    QVERIFY(cbHiba->isChecked());
    // Changing an option after a run takes the list away until the next run.
    QVERIFY(!blista->isEnabled());

    // The options keep their state when the window comes back.
    QTest::keyClick(cb5, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(rbv->isChecked());
    QVERIFY(cbHiba->isChecked());
    QVERIFY(!stat->isEnabled());
    QVERIFY(!blista->isEnabled());
    // A call without a real change of mode must not close the window; the other test covers the
    // switch to frames.
    window.documentModeChanged();  // still "Time"
    QVERIFY(window.isVisible());
}

void AtfedesTest::aFrameDocumentIsLeftAlone() {
    melox::ui::QtInteraction ui;
    melox::Session s(ui);
    s.editor.applyMode(melox::DocumentMode::Time);
    melox::testing_support::buildDocument(
        s.doc, {{u"00:00:01,000", u"00:00:03,000", u"a"}, {u"00:00:02,000", u"00:00:04,000"}});
    melox::ui::TAtfedes window(s, ui);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The document is switched while the window stays open: frame numbers
    // that would overlap if read as time codes.
    s.editor.applyMode(melox::DocumentMode::Frame);
    for (size_t line : {1, 2}) s.doc.retimeAt(line, line == 1 ? u"100" : u"150", u"300");
    s.doc.markSaved();  // as if saved after the switch: the check must not change that
    // Taken after the retiming, so that only changes made by the check itself would show.
    const size_t changes = s.doc.changeCount();
    // A marker entry: a run that filled or cleared the list would lose it.
    s.readErrors = {u"kept"};
    // A script without steps, for a run in which no dialog is expected.
    Script none{};
    // F2 selects repair first, so the click would change the document if the mode did not stop it.
    QTest::keyClick(window.findChild<QWidget*>("RbCsak"), Qt::Key_F2);
    QTest::mouseClick(child<QPushButton>(window, "Binditas"), Qt::LeftButton);
    // A report that came late, through the event loop, gets time to appear before the check.
    QTest::qWait(50);
    QVERIFY(none.done());  // no report came
    QCOMPARE(start(s, 2), std::u16string_view(u"150"));
    QCOMPARE(s.doc.changeCount(), changes);
    QCOMPARE(s.readErrors.lines(), std::vector<Text>{u"kept"});
    QVERIFY(!s.doc.modified());

    // Told of the mode now that it is Frame, the window closes itself; the switch alone had left
    // it open.
    window.documentModeChanged();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(AtfedesTest)
#include "overlap_check_test.moc"
