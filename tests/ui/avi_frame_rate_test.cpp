// "Fps érték kinyerése Avi file-ból" run modally over a folder of films
// written by the test: a film is chosen in the file list and its rate read
// into the editor's rate box by the button or a double click.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "edit/session.h"
#include "script.h"
#include "support/message_recorder.h"
#include "timing/avi_fixtures.h"
#include "ui/avi_frame_rate.h"
#include "ui/qtext.h"

using melox::ui::toQString;
namespace fixture = melox::avi_fixture;

namespace {

using melox::test::Script;

// Gives null when no entry has exactly this name; the scripts check for that before they click.
QListWidgetItem* fileItem(QListWidget* list, const QString& name) {
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the list.
// The item is scrolled into view first, as a click outside the visible part would miss it.
void clickItem(QListWidget* list, QListWidgetItem* item, bool twice = false) {
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    if (twice) {
        // The single click comes first, as with a real mouse, so the item is already chosen when
        // the double click arrives.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
}

/// What the window showed while the script worked it.
struct Seen {
    QString e11;
    // The flags start at the opposite of what the tests expect, so a step the script did not reach
    // shows up as a failure.
    bool enabledBefore = true;
    bool enabledAfterChoice = false;
    bool openFilmVisible = true;
    QStringList files;
    QString filter;
    bool stillOpen = false;
    bool enabledAfterFailure = false;
};

}  // namespace

// Qt Test runs the private slots as tests, apart from init and the _data function, which serve the
// others. The scripts only collect values into Seen; the checks come after exec(), because a
// failed QVERIFY inside a lambda would return from the lambda alone.
class AviKiTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void chosenFilmSetsTheRateBox_data();
    void chosenFilmSetsTheRateBox();
    void brokenFilmIsReportedAndTheWindowStays();
    void escapeClosesWithoutReading();

  private:
    void writeFilms();

    QTemporaryDir dir_;
    // Declared before s_, which is built on it: members are destroyed in reverse order, so the
    // session goes first.
    melox::testing_support::MessageRecorder ui_;
    std::unique_ptr<melox::Session> s_;
};

// Qt Test calls this before each test function and each data row. The new session puts the rate
// box back to 15 and the list of rates to its first length, so no row sees a rate read by an
// earlier one.
void AviKiTest::init() {
    s_ = std::make_unique<melox::Session>(ui_);
    ui_.messages.clear();
    writeFilms();
}

// The number given to film() is the time of one frame in microseconds: 1,000,000 / 40,000 is 25
// fps, 33,367 gives about 29.97 and 20,000 gives 50. Zero yields no rate. vcd.dat is a RIFF file
// of another form with no frame time in it, and the last two files are there for the filter to
// leave out.
void AviKiTest::writeFilms() {
    const auto at = [&](const char* name) { return dir_.filePath(name).toStdString(); };
    fixture::writeFile(at("film25.avi"), fixture::film(40'000));
    fixture::writeFile(at("ntsc.avi"), fixture::film(33'367));
    fixture::writeFile(at("film50.avi"), fixture::film(20'000));
    fixture::writeFile(at("broken.avi"), fixture::film(0));
    fixture::writeFile(at("vcd.dat"),
                       fixture::riff("CDXA", {fixture::chunk("fmt ", fixture::filler(16))}));
    fixture::writeFile(at("felirat.srt"), fixture::filler(4));
    fixture::writeFile(at("notes.txt"), fixture::filler(4));
}

void AviKiTest::chosenFilmSetsTheRateBox_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("items");
    QTest::newRow("25 fps by the button") << "film25.avi" << false << "25" << 7;
    // 29,97 is not among the seven rates offered, so it is added as the eighth; 25 is already
    // there and the count stays at seven.
    QTest::newRow("29.97 fps added") << "ntsc.avi" << false << "29,97" << 8;
    // The window still closes as accepted, but 50 is not taken over and the box keeps its 15.
    QTest::newRow("50 fps leaves the box") << "film50.avi" << false << "15" << 7;
    QTest::newRow("25 fps by a double click") << "film25.avi" << true << "25" << 7;
}

void AviKiTest::chosenFilmSetsTheRateBox() {
    QFETCH(QString, file);
    QFETCH(bool, doubleClick);
    QFETCH(QString, shown);
    QFETCH(int, items);
    melox::ui::TAviKi window(*s_);
    window.prepare(dir_.path());
    Seen seen;
    // exec() blocks until the window closes, so the script has to be set up before it and works
    // the dialog from inside.
    Script script{[&](QDialog* w) {
        auto* list = w->findChild<QListWidget*>("filelistbox2");
        auto* button = w->findChild<QPushButton*>("Bmegnyitas");
        auto* film = w->findChild<QPushButton*>("BopenFilm");
        auto* e11 = w->findChild<QLineEdit*>("e11");
        auto* filter = w->findChild<QComboBox*>("FilterComboBox2");
        QListWidgetItem* item = list ? fileItem(list, file) : nullptr;
        // Closing with Rejected ends exec() and fails the comparison with Accepted below, where a
        // null pointer would crash the test.
        if (!button || !film || !e11 || !filter || !item) {
            w->done(QDialog::Rejected);
            return;
        }
        // The list, the filter and the buttons are read before the first click, since choosing a
        // film enables the button.
        for (int i = 0; i < list->count(); ++i) seen.files << list->item(i)->text();
        seen.filter = filter->currentText();
        seen.enabledBefore = button->isEnabled();
        seen.openFilmVisible = film->isVisible();
        // A double click reads the film and closes the window at once, which leaves no moment to
        // look at the name box or the button; those are checked for the button path only.
        if (doubleClick) {
            clickItem(list, item, true);
        } else {
            clickItem(list, item);
            seen.e11 = e11->text();
            seen.enabledAfterChoice = button->isEnabled();
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }};
    const int result = window.exec();
    QVERIFY(script.done());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(window.windowTitle(), QStringLiteral("Fps érték kinyerése Avi file-ból"));
    QCOMPARE(window.size(), QSize(613, 322));
    // The .srt and .txt files are missing because of the filter, and the names come in
    // alphabetical order although they were written in another.
    QCOMPARE(seen.files,
             QStringList({"broken.avi", "film25.avi", "film50.avi", "ntsc.avi", "vcd.dat"}));
    QCOMPARE(seen.filter, QStringLiteral("Feliratok (*.avi,*.dat)"));
    QVERIFY(!seen.enabledBefore);
    QVERIFY(!seen.openFilmVisible);
    if (!doubleClick) {
        QCOMPARE(seen.e11, file);
        QVERIFY(seen.enabledAfterChoice);
    }
    QCOMPARE(toQString(s_->editor.cbFps), shown);
    QCOMPARE(static_cast<int>(s_->editor.fpsItems.size()), items);
    QVERIFY(ui_.messages.empty());
}

// A film that gives no rate is reported; the window stays open with the
// button enabled again, and "<<< Vissza" leaves the rate box as it was.
void AviKiTest::brokenFilmIsReportedAndTheWindowStays() {
    for (const char* name : {"broken.avi", "vcd.dat"}) {
        // init() runs once for the whole function, so the second film needs the messages cleared
        // here to count exactly one.
        ui_.messages.clear();
        melox::ui::TAviKi window(*s_);
        window.prepare(dir_.path());
        Seen seen;
        Script script{[&](QDialog* w) {
            auto* list = w->findChild<QListWidget*>("filelistbox2");
            auto* button = w->findChild<QPushButton*>("Bmegnyitas");
            auto* back = w->findChild<QPushButton*>("Button1");
            QListWidgetItem* item = list ? fileItem(list, name) : nullptr;
            if (!button || !back || !item) {
                // Rejected is also the result expected at the end, so a missing widget is caught
                // by seen.stillOpen, which is still false.
                w->done(QDialog::Rejected);
                return;
            }
            clickItem(list, item);
            QTest::mouseClick(button, Qt::LeftButton);
            // The report goes to the recorder and opens no box, so the window can be looked at as
            // soon as the click returns.
            seen.stillOpen = w->isVisible();
            seen.enabledAfterFailure = button->isEnabled();
            QTest::mouseClick(back, Qt::LeftButton);
        }};
        const int result = window.exec();
        QVERIFY(script.done());
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(seen.stillOpen);
        QVERIFY(seen.enabledAfterFailure);
        QCOMPARE(ui_.messages.size(), size_t{1});
        const melox::Message& m = ui_.messages[0].message;
        QCOMPARE(toQString(m.title), QStringLiteral("Sikertlen kísérlet!"));
        QCOMPARE(toQString(m.kind), QStringLiteral("hiba"));
        QCOMPARE(toQString(m.line1), QStringLiteral("Hiba a file megnyitásakor!"));
        QCOMPARE(toQString(m.line2), QStringLiteral("Valami nincs rendben a file-lal!"));
        QCOMPARE(toQString(s_->editor.cbFps), QStringLiteral("15"));
    }
}

// Escape from the file list closes the window; the chosen film is not read.
void AviKiTest::escapeClosesWithoutReading() {
    melox::ui::TAviKi window(*s_);
    window.prepare(dir_.path());
    Script script{[&](QDialog* w) {
        auto* list = w->findChild<QListWidget*>("filelistbox2");
        QListWidgetItem* item = list ? fileItem(list, "film25.avi") : nullptr;
        if (!item) {
            // Accepted here, unlike in the other scripts, because Escape gives Rejected and a
            // missing film must not pass for it.
            w->done(QDialog::Accepted);
            return;
        }
        clickItem(list, item);
        // The key is sent to the list while it has the focus, so the test covers Escape pressed
        // there and not on a button.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
    }};
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QVERIFY(script.done());
    QCOMPARE(toQString(s_->editor.cbFps), QStringLiteral("15"));
}

QTEST_MAIN(AviKiTest)
#include "avi_frame_rate_test.moc"
