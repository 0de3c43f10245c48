// "Több sor törlése" on a document far longer than five digits of lines: the
// window runs modally, keys go to its spin boxes and "Törlés" is clicked.
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "edit/session.h"
#include "script.h"
#include "support/document_builder.h"
#include "support/message_recorder.h"
#include "ui/multi_delete_window.h"
#include "ui/qtext.h"

using melox::Text;
using melox::ui::toQString;

namespace {

using melox::test::Script;

constexpr int kLines = 200'000;

// The -1 values can match no line number, so a step that never found the boxes fails the
// comparisons after exec().
struct Seen {
    int first = -1, last = -1;
    int firstMax = -1, lastMax = -1;
    bool pressed = false;
};

}  // namespace

// All tests work on one document, built once because it is large. The slots run in the order they
// are declared, so the test that deletes lines stands last: the one before it expects all kLines
// lines.
class TorlesTobbTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void boxesShowTheCurrentLineOfALongDocument_data();
    void boxesShowTheCurrentLineOfALongDocument();
    void typedLineBeyondFiveDigitsIsDeleted();

  private:
    // Declared before s_, which is built on it: members are destroyed in reverse order, so the
    // session goes first.
    melox::testing_support::MessageRecorder ui_;  // the window asks no question
    std::unique_ptr<melox::Session> s_;
};

void TorlesTobbTest::initTestCase() {
    s_ = std::make_unique<melox::Session>(ui_);
    s_->doc.reserve(kLines);
    melox::testing_support::buildDocument(s_->doc, melox::testing_support::numbered(kLines));
}

// Qt Test pairs this with the test of the same name and runs that once for each row. The boxes
// hold the current line and the next, 100,000 and 100,001. On the last line there is no next one,
// so the pair moves up to 199,999 and 200,000.
void TorlesTobbTest::boxesShowTheCurrentLineOfALongDocument_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("line 100,000") << 100'000 << 100'000 << 100'001;
    QTest::newRow("last line") << kLines << kLines - 1 << kLines;
}

// The window opens on the current line and offers exactly that line; the
// boxes reach the document's last line.
void TorlesTobbTest::boxesShowTheCurrentLineOfALongDocument() {
    QFETCH(int, current);
    QFETCH(int, first);
    QFETCH(int, last);
    s_->doc.setPosition(static_cast<size_t>(current));
    melox::ui::TTorlesTobb window(*s_);
    Seen seen;
    // The step only records what it sees; the checks follow once the window has closed.
    Script script{[&](QDialog* w) {
        auto* spelso = w->findChild<QSpinBox*>("SPelso");
        auto* sputso = w->findChild<QSpinBox*>("SPutso");
        if (spelso && sputso) {
            seen.first = spelso->value();
            seen.last = sputso->value();
            seen.firstMax = spelso->maximum();
            seen.lastMax = sputso->maximum();
        }
        auto* back = w->findChild<QPushButton*>("Button1");
        if (back) QTest::mouseClick(back, Qt::LeftButton);
        seen.pressed = back != nullptr;
    }};
    window.exec();
    QVERIFY(script.done());
    QVERIFY(seen.pressed);
    QCOMPARE(seen.first, first);
    QCOMPARE(seen.last, last);
    QCOMPARE(seen.firstMax, kLines);
    QCOMPARE(seen.lastMax, kLines);
    // Button1 closes the window without deleting, which also keeps the document whole for the next
    // row.
    QCOMPARE(static_cast<int>(s_->doc.lineCount()), kLines);
}

// 150000 typed into "Kezdő sor:" is taken whole; "Törlés" then deletes lines
// 150,000 and 150,001 and nothing else.
void TorlesTobbTest::typedLineBeyondFiveDigitsIsDeleted() {
    s_->doc.setPosition(10);
    // The recorder is shared by the tests, so it is emptied for the count of notices below to
    // cover this run alone.
    ui_.notices.clear();
    melox::ui::TTorlesTobb window(*s_);
    Seen seen;
    Script script{[&](QDialog* w) {
        auto* spelso = w->findChild<QSpinBox*>("SPelso");
        auto* sputso = w->findChild<QSpinBox*>("SPutso");
        auto* torles = w->findChild<QPushButton*>("Btorles");
        if (!spelso || !sputso || !torles) {
            // Without this the window would stay open and exec() would not return.
            w->done(QDialog::Rejected);
            return;
        }
        spelso->setFocus();
        // Selecting everything makes the typed digits replace the old number instead of being
        // added to it.
        QTest::keyClick(spelso, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spelso, "150000");
        seen.first = spelso->value();
        // Read before the click: the second box has followed the typing to 150,001 without being
        // touched.
        seen.last = sputso->value();
        QTest::mouseClick(torles, Qt::LeftButton);
        seen.pressed = true;
    }};
    const int result = window.exec();
    QVERIFY(script.done());
    QVERIFY(seen.pressed);
    QCOMPARE(seen.first, 150'000);
    QCOMPARE(seen.last, 150'001);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(ui_.notices.size(), size_t{1});
    QCOMPARE(toQString(ui_.notices[0]), QStringLiteral("Kész!"));

    const melox::Document& doc = s_->doc;
    QCOMPARE(static_cast<int>(doc.lineCount()), kLines - 2);
    QCOMPARE(toQString(doc.lineAt(149'999).text.view()), QStringLiteral("149999"));
    QCOMPARE(toQString(doc.lineAt(150'000).text.view()), QStringLiteral("150002"));
    // The position lands on the line that moved into the gap, and the two deleted lines count as
    // two changes.
    QCOMPARE(doc.position(), size_t{150'000});
    QCOMPARE(doc.changeCount(), size_t{2});
}

QTEST_MAIN(TorlesTobbTest)
#include "multi_delete_window_test.moc"
