// The translation workspace's windows: the project chooser with the open
// dialog, the two grids moving in step, typing in a grid and in the line
// boxes, saving both sides, both layouts, and the way in from the main menu
// and out again.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "commands/command_list.h"
#include "edit/session.h"
#include "ui/app.h"
#include "ui/main_menu.h"
#include "ui/qtext.h"
#include "ui/translation_workspace.h"
#include "ui/workspace_chooser.h"

using melox::WorkSide;
using melox::ui::App;
using melox::ui::MainState;
using melox::ui::TForditas;

namespace {

/// Acts on the modal windows by name as they come up, one step per window.
/// A step may open another modal window and wait in it: until it has
/// started, no other step is given out, so a window is never acted on twice.
/// A window that stays too long is closed, so a fault cannot hang the run.
class Script {
  public:
    using Step = std::function<void(QDialog*)>;
    // The name is matched against the dialog's objectName. It is a bare pointer, so it has to
    // point to text that outlives the script, as a string literal does.
    struct Named {
        const char* window;
        Step act;
    };

    // The script must exist before the click or trigger that opens its first window, since that
    // call returns only when the window closes. From then on the 5 ms timer finds the windows,
    // because it keeps firing inside a dialog's own event loop.
    Script(std::initializer_list<Named> steps) : steps_(steps) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }

    // A step leaves the queue when it is given out, so an empty queue means no expected window
    // failed to come. One timeout makes the answer false for good, even if the remaining steps
    // still run.
    bool done() const { return steps_.empty() && !timedOut_; }
    QStringList seen;  ///< the windows the steps acted on, and any that timed out

  private:
    // Looks at the topmost modal dialog and hands it the front step if the names agree. A dialog
    // of another name is left alone until the time limit. Two steps in a row with the same name
    // may act on one dialog that stayed open, which the refused file choices rely on.
    void tick() {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no dialog up there is nothing to do, and nothing times out either: a window that
        // never comes shows only as a step left over in done().
        if (!w || !w->isVisible() || pending_) return;
        if (!steps_.empty() && w->objectName() == QLatin1String(steps_.front().window)) {
            // Moved out before the pop, which destroys the queue's element. The name is left in
            // place, and the dialog's own name is what goes into the list.
            Step step = std::move(steps_.front().act);
            steps_.pop_front();
            seen << w->objectName();
            // The next window gets its full four seconds, counted from here and not from the start
            // of the script.
            clock_.restart();
            pending_ = true;
            // The step runs from the event loop and not from the timer's own slot. The slot can
            // then return, so the timer goes on ticking while a step waits in a window it opened.
            QTimer::singleShot(0, w, [this, step = std::move(step), window = QPointer(w)] {
                // Cleared before the step and not after it: the step may block in a second dialog,
                // and that dialog needs the next step while this one is still unfinished.
                pending_ = false;
                if (window) step(window);
            });
        } else if (clock_.elapsed() > 4000) {
            // Reached by a dialog that isn't the one expected next, or by any dialog once the
            // steps have run out. Closing it as rejected lets the blocked call return, and the
            // restarted clock gives a dialog beneath it four seconds of its own.
            timedOut_ = true;
            seen << QStringLiteral("timeout in ") + w->objectName();
            clock_.restart();
            w->done(QDialog::Rejected);
        }
    }

    // Steps not yet given out, the next one in front.
    std::deque<Named> steps_;
    // The connection to tick() has this timer as its sender, so it ends with the script and cannot
    // call into a dead one.
    QTimer timer_;
    // Time since the script began, since the last step was given out or since the last timeout,
    // whichever came latest.
    QElapsedTimer clock_;
    bool timedOut_ = false;
    // True from the moment a step is given out until it starts.
    bool pending_ = false;
};

// Three cues, the first with two rows: six workspace lines (the second
// row, and a blank line after each of the first two cues). Windows-1250 bytes.
const QByteArray kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEls\xF5 sor\r\nm\xE1sodik\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nHarmadik\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nNegyedik\r\n";
// Six MicroDVD lines in UTF-8 with its mark.
const QByteArray kTranslation =
    "\xEF\xBB\xBF{10}{20}Az els\xC5\x91|sor\r\n{21}{22}m\xC3\xA1sodik\r\n"
    "{25}{26}\r\n{30}{40}harmadik\r\n{41}{42}x\r\n{50}{60}negyedik\r\n";

// Searches the whole tree below the given widget by objectName and type. A missing control gives
// null after a warning, so when a caller then crashes on the pointer, the log's last line names
// the control.
template <class W>
W* child(QWidget* w, const char* name) {
    auto* c = w->findChild<W*>(QLatin1String(name));
    if (!c) qWarning("no control %s", name);
    return c;
}

// A radio button takes clicks on its mark and caption only.
void choose(QDialog* w, const char* name) {
    auto* b = child<QRadioButton>(w, name);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// A failed check leaves only this helper: the test is marked as failed, but its caller goes on.
// When the button opens a modal window, the call returns after that window has closed, so whatever
// follows a press sees the finished result.
void press(QWidget* w, const char* name) {
    auto* b = child<QAbstractButton>(w, name);
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Picks the item by its text without the blanks around it, and sends the click to the viewport,
// because item rectangles are given in viewport coordinates. When the name isn't listed the test
// fails, but the calling step still goes on to its own press.
void clickFile(QDialog* kereses, const QString& name) {
    auto* list = child<QListWidget>(kereses, "flb");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == name) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(i)).center());
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no file ") + name));
}

// A click gives a grid the focus, as the window system does.
void clickCell(QTableView* grid, int row, int column) {
    grid->setFocus();
    const QModelIndex at = grid->model()->index(row, column);
    // A row scrolled out of sight has a rectangle outside the viewport, where the click would miss
    // it, so the row is brought into view before the rectangle is asked for.
    grid->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
}

// The message box's OK, remembering what it said.
Script::Named okay(QStringList* said = nullptr) {
    // The entry keeps the pointer, so the list must outlive the script. Title and labels are
    // joined with " / ", and a label that is absent or empty adds nothing: a box with one line of
    // text gives "Mentés / A Feliratot elmentettem".
    return {"TKiszoveg", [said](QDialog* w) {
                if (said) {
                    QStringList lines{w->windowTitle()};
                    for (const char* name : {"szoveg", "szoveg2"})
                        if (auto* l = w->findChild<QLabel*>(QLatin1String(name));
                            l && !l->text().isEmpty())
                            lines << l->text();
                    *said << lines.join(u" / ");
                }
                QTest::mouseClick(child<QPushButton>(w, "Bok"), Qt::LeftButton);
            }};
}

}  // namespace

// Each test, and each row of a data-driven one, gets a new App and newly written files, because Qt
// Test calls init() and cleanup() around every one of them. The tests drive the window through its
// named controls, then compare the controls, the workspace core behind them and the bytes on disk.
class ForditasTest : public QObject {
    Q_OBJECT

  private:
    // One directory for the whole run. It is declared before the App and so destroyed after it.
    QTemporaryDir dir_;
    std::unique_ptr<App> app_;

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // The form in which the path boxes show a file, so comparisons with them go through here and
    // not through path().
    QString native(const QString& name) const { return QDir::toNativeSeparators(path(name)); }
    // The file is closed when the local object goes, so the bytes are on disk by the time the
    // helper returns.
    void write(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as empty, so a missing file shows up as a difference in
    // the comparison that follows.
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Valid only while the current App lives; a reference must not be kept from one test to the
    // next.
    TForditas& window() { return *app_->forditas(); }
    template <class W>
    W* control(const char* name) {
        return child<W>(&window(), name);
    }
    // The workspace entered as from the main menu and shown, not modally.
    void showWorkspace() {
        window().enter();
        window().show();
        // The tests send real clicks and compare the focus, so the window has to be on the screen
        // before they begin.
        QVERIFY(QTest::qWaitForWindowExposed(&window()));
    }
    // A project read through the chooser's own entry.
    void loadProject() {
        // Chooses both files without any dialog. load() fills the workspace's tables directly, and
        // tablesReplaced() must come after it, so that the window shows what was read.
        melox::ProjectChooser chooser(app_->session().box);
        QVERIFY(chooser.chosen(WorkSide::Source, melox::ui::toFsPath(native("forras.srt"))));
        QVERIFY(chooser.chosen(WorkSide::Translation, melox::ui::toFsPath(native("cel.sub"))));
        QVERIFY(chooser.load(window().workspace()));
        window().tablesReplaced();
    }
    // Zero-based index of the line where the core stands, to be compared with the grid's own
    // current row.
    size_t current(WorkSide s) { return window().workspace().side(s).current; }

  private slots:
    // The files are in place before the App is made. The session's folder is then pointed at them,
    // and the steps in the open dialog find both names without changing directory.
    void init() {
        QVERIFY(dir_.isValid());
        QDir d(dir_.path());
        // Clears what an earlier test left, such as a saved magyar.srt; one test counts the files
        // in the directory and expects two.
        for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
        write(QStringLiteral("forras.srt"), kSource);
        write(QStringLiteral("cel.sub"), kTranslation);
        app_ = std::make_unique<App>(QStringList{});
        app_->session().document.folder = melox::ui::toFsPath(dir_.path());
    }
    // Also runs after a failed test, when the workspace may still be showing, or after a failed
    // init(), when there is no App. The window is hidden before the App that it belongs to is
    // destroyed.
    void cleanup() {
        if (app_ && app_->forditas()->isVisible()) app_->forditas()->hide();
        app_.reset();
    }

    void chooserLoadsThroughTheOpenDialog();
    void oneSideOpensThroughItsMenuItem();
    // Qt Test pairs the slots by name: the one ending in _data fills the table, and the test then
    // runs once for each row.
    void mainMenuOpensAndLeaves_data();
    void mainMenuOpensAndLeaves();
    void gridsMoveInStep_data();
    void gridsMoveInStep();
    void typingInAGridOpensItsBox_data();
    void typingInAGridOpensItsBox();
    void typingAfterReachingACell_data();
    void typingAfterReachingACell();
    void boxesStoreOnEnter();
    void linesInsertedAndDeletedShowInTheGrid();
    void searchingFromTheBox();
    void controlsShowAndRunTheirEntries();
    void savingGivesBothFilesBack();
    void anEmptyTranslationIsSavedUnderAName_data();
    void anEmptyTranslationIsSavedUnderAName();
    void layoutSwitchAsksFirst_data();
    void layoutSwitchAsksFirst();
    void bothLayoutsShowEveryControlWhole_data();
    void bothLayoutsShowEveryControlWhole();
    void leavingWithAChangeAsksFirst_data();
    void leavingWithAChangeAsksFirst();
};

// Everything up to the script check happens inside one press of BitBtn3. The first step runs in
// the chooser and waits at its own presses of K1 and K2, while the later steps work in the dialogs
// those open.
void ForditasTest::chooserLoadsThroughTheOpenDialog() {
    showWorkspace();
    QStringList said;
    QString afterK1, afterRefusal;
    // Each flag starts with the opposite of what is expected, so a step that never ran fails the
    // checks below.
    bool loadAfterK1 = true, loadWhenEmpty = false, loadAfterK2 = false, k2WhenEmpty = true,
         typedAway = false;
    Script script{{"TFordElott",
                   [&](QDialog* w) {
                       // A failed check inside a step leaves only the step. The chooser then stays
                       // open with no further dialog coming, and the script's time limit closes
                       // it.
                       QCOMPARE(w->windowTitle(), QStringLiteral("Feliratok bekérése"));
                       QVERIFY(child<QRadioButton>(w, "Ferb1")->isChecked());
                       QVERIFY(!child<QPushButton>(w, "BFetovabb")->isEnabled());
                       // The box takes no typing: the key sends the focus to its button.
                       QTest::keyClick(child<QLineEdit>(w, "Eef"), 'a');
                       typedAway = child<QLineEdit>(w, "Eef")->text().isEmpty() &&
                                   w->focusWidget() == child<QPushButton>(w, "K1");
                       // Opens the file dialog and returns after the second step has picked
                       // forras.srt there, so the next line already reads the chosen path.
                       press(w, "K1");
                       afterK1 = child<QLineEdit>(w, "Eef")->text();
                       // The source alone isn't enough while Ferb1 is chosen.
                       loadAfterK1 = child<QPushButton>(w, "BFetovabb")->isEnabled();
                       // "Üres felirat" needs no translation file; "Fordított felirat:" does.
                       choose(w, "Ferb2");
                       // With Ferb2 the same single file is enough to load, and the button for the
                       // translation's file is switched off.
                       loadWhenEmpty = child<QPushButton>(w, "BFetovabb")->isEnabled();
                       k2WhenEmpty = child<QPushButton>(w, "K2")->isEnabled();
                       choose(w, "Ferb1");
                       QVERIFY(!child<QPushButton>(w, "BFetovabb")->isEnabled());
                       // Three steps run within this press: the refused choice, the message box
                       // and the second choice, made in the same file dialog. The path read next
                       // is therefore that of cel.sub.
                       press(w, "K2");
                       afterRefusal = child<QLineEdit>(w, "Eff")->text();
                       loadAfterK2 = child<QPushButton>(w, "BFetovabb")->isEnabled();
                       // Closes the chooser and loads both files, which lets the outer press
                       // return.
                       press(w, "BFetovabb");
                   }},
                  {"TKereses",
                   [&](QDialog* w) {
                       clickFile(w, QStringLiteral("forras.srt"));
                       press(w, "Bmegnyitas");
                   }},
                  // The source's file offered as the translation is refused; the dialog stays.
                  {"TKereses",
                   [&](QDialog* w) {
                       // This step waits at its press until the message box has been answered.
                       // Only then does the file dialog become the topmost one again and get the
                       // last step.
                       clickFile(w, QStringLiteral("forras.srt"));
                       press(w, "Bmegnyitas");
                   }},
                  okay(&said),
                  {"TKereses", [&](QDialog* w) {
                       clickFile(w, QStringLiteral("cel.sub"));
                       press(w, "Bmegnyitas");
                   }}};
    press(&window(), "BitBtn3");
    // Checked before the values below, since they mean something only if the steps ran. On failure
    // the message lists the windows that did come.
    QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    QVERIFY(typedAway);
    QCOMPARE(afterK1, native("forras.srt"));
    QVERIFY(!loadAfterK1);
    QVERIFY(loadWhenEmpty);
    QVERIFY(!k2WhenEmpty);
    QCOMPARE(said, QStringList{"Duplikáció / Ezt a feliratot már betöltötte az \"Eredeti "
                               "felirat\"-hoz!"});
    QCOMPARE(afterRefusal, native("cel.sub"));
    QVERIFY(loadAfterK2);

    // Both sides read and shown: the source's second row on a line of its own.
    QCOMPARE(control<QLineEdit>("Efe")->text(), native("forras.srt"));
    QCOMPARE(control<QLineEdit>("Eff")->text(), native("cel.sub"));
    auto* racsef = control<QTableView>("Racsef");
    auto* racsff = control<QTableView>("Racsff");
    QCOMPARE(racsef->model()->rowCount(), 6);
    QCOMPARE(racsff->model()->rowCount(), 6);
    QCOMPARE(racsef->model()->index(1, 2).data().toString(), QStringLiteral("második"));
    // A MicroDVD line keeps its "|" inside the text and stays one line of the grid.
    QCOMPARE(racsff->model()->index(0, 2).data().toString(), QStringLiteral("Az első|sor"));
    // Saving and the translation's boxes become available with the load; with nothing loaded they
    // are off or hidden, as the main menu test checks.
    QVERIFY(control<QPushButton>("Esave")->isEnabled());
    QVERIFY(control<QAction>("Pmm")->isEnabled());
    QVERIFY(!control<QLineEdit>("Edit4")->isHidden());
    // The translation is frame-based: its "|" button shows, the source's does not.
    QVERIFY(!control<QPushButton>("Button9")->isHidden());
    QVERIFY(control<QPushButton>("Button8")->isHidden());
}

void ForditasTest::oneSideOpensThroughItsMenuItem() {
    showWorkspace();
    // Made before the menu item is triggered, because trigger() returns only once the file dialog
    // has closed.
    Script source{{"TKereses", [&](QDialog* w) {
                       clickFile(w, QStringLiteral("forras.srt"));
                       press(w, "Bmegnyitas");
                   }}};
    control<QAction>("Eredetifeliratmegnyitasa1")->trigger();
    QVERIFY2(source.done(), qPrintable(source.seen.join(u' ')));
    QCOMPARE(control<QTableView>("Racsef")->model()->rowCount(), 6);
    QCOMPARE(control<QTableView>("Racsff")->model()->rowCount(), 0);
    // Saving both sides needs both to be loaded, and so far only the source is.
    QVERIFY(!control<QAction>("Pmm")->isEnabled());
    // The path box takes no typing: a key there goes on to the side's grid.
    auto* efe = control<QLineEdit>("Efe");
    QTest::keyClick(efe, 'a');
    QCOMPARE(efe->text(), native("forras.srt"));
    QCOMPARE(window().focusWidget(), control<QTableView>("Racsef"));

    // The source's file is refused for the translation; the dialog stays for another.
    QStringList said;
    // The first script is still ticking here. It has no steps left to give, but it would close a
    // dialog once four seconds have passed since its own last step.
    Script translation{{"TKereses",
                        [&](QDialog* w) {
                            clickFile(w, QStringLiteral("forras.srt"));
                            press(w, "Bmegnyitas");
                        }},
                       okay(&said),
                       {"TKereses", [&](QDialog* w) {
                            clickFile(w, QStringLiteral("cel.sub"));
                            press(w, "Bmegnyitas");
                        }}};
    // The main menu has a button of the same name. Controls are looked up below the window passed
    // in, so the two don't get mixed up.
    press(&window(), "BitBtn4");
    QVERIFY2(translation.done(), qPrintable(translation.seen.join(u' ')));
    // Compared word for word: here the message has "a" before the side's name, where the chooser's
    // message has "az".
    QCOMPARE(said, QStringList{"Duplikáció / Ezt a feliratot már betöltötte a \"Eredeti "
                               "felirat\"-hoz!"});
    QCOMPARE(control<QLineEdit>("Eff")->text(), native("cel.sub"));
    QCOMPARE(control<QTableView>("Racsff")->model()->rowCount(), 6);
    QVERIFY(control<QAction>("Pmm")->isEnabled());
}

void ForditasTest::mainMenuOpensAndLeaves_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<MainState>("state");
    QTest::addColumn<bool>("programEnds");
    QTest::newRow("<<< Vissza") << "Bfvissza" << MainState::Vissza << false;
    QTest::newRow("Kilépés") << "BfKilepes" << MainState::Ki << true;
}

// The whole visit to the workspace takes place within one press in the main menu: the step notes
// how things stand inside, leaves by the row's button, and the press returns. The checks after it
// compare the notes and where the main window ended up.
void ForditasTest::mainMenuOpensAndLeaves() {
    QFETCH(QString, button);
    QFETCH(MainState, state);
    QFETCH(bool, programEnds);
    auto* fo = app_->foForm();
    fo->show();
    QVERIFY(QTest::qWaitForWindowExposed(fo));
    // The starting values differ from the expected ones, rows being -1 and the state Be, so a step
    // that stopped early is noticed.
    bool mainHidden = false, translationBoxesHidden = false, saveOff = false;
    MainState inside = MainState::Be;
    QString caption;
    int rows = -1;
    Script script{{"TForditas", [&](QDialog* w) {
                       caption = w->windowTitle();
                       mainHidden = !fo->isVisible();
                       inside = app_->state().foState;
                       // isHidden() tells whether the box itself was hidden, whatever its parents
                       // are doing.
                       translationBoxesHidden = child<QLineEdit>(w, "Edit4")->isHidden();
                       saveOff = !child<QPushButton>(w, "Esave")->isEnabled() &&
                                 !child<QAction>(w, "Pem")->isEnabled();
                       rows = child<QTableView>(w, "Racsef")->model()->rowCount();
                       press(w, qPrintable(button));
                   }}};
    press(fo, "BitBtn4");
    QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    // Exactly one window came up: leaving a workspace with nothing loaded asks no question.
    QCOMPARE(script.seen, QStringList{"TForditas"});
    QCOMPARE(caption, QStringLiteral("Forditás"));
    QVERIFY(mainHidden);
    QCOMPARE(inside, MainState::For);
    QVERIFY(translationBoxesHidden);
    QVERIFY(saveOff);
    QCOMPARE(rows, 0);
    QCOMPARE(app_->state().foState, state);
    // Bfvissza brings the main window back, while BfKilepes leaves it closed and so ends the
    // program.
    QCOMPARE(fo->isClosed(), programEnds);
    QCOMPARE(fo->isVisible(), !programEnds);
    // After a return the main window is still showing, and cleanup() hides only the workspace.
    if (!programEnds) fo->close();
}

void ForditasTest::gridsMoveInStep_data() {
    QTest::addColumn<bool>("together");
    QTest::addColumn<bool>("inSource");  // the click is in the source's grid
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("sourceLine");
    QTest::addColumn<int>("translationLine");
    QTest::newRow("source pulls with Egyidejűség") << true << true << 3 << 3 << 3;
    QTest::newRow("source alone without it") << false << true << 3 << 3 << 0;
    QTest::newRow("translation always pulls") << false << false << 2 << 2 << 2;
    QTest::newRow("translation with Egyidejűség") << true << false << 5 << 5 << 5;
}

// Moves by a click, by a key and by a button, and after each compares the core's current lines
// with what the grids show. The key step goes up from sourceLine, so each row needs at least 1
// there.
void ForditasTest::gridsMoveInStep() {
    QFETCH(bool, together);
    QFETCH(bool, inSource);
    QFETCH(int, row);
    QFETCH(int, sourceLine);
    QFETCH(int, translationLine);
    showWorkspace();
    loadProject();
    auto* cb1 = control<QCheckBox>("cb1");
    // The box starts out checked, so a single click is what turns it off.
    QVERIFY(cb1->isChecked());
    if (!together) QTest::mouseClick(cb1, Qt::LeftButton);
    QCOMPARE(window().workspace().together(), together);
    auto* racsef = control<QTableView>("Racsef");
    auto* racsff = control<QTableView>("Racsff");
    clickCell(inSource ? racsef : racsff, row, 2);
    QCOMPARE(current(WorkSide::Source), size_t(sourceLine));
    QCOMPARE(current(WorkSide::Translation), size_t(translationLine));
    // The grids show where the core stands, and so do the line boxes.
    QCOMPARE(racsef->currentIndex().row(), sourceLine);
    QCOMPARE(racsff->currentIndex().row(), translationLine);
    QCOMPARE(control<QLineEdit>("Edit2")->text(),
             racsef->model()->index(sourceLine, 2).data().toString());
    QCOMPARE(control<QLineEdit>("Edit6")->text(),
             racsff->model()->index(translationLine, 2).data().toString());

    // A key in the source's grid moves the same way as a click.
    racsef->setFocus();
    // With the check box on, source 3 goes to 2 and takes the translation along. In the row
    // "translation always pulls" the source goes from 2 to 1 and the translation stays on 2.
    QTest::keyClick(racsef, Qt::Key_Up);
    QCOMPARE(current(WorkSide::Source), size_t(sourceLine - 1));
    QCOMPARE(current(WorkSide::Translation), size_t(together ? sourceLine - 1 : translationLine));
    // "Első sor" moves both sides whatever "Egyidejűség" says.
    press(&window(), "Button1");
    QCOMPARE(current(WorkSide::Source), size_t(0));
    QCOMPARE(current(WorkSide::Translation), size_t(0));
    QCOMPARE(racsff->currentIndex().row(), 0);
}

// What a cell accepts depends on its column and on the kind of side: a time takes digits and the
// colon, a frame number takes a digit but no colon, and a text takes letters.
void ForditasTest::typingInAGridOpensItsBox_data() {
    QTest::addColumn<bool>("inSource");
    QTest::addColumn<int>("column");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("box");  // the box that opens, empty when none does
    QTest::newRow("digit in a time start") << true << 0 << QChar(u'5') << "Edit0";
    QTest::newRow("letter in a time start") << true << 0 << QChar(u'x') << "";
    QTest::newRow("colon in a time end") << true << 1 << QChar(u':') << "Edit1";
    QTest::newRow("letter in a text") << true << 2 << QChar(u'x') << "Edit2";
    QTest::newRow("colon in a frame start") << false << 0 << QChar(u':') << "";
    QTest::newRow("digit in a frame end") << false << 1 << QChar(u'7') << "Edit5";
    QTest::newRow("letter in a translation text") << false << 2 << QChar(u'q') << "Edit6";
}

void ForditasTest::typingInAGridOpensItsBox() {
    QFETCH(bool, inSource);
    QFETCH(int, column);
    QFETCH(QChar, key);
    QFETCH(QString, box);
    showWorkspace();
    loadProject();
    auto* grid = control<QTableView>(inSource ? "Racsef" : "Racsff");
    clickCell(grid, 2, column);
    // The column's box is worked out even for the rows where none should open, because there its
    // text must be seen to stay as it was.
    const char* boxName = inSource ? (column == 0   ? "Edit0"
                                      : column == 1 ? "Edit1"
                                                    : "Edit2")
                                   : (column == 0   ? "Edit4"
                                      : column == 1 ? "Edit5"
                                                    : "Edit6");
    auto* columnBox = control<QLineEdit>(boxName);
    const QString stored = columnBox->text();
    QTest::keyClick(grid, key.toLatin1());
    if (box.isEmpty()) {
        // A refused key changes nothing: the focus stays in the grid and the box keeps the stored
        // value.
        QCOMPARE(window().focusWidget(), grid);
        QCOMPARE(columnBox->text(), stored);
        return;
    }
    QCOMPARE(window().focusWidget(), control<QLineEdit>(qPrintable(box)));
    // The key replaces the stored value; it is not added to it.
    QCOMPARE(columnBox->text(), QString(key));
    // The cursor stands after the first character. If the box selected its text on getting the
    // focus, the next key would wipe that character out.
    QCOMPARE(columnBox->cursorPosition(), 1);
    // Typing goes on in the box, after the first character.
    QTest::keyClicks(columnBox, column == 2 ? QStringLiteral("yz") : QStringLiteral("12"));
    // For instance "5" typed in the grid and "12" in the box give "512".
    QCOMPARE(columnBox->text(), QString(key) + (column == 2 ? "yz" : "12"));
}

// Keys as the keyboard sends them: each to whatever has the focus when it comes.
void typeKeys(QWidget* window, const QString& keys) {
    // The focus is asked for again before each key: the first one goes to the grid, which opens a
    // box, and the rest land in that box. The characters must fit in Latin-1.
    for (QChar c : keys) QTest::keyClick(window->focusWidget(), c.toLatin1());
}

void ForditasTest::typingAfterReachingACell_data() {
    QTest::addColumn<bool>("inSource");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("row");     // where the cursor lands
    QTest::addColumn<int>("column");  // 0 start, 2 text
    QTest::addColumn<QString>("typed");
    // The row is given for each side because the search looks for a different word on each and
    // lands on 5 in the source but on 3 in the translation.
    struct Way {
        const char* name;
        int sourceRow;
        int translationRow;
        int column;
    };
    // Every way starts where typing used to be lost: a text typed on line 2
    // by the grid and stored with Enter, the focus back in the grid.
    const Way ways[] = {
        {"click", 3, 3, 2},      {"Down", 2, 2, 2},    {"Up", 0, 0, 2},
        {"Page Down", 5, 5, 2},  {"Page Up", 0, 0, 2}, {"Ctrl+End", 5, 5, 2},
        {"Ctrl+Home", 0, 0, 0},  {"Home", 1, 1, 0},    {"Első sor", 0, 0, 2},
        {"Utolsó sor", 5, 5, 2}, {"in step", 2, 2, 2}, {"search", 5, 3, 2},
    };
    // Each way runs for both sides, which makes 24 rows out of the 12 ways.
    for (const Way& w : ways)
        for (const bool source : {true, false}) {
            // The ways that end in column 0 type into a start, so the text has to be valid there:
            // a time code for the source, a frame number for the translation.
            const int row = source ? w.sourceRow : w.translationRow;
            const QString typed =
                w.column == 0 ? (source ? "00:00:02,500" : "19") : "Ez egy mondat, gepelve.";
            QTest::addRow("%s %s", source ? "source" : "translation", w.name)
                << source << QString::fromUtf8(w.name) << row << w.column << typed;
        }
}

void ForditasTest::typingAfterReachingACell() {
    QFETCH(bool, inSource);
    QFETCH(QString, way);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    showWorkspace();
    loadProject();
    const WorkSide side = inSource ? WorkSide::Source : WorkSide::Translation;
    auto* grid = control<QTableView>(inSource ? "Racsef" : "Racsff");
    auto* other = control<QTableView>(inSource ? "Racsff" : "Racsef");
    // Gives the focus as the Tab key would, without the click that clickCell() makes.
    auto key = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, k, m);
    };
    clickCell(grid, 1, 2);
    typeKeys(&window(), QStringLiteral("abc"));
    // Enter in the text box stores the line and hands the focus back to the grid, which is where
    // every way below begins.
    QTest::keyClick(window().focusWidget(), Qt::Key_Return);
    QCOMPARE(window().focusWidget(), grid);

    if (way == "click") {
        clickCell(grid, row, 2);
    } else if (way == "Down") {
        key(grid, Qt::Key_Down);
    } else if (way == "Up") {
        key(grid, Qt::Key_Up);
    } else if (way == "Page Down") {
        key(grid, Qt::Key_PageDown);
    } else if (way == "Page Up") {
        key(grid, Qt::Key_PageUp);
    } else if (way == "Ctrl+End") {
        key(grid, Qt::Key_End, Qt::ControlModifier);
    } else if (way == "Ctrl+Home") {
        key(grid, Qt::Key_Home, Qt::ControlModifier);
    } else if (way == "Home") {
        key(grid, Qt::Key_Home);
    } else if (way == "Első sor" || way == "Utolsó sor") {
        // The button pressed from the keyboard hands the focus to its grid.
        const bool first = way == "Első sor";
        // Space presses a focused button. The focus isn't set back by hand here, so the check
        // after the branches proves that the button itself gave it to the grid.
        key(control<QPushButton>(inSource ? (first ? "Button1" : "Button2")
                                          : (first ? "Button4" : "Button5")),
            Qt::Key_Space);
    } else if (way == "in step") {
        // The other grid moves; this one follows it and then gets the focus.
        key(other, Qt::Key_Down);
        QCOMPARE(current(side), size_t(row));
        grid->setFocus(Qt::TabFocusReason);
    } else if (way == "search") {
        control<QAction>(inSource ? "Kef" : "kff")->trigger();
        auto* box = control<QLineEdit>(inSource ? "EkerE" : "EkerF");
        QCOMPARE(window().focusWidget(), box);
        QTest::keyClicks(box, inSource ? QStringLiteral("negy") : QStringLiteral("harm"));
        QTest::keyClick(box, Qt::Key_Return);
        grid->setFocus(Qt::TabFocusReason);
    }
    // The same four checks for each way. The column matters as much as the row, since it decides
    // which box the next key opens.
    QCOMPARE(window().focusWidget(), grid);
    QCOMPARE(current(side), size_t(row));
    QCOMPARE(grid->currentIndex().row(), row);
    QCOMPARE(grid->currentIndex().column(), column);

    // Enter stores from whichever box the first character opened.
    typeKeys(&window(), typed);
    QTest::keyClick(window().focusWidget(), Qt::Key_Return);
    // Looked up after the store, so that it refers to the line as it now stands.
    const melox::WorkLine& line = window().workspace().side(side).lines[size_t(row)];
    // The core and the grid's model are both compared with the typed text, so a lost first
    // character or a grid that was not refreshed would show.
    QCOMPARE(melox::ui::toQString(column == 0 ? line.start.view() : line.text.view()), typed);
    QCOMPARE(grid->model()->index(row, column).data().toString(), typed);
    if (row != 1)
        QCOMPARE(melox::ui::toQString(window().workspace().side(side).lines[1].text.view()),
                 QStringLiteral("abc"));
}

// Walks Enter through a line's boxes in their order, start, end, text and back to the grid, with
// one refused value on the way.
void ForditasTest::boxesStoreOnEnter() {
    showWorkspace();
    loadProject();
    auto* racsef = control<QTableView>("Racsef");
    auto* edit0 = control<QLineEdit>("Edit0");
    auto* edit1 = control<QLineEdit>("Edit1");
    auto* edit2 = control<QLineEdit>("Edit2");
    clickCell(racsef, 3, 0);
    QCOMPARE(edit0->text(), QStringLiteral("00:00:03,000"));

    // A start that fails the time-code check is reported and not stored.
    QStringList said;
    {
        // The inner block ends this script as soon as its one message has been answered, so it
        // does not watch the rest of the test.
        Script script{okay(&said)};
        // Opens the start box with "7" alone in it, which is no time code.
        QTest::keyClick(racsef, '7');
        QTest::keyClick(edit0, Qt::Key_Return);
        QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    }
    QCOMPARE(said.size(), 1);
    QCOMPARE(racsef->model()->index(3, 0).data().toString(), QStringLiteral("00:00:03,000"));
    // After the message the focus is still in the box, so the value can be corrected there.
    QCOMPARE(window().focusWidget(), edit0);
    // Escape puts the stored value back and goes to the grid.
    QTest::keyClick(edit0, Qt::Key_Escape);
    QCOMPARE(edit0->text(), QStringLiteral("00:00:03,000"));
    QCOMPARE(window().focusWidget(), racsef);

    edit0->setFocus();
    // Selected first, so that the typing replaces the old time.
    edit0->selectAll();
    QTest::keyClicks(edit0, QStringLiteral("00:00:03,500"));
    QTest::keyClick(edit0, Qt::Key_Return);
    QCOMPARE(racsef->model()->index(3, 0).data().toString(), QStringLiteral("00:00:03,500"));
    // Enter goes on to the next box. The end is stored unchanged below, which moves the focus on
    // to the text.
    QCOMPARE(window().focusWidget(), edit1);
    QTest::keyClick(edit1, Qt::Key_Return);
    QCOMPARE(window().focusWidget(), edit2);
    edit2->selectAll();
    // Much longer than the 12 characters of a time code, so a length limit taken over from the
    // time boxes would cut it short.
    QTest::keyClicks(edit2, QStringLiteral("Uj szoveg, hosszabb mint tizenket betu"));
    QTest::keyClick(edit2, Qt::Key_Return);
    QCOMPARE(racsef->model()->index(3, 2).data().toString(),
             QStringLiteral("Uj szoveg, hosszabb mint tizenket betu"));
    QCOMPARE(window().focusWidget(), racsef);
    // The grid's current column has followed the boxes from the start, where the click was, to the
    // text.
    QCOMPARE(racsef->currentIndex().column(), 2);
    // Down in a box moves the side and gives the grid the focus.
    edit2->setFocus();
    QTest::keyClick(edit2, Qt::Key_Down);
    QCOMPARE(current(WorkSide::Source), size_t(4));
    QCOMPARE(racsef->currentIndex().row(), 4);
    QCOMPARE(window().focusWidget(), racsef);
}

void ForditasTest::linesInsertedAndDeletedShowInTheGrid() {
    showWorkspace();
    loadProject();
    auto* racsff = control<QTableView>("Racsff");
    auto* model = racsff->model();
    // All texts of the translation in one string, read afresh at each call. An empty line shows as
    // nothing between two commas, or as a comma at the end.
    auto texts = [model] {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, 2).data().toString();
        return out.join(u',');
    };
    clickCell(racsff, 3, 2);
    // Delete in the translation's grid takes the line at once.
    QTest::keyClick(racsff, Qt::Key_Delete);
    QCOMPARE(texts(), QStringLiteral("Az első|sor,második,,x,negyedik"));
    // The grid's cursor must agree with the core after each change in the number of lines, or the
    // next edit would go to another line than the one shown.
    QCOMPARE(racsff->currentIndex().row(), int(current(WorkSide::Translation)));
    // The insert button's menu: a new empty line after the current one becomes current.
    clickCell(racsff, 4, 2);
    control<QAction>("Fpmu")->trigger();
    QCOMPARE(texts(), QStringLiteral("Az első|sor,második,,x,negyedik,"));
    QCOMPARE(current(WorkSide::Translation), size_t(5));
    QCOMPARE(racsff->currentIndex().row(), 5);
    control<QAction>("Fpme")->trigger();
    QCOMPARE(model->rowCount(), 7);
    QCOMPARE(racsff->currentIndex().row(), int(current(WorkSide::Translation)));
    // Each press deletes the current line. Both inserted lines are empty, so the five original
    // texts remain only if the cursor goes from one inserted line to the other between the
    // presses.
    press(&window(), "FsorDel");
    press(&window(), "FsorDel");
    QCOMPARE(texts(), QStringLiteral("Az első|sor,második,,x,negyedik"));
    // The source's own button, and its grid untouched by the translation's.
    QCOMPARE(control<QTableView>("Racsef")->model()->rowCount(), 6);
    // The source still has its six lines until its own button is pressed, which then takes one
    // from it alone.
    press(&window(), "EsorDel");
    QCOMPARE(control<QTableView>("Racsef")->model()->rowCount(), 5);
}

// The window's buttons and menu items show the words of their entries of
// the command list, and every workspace entry with words has a control; a
// control runs its entry on the side it belongs to.
void ForditasTest::controlsShowAndRunTheirEntries() {
    showWorkspace();
    loadProject();
    struct Row {
        const char* id;
        std::vector<const char*> controls;  // the source's, then the translation's
    };
    // Kept by hand: a new workspace entry with a caption needs a row here, or the second loop
    // below reports its id.
    const std::vector<Row> rows = {
        {"workspace-sync", {"cb1"}},
        {"workspace-check", {"BEell", "BFell"}},
        {"workspace-insert-after", {"MogeE", "MogeF"}},
        {"workspace-insert-before", {"eleE", "EleF"}},
        {"workspace-delete", {"EsorDel", "FsorDel"}},
        {"workspace-italic", {"DoltE", "DoltF"}},
        {"workspace-bold", {"VastagitottE", "VastagitottF"}},
        {"workspace-underline", {"AlahuzottE", "AlahuzottF"}},
        {"workspace-untag", {"MindenE", "MindenF"}},
        {"workspace-break", {"Button8", "Button9"}},
        {"workspace-cut", {"KivagasE", "KivagasF"}},
        {"workspace-copy", {"MasolasE", "MasolasF"}},
        {"workspace-paste", {"BeillesztesE", "BeillesztesF"}},
        {"workspace-find", {"BkerE", "BkerF"}},
        {"workspace-save", {"Esave", "Fsave"}},
        {"workspace-save-both", {"Pmm"}},
    };
    // Differences are collected and compared at the end, so one run names every control that is
    // wrong and not just the first.
    QStringList wrong, without;
    for (const Row& row : rows) {
        const melox::CommandEntry* e =
            melox::findListedCommand(row.id, melox::CommandScope::Workspace);
        QVERIFY2(e, row.id);
        for (const char* name : row.controls) {
            // The controls are a mix of buttons, a check box and menu actions, which have QObject
            // as their common base. Captions and hints are therefore read as properties.
            QObject* c = window().findChild<QObject*>(QLatin1String(name));
            QVERIFY2(c, name);
            if (c->property("text").toString() != QString::fromUtf8(e->caption))
                wrong << QLatin1String(name);
            // A hint is optional, and only an entry that has one is compared.
            if (e->hint && c->property("toolTip").toString() != QString::fromUtf8(e->hint))
                wrong << QLatin1String(name) + QStringLiteral(" (hint)");
        }
    }
    // The other direction: from the command list back to the table. Entries of other scopes, and
    // those without a caption, need no control.
    for (const melox::CommandEntry& e : melox::commandList()) {
        if (e.scope != melox::CommandScope::Workspace || !e.caption) continue;
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.id == e.id; }))
            without << QString::fromUtf8(e.id.data(), static_cast<qsizetype>(e.id.size()));
    }
    QCOMPARE(wrong.join(u' '), QString());
    QCOMPARE(without.join(u' '), QString());

    // Returns a copy of the current line's text, so a value kept from before a command doesn't
    // change with the table.
    const auto text = [this](WorkSide s) {
        const melox::SideTable& t = window().workspace().side(s);
        return melox::toUtf8(t.lines[t.current].text.view());
    };
    // The source's item and the translation's "|" (a MicroDVD side's button).
    const std::string translation = text(WorkSide::Translation);
    // Only the source may change; the translation's text, noted before, must come out the same.
    control<QAction>("DoltE")->trigger();
    QVERIFY(text(WorkSide::Source).starts_with("<i>"));
    QCOMPARE(text(WorkSide::Translation), translation);
    const std::string source = text(WorkSide::Source);
    // The mark goes to the end of the text and the source keeps its italic tag, so each control
    // worked on its own side.
    press(&window(), "Button9");
    QCOMPARE(text(WorkSide::Translation), translation + "|");
    QCOMPARE(text(WorkSide::Source), source);
}

void ForditasTest::searchingFromTheBox() {
    showWorkspace();
    loadProject();
    auto* ekerE = control<QLineEdit>("EkerE");
    control<QAction>("Kef")->trigger();
    QCOMPARE(window().focusWidget(), ekerE);
    // The capitals find "Negyedik": the search does not tell upper from lower case.
    QTest::keyClicks(ekerE, QStringLiteral("NEGY"));
    QTest::keyClick(ekerE, Qt::Key_Return);
    QCOMPARE(current(WorkSide::Source), size_t(5));
    QCOMPARE(control<QTableView>("Racsef")->currentIndex().row(), 5);
    QStringList said;
    Script script{okay(&said)};
    press(&window(), "BkerE");
    QVERIFY(script.done());
    // The first label ends in a blank, which is why two stand before the slash.
    QCOMPARE(said, QStringList{"Információ / Nincs (több) ilyen:  / NEGY"});
    QCOMPARE(current(WorkSide::Source), size_t(5));
}

// Files saved without an edit must come back byte for byte, the source in Windows-1250 and the
// translation in UTF-8 with its mark.
void ForditasTest::savingGivesBothFilesBack() {
    showWorkspace();
    loadProject();
    QStringList said;
    // One message box for each of the two saves.
    Script script{okay(&said), okay(&said)};
    press(&window(), "Esave");
    press(&window(), "Fsave");
    QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    QCOMPARE(said,
             QStringList({"Mentés / A Feliratot elmentettem", "Mentés / A Feliratot elmentettem"}));
    QCOMPARE(read(QStringLiteral("forras.srt")), kSource);
    QCOMPARE(read(QStringLiteral("cel.sub")), kTranslation);

    // An edit in the translation is written in the translation's own encoding.
    auto* racsff = control<QTableView>("Racsff");
    clickCell(racsff, 4, 2);
    QTest::keyClick(racsff, 'y');
    QTest::keyClick(control<QLineEdit>("Edit6"), Qt::Key_Return);
    Script again{okay()};
    window().findChild<QAction*>(QStringLiteral("Pfm"))->trigger();
    QVERIFY(again.done());
    // Only the one edited line may differ; the mark, the frame numbers and the line ends stay as
    // they were.
    QByteArray expected = kTranslation;
    expected.replace("{41}{42}x", "{41}{42}y");
    QCOMPARE(read(QStringLiteral("cel.sub")), expected);
}

void ForditasTest::anEmptyTranslationIsSavedUnderAName_data() {
    QTest::addColumn<QString>("name");  // typed into the file-name dialog; empty: "<<< Vissza"
    QTest::newRow("named") << "magyar";
    QTest::newRow("<<< Vissza writes nothing") << "";
}

void ForditasTest::anEmptyTranslationIsSavedUnderAName() {
    QFETCH(QString, name);
    showWorkspace();
    melox::ProjectChooser chooser(app_->session().box);
    // With the empty translation chosen, the source's file is all that load() needs.
    chooser.selectEmptyTranslation();
    QVERIFY(chooser.chosen(WorkSide::Source, melox::ui::toFsPath(native("forras.srt"))));
    QVERIFY(chooser.load(window().workspace()));
    window().tablesReplaced();
    // The empty translation has as many lines as the source but no path, and that is why saving
    // has to ask for a name.
    QCOMPARE(control<QTableView>("Racsff")->model()->rowCount(), 6);
    QCOMPARE(control<QLineEdit>("Eff")->text(), QString());

    QStringList said;
    QString title;
    Script script{{"TFileneve",
                   [&](QDialog* w) {
                       title = w->windowTitle();
                       if (name.isEmpty()) {
                           press(w, "Button1");
                           // The save is given up here, so no message follows and the okay step
                           // stays in the queue. This case is judged by the windows seen and not
                           // by done().
                           return;
                       }
                       auto* e1 = child<QLineEdit>(w, "e1");
                       e1->clear();
                       // Typed without an ending; the file read back below is the typed name with
                       // ".srt".
                       QTest::keyClicks(e1, name);
                       press(w, "Bok");
                   }},
                  okay(&said)};
    press(&window(), "Fsave");
    if (name.isEmpty()) {
        QCOMPARE(script.seen, QStringList{"TFileneve"});
        // Just the two files written by init(): the abandoned save left no third one.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).size(), 2);
        return;
    }
    QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    QCOMPARE(title, QStringLiteral("File nevének megadása"));
    QCOMPARE(said, QStringList{"Mentés / A Feliratot elmentettem"});
    // The source is time-based, and so is its empty translation.
    QVERIFY(read(name + QStringLiteral(".srt"))
                .startsWith("1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"));
    // The path box stays empty: the next save asks again.
    QCOMPARE(control<QLineEdit>("Eff")->text(), QString());
}

void ForditasTest::layoutSwitchAsksFirst_data() {
    QTest::addColumn<bool>("fromLarge");
    QTest::addColumn<QString>("answer");  // the message box's button
    QTest::addColumn<QSize>("size");      // the window afterwards
    QTest::addColumn<QString>("said");
    // The title and the question joined by " / ", as the step below puts them together.
    const QString toSmall =
        "Felbontás átállítása! / Biztos át akar térni a 800x600-as "
        "programbéli felbontásra?";
    // The height tells the layouts apart: 565 is the small one and 616 the large one. After "Nem"
    // the window keeps the large size.
    QTest::newRow("Igen to 800x600") << true << "Bigen" << QSize(681, 565) << toSmall;
    QTest::newRow("Nem keeps 1024x768") << true << "Bnem" << QSize(678, 616) << toSmall;
    // The test screen is 800x600: too small for the larger layout.
    QTest::newRow("1024x768 refused") << false << "Bok" << QSize(681, 565)
                                      << "Felbontás átállítása! / Túl kicsi a képernyő "
                                         "felbontása ahhoz, / hogy átállítsam a program "
                                         "felbontását!";
}

void ForditasTest::layoutSwitchAsksFirst() {
    QFETCH(bool, fromLarge);
    QFETCH(QString, answer);
    QFETCH(QSize, size);
    QFETCH(QString, said);
    // The refused row depends on this: on a wider screen the large layout might be allowed and
    // another box would come up.
    QVERIFY(QGuiApplication::primaryScreen()->size().width() <= 800);
    // Set before the workspace is entered, so that the window opens in the layout the row starts
    // from.
    app_->state().screenLayout =
        fromLarge ? melox::ui::ScreenLayout::Large : melox::ui::ScreenLayout::Small;
    showWorkspace();
    auto* felbonts11 = control<QAction>("felbonts11");
    auto* felbonts22 = control<QAction>("felbonts22");
    // The menu item of the layout in use is switched off; only the other one can be chosen.
    QCOMPARE(felbonts11->isEnabled(), fromLarge);
    QCOMPARE(felbonts22->isEnabled(), !fromLarge);
    QString seen;
    Script script{{"TKiszoveg", [&](QDialog* w) {
                       QStringList lines{w->windowTitle()};
                       for (const char* name : {"szoveg", "szoveg2"})
                           if (auto* l = w->findChild<QLabel*>(QLatin1String(name));
                               l && !l->text().isEmpty())
                               lines << l->text();
                       seen = lines.join(u" / ");
                       // The button differs from row to row, so okay(), which presses Bok only,
                       // won't do here.
                       press(w, qPrintable(answer));
                   }}};
    (fromLarge ? felbonts11 : felbonts22)->trigger();
    QVERIFY2(script.done(), qPrintable(script.seen.join(u' ')));
    QCOMPARE(seen, said);
    QCOMPARE(window().size(), size);
    const bool small = size.height() == 565;
    // The items swap only if the layout really changed. After "Nem" both are as they were before
    // the question.
    QCOMPARE(felbonts11->isEnabled(), !small);
    QCOMPARE(felbonts22->isEnabled(), small);
    QCOMPARE(app_->state().screenLayout,
             small ? melox::ui::ScreenLayout::Small : melox::ui::ScreenLayout::Large);
}

void ForditasTest::bothLayoutsShowEveryControlWhole_data() {
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << false << QSize(681, 565);
    QTest::newRow("1024x768") << true << QSize(678, 616);
}

void ForditasTest::bothLayoutsShowEveryControlWhole() {
    QFETCH(bool, large);
    QFETCH(QSize, size);
    showWorkspace();
    loadProject();
    // Called directly, with no question and no look at the screen, so the large layout can be
    // measured on a small test screen too.
    window().applyLayout(large);
    // Lets pending resize and layout events run before anything is measured.
    QCoreApplication::processEvents();
    QCOMPARE(window().size(), size);
    const QRect inside = window().rect();
    QStringList cut;
    for (QWidget* w : window().findChildren<QWidget*>()) {
        // Unnamed widgets are mostly the inner parts of Qt's own controls. Hidden ones and
        // separate windows take no room in the layout, so they are passed over too.
        if (w->objectName().isEmpty() || !w->isVisibleTo(&window()) || w->isWindow()) continue;
        // A control may sit inside a panel, so its corner is mapped to the window's coordinates
        // before the comparison.
        const QRect at(w->mapTo(&window(), QPoint(0, 0)), w->size());
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        // A caption as wide as its button already counts as cut, since it would leave no room for
        // the frame.
        const bool captionFits =
            text.isEmpty() || w->fontMetrics().horizontalAdvance(text) < w->width();
        // Reported when it reaches outside the window, is less than 12 pixels high or has a
        // caption too wide for it.
        if (!inside.contains(at) || at.height() < 12 || !captionFits) cut << w->objectName();
    }
    QCOMPARE(cut.join(u' '), QString());
    // Each grid keeps room for a few lines.
    for (const char* grid : {"Racsef", "Racsff"})
        QVERIFY(control<QTableView>(grid)->viewport()->height() >= 100);
}

void ForditasTest::leavingWithAChangeAsksFirst_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");    // a translation line was changed and stored
    QTest::addColumn<QString>("answer");  // the message box's button, empty when none is asked
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<bool>("saved");
    const char* ways[] = {"Kilépés", "<<< Vissza", "Vissza a főmenübe", "close box"};
    // Four rows for each way out: no change asks nothing, Mégsem stays, Nem leaves without saving,
    // and Igen saves and leaves.
    for (const char* w : ways) {
        const QString way = QString::fromUtf8(w);
        QTest::addRow("%s unchanged", w) << way << false << "" << true << false;
        QTest::addRow("%s Mégsem", w) << way << true << "Bmegsem" << false << false;
        QTest::addRow("%s Nem", w) << way << true << "Bnem" << true << false;
        QTest::addRow("%s Igen", w) << way << true << "Bigen" << true << true;
    }
    // The same change as in the rows above, but with the question switched off: the window closes
    // and the file stays unchanged.
    QTest::newRow("Kilépésnél: nincs kérdés") << "no question" << true << "" << true << false;
    // Esc is the grid's and the boxes' key: it never closes the workspace.
    QTest::newRow("Esc stays") << "Esc" << true << "" << false << false;
}

void ForditasTest::leavingWithAChangeAsksFirst() {
    QFETCH(QString, way);
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(bool, leaves);
    QFETCH(bool, saved);
    showWorkspace();
    loadProject();
    // The window was shown without the main menu, so the state that the menu would have set is set
    // here. A refused exit must leave it at For.
    app_->state().foState = MainState::For;
    auto* racsff = control<QTableView>("Racsff");
    if (changed) {
        clickCell(racsff, 4, 2);
        typeKeys(&window(), QStringLiteral("y"));
        QTest::keyClick(window().focusWidget(), Qt::Key_Return);
    }
    if (way == "no question") {
        // Turns the question off in the session, after which the row goes on as an ordinary exit
        // by BfKilepes.
        app_->session().editor.cbkiChecked = true;
        way = QStringLiteral("Kilépés");
    }

    QStringList said;
    // Set up for every row. Where no question is expected, the step must remain unused, and the
    // empty list of windows seen proves it.
    Script script{{"TKiszoveg", [&](QDialog* w) {
                       QStringList lines{w->windowTitle()};
                       for (const char* name : {"szoveg", "szoveg2"})
                           if (auto* l = w->findChild<QLabel*>(QLatin1String(name));
                               l && !l->text().isEmpty())
                               lines << l->text();
                       said << lines.join(u" / ");
                       press(w, qPrintable(answer));
                   }}};
    if (way == "Kilépés")
        press(&window(), "BfKilepes");
    else if (way == "<<< Vissza")
        press(&window(), "Bfvissza");
    else if (way == "Vissza a főmenübe")
        control<QAction>("Visszaafomenube1")->trigger();
    else if (way == "close box")
        window().close();
    else if (way == "Esc")
        for (QWidget* w : std::initializer_list<QWidget*>{racsff, control<QPushButton>("BfKilepes"),
                                                          control<QLineEdit>("EkerF")})
            QTest::keyClick(w, Qt::Key_Escape);

    // Events still waiting are handled before the window and the state are looked at.
    QCoreApplication::processEvents();
    // A window closed by the time limit would be in this list too, so the comparison also rules
    // out a stray dialog.
    QCOMPARE(script.seen, answer.isEmpty() ? QStringList() : QStringList{"TKiszoveg"});
    QCOMPARE(said, answer.isEmpty()
                       ? QStringList()
                       : QStringList{"A felirat mentése! / A felirat módosítva lett! / Elmenti?"});
    QCOMPARE(window().isVisible(), !leaves);
    QByteArray expected = kTranslation;
    // The edit reaches the file only through Igen. In each other row, the file on disk is the one
    // init() wrote.
    if (saved) expected.replace("{41}{42}x", "{41}{42}y");
    QCOMPARE(read(QStringLiteral("cel.sub")), expected);
    QCOMPARE(read(QStringLiteral("forras.srt")), kSource);
    // The close box counts as leaving the program, like Kilépés: both end in Ki, while the two
    // ways back to the main menu end in Vissza.
    const bool back = way == "<<< Vissza" || way == "Vissza a főmenübe";
    QCOMPARE(app_->state().foState, !leaves ? MainState::For
                                    : back  ? MainState::Vissza
                                            : MainState::Ki);
    // Covers Mégsem and Esc, the rows in which the window stays open.
    if (!leaves && changed) {
        // Nothing was thrown away: the change is still there to be saved.
        QCOMPARE(racsff->model()->index(4, 2).data().toString(), QStringLiteral("y"));
        QVERIFY(window().workspace().modified(WorkSide::Translation));
    }
}

// Supplies main() with a QApplication and runs the slots. The test class is declared in this
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(ForditasTest)
#include "translation_workspace_test.moc"
