// "Fps átváltása": the rate boxes as a user meets them, the conversion run
// from the window, and a refused rate that keeps the window open.
#include <QApplication>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "edit/session.h"
#include "script.h"
#include "support/document_builder.h"
#include "ui/frame_rate_conversion.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

using melox::Text;
using melox::ui::fromQString;

namespace {

using melox::test::Script;

// If the dialog has no button of that name, nothing is clicked and the dialog stays as it was.
void press(QDialog* w, const char* name) {
    if (auto* b = w->findChild<QPushButton*>(name)) QTest::mouseClick(b, Qt::LeftButton);
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

}  // namespace

class FpsValtasTest : public QObject {
    Q_OBJECT

  private slots:
    void convertsFromTheChosenRates();
    void aBadRateKeepsTheWindowOpen();
};

void FpsValtasTest::convertsFromTheChosenRates() {
    melox::ui::QtInteraction ui;
    melox::Session s(ui);
    melox::testing_support::buildDocument(s.doc,
                                          {{u"1000", u"2000", u"a", u""}, {u"0", u"", u"b", u""}});
    melox::ui::TFpsValtas window(s, ui);

    QStringList cb2Items;
    QString cb2Text;
    QString reported;
    // The steps are set up before exec() because exec() blocks until the window closes. The first
    // step gets the window itself, the second the report. A QVERIFY that fails in a step leaves
    // only that step, not the test function.
    Script script{[&](QDialog* w) {
                      auto* cb1 = w->findChild<QComboBox*>("cb1");
                      auto* cb2 = w->findChild<QComboBox*>("cb2");
                      QVERIFY(cb1 && cb2);
                      QVERIFY(cb1->currentText().isEmpty());
                      cb1->setCurrentText(QStringLiteral("25"));
                      // Both are read before the choice below, so they show what the box offers
                      // and holds on opening.
                      cb2Items = items(cb2);
                      cb2Text = cb2->currentText();
                      // The entries are written with a decimal comma, and findText gives -1 for a
                      // text that is not listed, which would leave nothing selected.
                      cb2->setCurrentIndex(cb2->findText(QStringLiteral("23,976")));
                      press(w, "Button1");
                  },
                  [&](QDialog* w) {
                      // The report comes once the window has gone.
                      reported = w->objectName();
                      QVERIFY(!window.isVisible());
                      press(w, "Bok");
                  }};
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QVERIFY(script.done());
    QCOMPARE(cb2Items, (QStringList{"15", "20", "23,976", "24", "29,976", "30"}));
    QCOMPARE(cb2Text, QStringLiteral("15"));
    QCOMPARE(reported, QStringLiteral("TKiszoveg"));
    // Times are multiplied by new rate over old: 1000 * 23.976 / 25 = 959.04 becomes 959, and 2000
    // gives 1918.08, so 1918.
    QCOMPARE(s.doc.lineAt(1).start.view(), std::u16string_view(u"959"));
    QCOMPARE(s.doc.lineAt(1).end.view(), std::u16string_view(u"1918"));
    // Zero stays zero, and an empty end stays empty instead of turning into a number.
    QCOMPARE(s.doc.lineAt(2).start.view(), std::u16string_view(u"0"));
    QVERIFY(s.doc.lineAt(2).end.view().empty());
    QVERIFY(s.doc.modified());
}

void FpsValtasTest::aBadRateKeepsTheWindowOpen() {
    melox::ui::QtInteraction ui;
    melox::Session s(ui);
    melox::testing_support::buildDocument(s.doc, {{u"1000", u"2000", u"a", u""}});
    melox::ui::TFpsValtas window(s, ui);

    bool stillOpen = false;
    // Three dialogs in turn: the window with the bad rate, the message refusing it, and the same
    // window again. Only Button2 in the last step ends exec(), with Rejected.
    Script script{[&](QDialog* w) {
                      auto* cb1 = w->findChild<QComboBox*>("cb1");
                      cb1->setCurrentText(QStringLiteral("25"));
                      auto* cb2 = w->findChild<QComboBox*>("cb2");
                      // The text goes in as if typed, so it need not match an entry of the list.
                      cb2->setEditText(QStringLiteral("abc"));
                      press(w, "Button1");
                  },
                  [&](QDialog* w) { press(w, "Bok"); },
                  [&](QDialog* w) {
                      // Comparing addresses proves that this is the same window still running, not
                      // a new one.
                      stillOpen = w == &window;
                      press(w, "Button2");
                  }};
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QVERIFY(script.done());
    QVERIFY(stillOpen);
    QCOMPARE(s.doc.lineAt(1).start.view(), std::u16string_view(u"1000"));
    // Filling the document does not count as a change, so zero means that the refused conversion
    // touched nothing.
    QCOMPARE(s.doc.changeCount(), size_t(0));
}

QTEST_MAIN(FpsValtasTest)
#include "frame_rate_conversion_test.moc"
