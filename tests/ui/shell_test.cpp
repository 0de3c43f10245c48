// The application shell driven as a user drives it: the program starts with
// a command line, the main menu opens the editor, the open dialog, the new
// subtitle window, and an export goes through the format chooser and the
// file-name dialog. The windows really run modally; a script acts on each as
// it comes up.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "io/load.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/export_formats.h"
#include "ui/main_menu.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"

using melox::ui::App;
using melox::ui::EntryMode;
using melox::ui::fromFsPath;
using melox::ui::MainState;
using melox::ui::ScreenLayout;
using melox::ui::toFsPath;
using melox::ui::toQString;

namespace {

/// Acts on modal windows by name as they come up. A window that is up but not
/// the one the next step is for is left alone for a while (a window may pass
/// through on its way to another); one that stays too long is closed, so that
/// a fault fails the test instead of hanging it.
class Script {
  public:
    // The name is compared with the object name of the active modal window, so the order of the
    // steps is the order in which the windows must come up. A window that comes up twice needs two
    // steps.
    struct Step {
        QString window;
        std::function<void(QDialog*)> act;
    };

    // The script has to exist before the call that opens the first window, because that call may
    // not return until its windows have closed. The clock also starts here, so the time limit runs
    // even before a first window is up.
    explicit Script(std::initializer_list<Step> steps) : steps_(steps) {
        clock_.start();
        // The timer is a member and the sender, so the connection ends with the script and tick()
        // cannot run on a destroyed object.
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(10);
    }

    // A step leaves the queue when it is handed over, before its action runs, so this can turn
    // true while the last action is still waiting or working. One timeout keeps it false for good.
    bool done() const { return steps_.empty() && !timedOut_; }
    QStringList seen() const { return seen_; }

  private:
    // Looks at the topmost modal window and does one of three things: hands it the front step,
    // leaves it alone, or closes it once the time limit has passed.
    void tick() {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The clock keeps running while no window is up. The limit therefore counts from the last
        // step handed over, not from the moment the window appeared.
        if (!w || !w->isVisible()) return;
        // Until the queued action has started, the window can neither be given a further step nor
        // be closed by the time limit.
        if (pending_) return;
        // Just the front step is compared. A window named by a later step is treated as a
        // stranger, and so is whatever is still open once the queue is empty.
        if (!steps_.empty() && w->objectName() == steps_.front().window) {
            // The step is moved out before the queue drops it, and the shared pointer keeps it
            // alive until the queued call has used it.
            auto step = std::make_shared<Step>(std::move(steps_.front()));
            steps_.pop_front();
            seen_ << w->objectName();
            clock_.restart();
            // A step may open another modal window and wait in it; Qt does
            // not fire a timer again inside its own slot, so the step runs
            // from a timer of its own and this one keeps watching.
            pending_ = true;
            QTimer::singleShot(0, w, [this, step, window = QPointer<QDialog>(w)] {
                // Cleared before the action rather than after it: the action may sit inside
                // another modal window, and that window's step must be handed over meanwhile.
                pending_ = false;
                if (window) step->act(window);
            });
        } else if (clock_.elapsed() > 4000) {
            // Steps that still match later do run, but the script can no longer count as done.
            timedOut_ = true;
            // The entry goes among the window names, so the tests that print seen() on failure
            // show where the run got stuck.
            seen_ << QStringLiteral("timeout in ") + w->objectName();
            // Gives a window lying under the closed one its own four seconds instead of closing it
            // on the next tick.
            clock_.restart();
            w->done(QDialog::Rejected);
        }
    }

    // Steps still to be handed over, front first.
    std::deque<Step> steps_;
    QStringList seen_;
    QTimer timer_;
    // Time since construction, the last step handed over or the last timeout, whichever came
    // latest.
    QElapsedTimer clock_;
    bool timedOut_ = false;
    bool pending_ = false;
};

// Clicks a button by object name with a real mouse event. A missing or disabled button fails the
// test, since a disabled one would swallow the click and leave the window waiting.
void press(QDialog* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(QLatin1String(name));
    if (!b || !b->isEnabled()) {
        // The window is closed before the failure is recorded, because QFAIL returns from this
        // function at once and the modal window would otherwise stay up until the time limit.
        w->done(QDialog::Rejected);
        QFAIL(qPrintable(QStringLiteral("no enabled button ") + QLatin1String(name)));
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

// Row texts without surrounding blanks, so tests can compare plain names. findItem() trims in the
// same way, so a text returned here can be found again there.
QStringList items(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().trimmed();
    return out;
}

// Gives the first row whose trimmed text is equal, case included, or null when there is none.
QListWidgetItem* findItem(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == text) return list->item(i);
    return nullptr;
}

// Clicks the row where it is drawn, so the list reacts as it does to a user. With a missing row
// the check leaves just this function: the calling step carries on without a selection.
void clickItem(QListWidget* list, const QString& text, bool twice = false) {
    QListWidgetItem* item = findItem(list, text);
    QVERIFY2(item, qPrintable(text));
    // The rectangle below is in viewport coordinates, so a row that is scrolled out of view would
    // give a point outside the viewport.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // A widget double click is a press and release followed by a double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Opening for writing truncates, so an existing file is replaced. The file is flushed and closed
// when f goes out of scope, before the caller uses the path.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with
// expected bytes fails without a crash.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Three numbered cues in Windows-1250, where F5 is ő and E1 is á. The second text holds a bar, and
// the last cue ends with a single line break and no blank line. Tests that open it expect 3 lines
// and the "Time" mode.
const QByteArray kSrt =
    "1\r\n00:00:01,000 --> 00:00:02,500\r\nEls\xF5 sor\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nM\xE1sodik|sor\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nHarmadik\r\n";
// Two MicroDVD lines, whose braces hold the start and end frame. Tests that open it expect 2 lines
// and the "Frame" mode.
const QByteArray kSub = "{0}{25}Egy\r\n{30}{60}Kett\xF5\r\n";

/// Waits until `condition` holds or two seconds have passed.
template <class F>
bool eventually(F condition) {
    // The wait goes through qWait, which runs the event loop, so timers, scripts and windows keep
    // working while the condition is polled every 10 ms.
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < 2000) QTest::qWait(10);
    // Evaluated once more after the loop, so a condition that came true during the last wait still
    // counts. It must therefore be harmless to call repeatedly.
    return condition();
}

}  // namespace

// Qt Test runs each test slot once per row of the _data slot that shares its name, with init()
// before each row. Tests that need the program build their own App on the stack, so what carries
// over between rows is the temporary folder, and init() resets its files.
class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void screenLayout_data();
    void screenLayout();
    void commandLine_data();
    void commandLine();
    void startWithFile_data();
    void startWithFile();
    void openThroughMainMenu_data();
    void openThroughMainMenu();
    void newSubtitle_data();
    void newSubtitle();
    void translationTargetsRefuseTheOtherSide_data();
    void translationTargetsRefuseTheOtherSide();
    void exportWithOverwriteQuestion_data();
    void exportWithOverwriteQuestion();
    void openAnotherFromTheEditor();
    void noDocumentTakesNoInput();
    void newSubtitleLineMode_data();
    void newSubtitleLineMode();
    void saveUnderAnotherNameFollowsTheReader();
    // Declared apart from its test slot. Qt Test pairs the two by name, so the distance does not
    // matter.
    void detailedShiftReturnsToTheEditor_data();
    void enterPressesTheFocusedMenuButton_data();
    void enterPressesTheFocusedMenuButton();
    void openDialogByKeyboardAlone();
    void detailedShiftReturnsToTheEditor();

  private:
    // Created with the test object and removed with it, so the same folder serves the whole run.
    QTemporaryDir dir_;
    // Builds a path without touching the disk, so the _data slots can use it before init() has
    // written the files.
    QString path(const QString& name) const { return dir_.filePath(name); }
};

// Restores a known set of files before each row. Several tests compare whole directory listings,
// so one leftover export from an earlier row would break them.
void ShellTest::init() {
    QVERIFY(dir_.isValid());
    QDir d(dir_.path());
    // Just plain files are removed. The subfolder stays, which does no harm because mkpath() below
    // also succeeds when the folder exists.
    for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
    writeFile(path("a.srt"), kSrt);
    writeFile(path("b.sub"), kSub);
    // A file that the open dialog must not list and that must not start the editor.
    writeFile(path("c.txt"), "not a subtitle\r\n");
    // The upper-case extension checks that subtitles are recognised whatever the case of their
    // names.
    writeFile(path("FILM.SRT"), kSrt);
    d.mkpath(QStringLiteral("alfolder"));
}

// The rows sit on both sides of each limit. 799 wide is too small however high the screen is,
// while 1023 and 1024 wide fall on either side of the step from Small to Large.
void ShellTest::screenLayout_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<ScreenLayout>("layout");
    QTest::newRow("640x480") << QSize(640, 480) << ScreenLayout::TooSmall;
    QTest::newRow("799 wide") << QSize(799, 1200) << ScreenLayout::TooSmall;
    QTest::newRow("800x600") << QSize(800, 600) << ScreenLayout::Small;
    // Same width as the row above and a greater height, yet no layout fits: at exactly 800 wide
    // the height matters.
    QTest::newRow("800 wide, not 600 high") << QSize(800, 768) << ScreenLayout::None;
    QTest::newRow("801x600") << QSize(801, 600) << ScreenLayout::Small;
    QTest::newRow("1023x768") << QSize(1023, 768) << ScreenLayout::Small;
    // The height drops from 768 to 600 against the row above and the layout still becomes Large,
    // so here the width decides.
    QTest::newRow("1024x600") << QSize(1024, 600) << ScreenLayout::Large;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << ScreenLayout::Large;
}

void ShellTest::screenLayout() {
    QFETCH(QSize, screen);
    QFETCH(ScreenLayout, layout);
    QCOMPARE(melox::ui::screenLayoutFor(screen), layout);
}

// Two questions per row: which path the arguments give, and whether that path goes to the editor.
void ShellTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("startPath");
    QTest::addColumn<bool>("opensEditor");
    const QString film = path("FILM.SRT");
    QTest::newRow("none") << QStringList() << "" << false;
    QTest::newRow("existing file, the second argument is ignored")
        << QStringList{film, "-x"} << film << true;
    // The last six characters of the path are "LM.SRT", so the arguments are a path ending in "FI"
    // and "LM.SRT". They must be glued together with nothing between them.
    QTest::newRow("path split in two")
        << QStringList{film.left(film.size() - 6), film.right(6)} << film << true;
    // A text file is still accepted as the start path; it just does not open the editor.
    QTest::newRow("text file") << QStringList{path("c.txt")} << path("c.txt") << false;
    // No test creates this file, so the row shows that the extension is enough, in mixed case too.
    QTest::newRow("MicroDVD in upper case") << QStringList{"/x/y.SuB"} << "/x/y.SuB" << true;
}

void ShellTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QString, startPath);
    QFETCH(bool, opensEditor);
    QCOMPARE(melox::ui::startPathFrom(args), startPath);
    // Asked about the expected path, not the one computed above, so the two functions are tested
    // independently.
    QCOMPARE(melox::ui::opensInEditor(startPath), opensEditor);
}

void ShellTest::startWithFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lines");  // -1: the editor must not open
    QTest::newRow(".SRT opens the editor") << "FILM.SRT" << 3;
    QTest::newRow(".sub opens the editor") << "b.sub" << 2;
    QTest::newRow(".txt is ignored") << "c.txt" << -1;
}

// With a subtitle on the command line the editor must come up by itself once the main window is
// shown, load the file and end the program when it is left. With another file the main menu must
// simply stay.
void ShellTest::startWithFile() {
    QFETCH(QString, file);
    QFETCH(int, lines);
    App app({path(file)});
    QCOMPARE(app.state().startPath, path(file));
    QCOMPARE(app.foForm()->windowTitle(), QStringLiteral("Melox v6.805VN"));
    QCOMPARE(app.foForm()->size(), QSize(273, 355));

    if (lines < 0) {
        app.foForm()->show();
        // The editor would open from the event loop, so the loop has to run for a while before the
        // absence of a modal window means anything.
        QTest::qWait(300);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(app.foForm()->isVisible());
        QVERIFY(!app.foForm()->isClosed());
        app.foForm()->close();
        return;
    }

    size_t seenLines = 0;
    QString seenPath;
    Script script{{"TFelirat", [&](QDialog* w) {
                       // The step does not rely on the file having been read before the editor
                       // appears: it waits up to two seconds for lines.
                       eventually([&] { return app.session().doc.lineCount() > 0; });
                       seenLines = app.session().doc.lineCount();
                       seenPath = fromFsPath(app.session().document.path);
                       w->done(QDialog::Rejected);
                   }}};
    app.foForm()->show();
    // show() returns at once and nothing here blocks in a modal window, so the event loop has to
    // be run until the script has had its window.
    QVERIFY(eventually([&] { return script.done(); }));
    QCOMPARE(seenLines, size_t(lines));
    QCOMPARE(QDir::fromNativeSeparators(seenPath), path(file));
    // The start path is used up by the opening.
    QVERIFY(app.state().startPath.isEmpty());
    // Leaving the editor other than "Vissza a főmenübe" ends the program.
    QVERIFY(eventually([&] { return app.foForm()->isClosed(); }));
}

void ShellTest::openThroughMainMenu_data() {
    QTest::addColumn<QString>("file");  // empty: "<<< Vissza"
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("mode");
    QTest::newRow("click and Megnyitás") << "a.srt" << false << 3 << "Time";
    QTest::newRow("double click") << "b.sub" << true << 2 << "Frame";
    QTest::newRow("<<< Vissza") << "" << false << 0 << "";
}

void ShellTest::openThroughMainMenu() {
    QFETCH(QString, file);
    QFETCH(bool, doubleClick);
    QFETCH(int, lines);
    QFETCH(QString, mode);
    App app({});
    // This is the folder the open dialog lists, so the test sees just the files written by init().
    app.session().document.folder = toFsPath(dir_.path());

    QStringList files, folders;
    QString e1, title;
    QSize size;
    bool onTop = false;
    // A number no row expects. The "<<< Vissza" row expects 0, and starting from 0 would let it
    // pass without the editor having been looked at.
    size_t seenLines = 99;
    QString seenMode;
    // Both steps are needed in each row: the editor comes up after "<<< Vissza" too, with an empty
    // document.
    Script script{{"TKereses",
                   [&](QDialog* w) {
                       title = w->windowTitle();
                       size = w->size();
                       onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                       auto* flb = w->findChild<QListWidget*>("flb");
                       files = items(flb);
                       folders = items(w->findChild<QListWidget*>("dlb"));
                       // Ends the step here, so e1 stays empty and no file is clicked.
                       if (file.isEmpty()) return press(w, "Bvissza");
                       clickItem(flb, file, doubleClick);
                       // Read before "Megnyitás" is pressed, while the click on the row is the
                       // last thing that happened. After a double click the dialog object still
                       // exists, so the box can be read there too.
                       e1 = w->findChild<QLineEdit*>("e1")->text();
                       if (!doubleClick) press(w, "Bmegnyitas");
                   }},
                  {"TFelirat", [&](QDialog* w) {
                       seenLines = app.session().doc.lineCount();
                       seenMode = toQString(app.session().editor.beosztas);
                       w->done(QDialog::Rejected);
                   }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    // The windows run modally inside this click. It returns after the last of them has closed,
    // which is why the results can be checked straight away.
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));

    QCOMPARE(title, QStringLiteral("Felirat megnyitása"));
    QCOMPARE(size, QSize(580, 474));
    QVERIFY(onTop);
    // The mask lets subtitles through whatever their case; nothing else.
    QCOMPARE(files, (QStringList{"FILM.SRT", "a.srt", "b.sub"}));
    QVERIFY(folders.contains("alfolder"));
    QCOMPARE(seenLines, size_t(lines));
    if (file.isEmpty()) {
        QVERIFY(app.session().document.path.empty());
        // Going back is recorded as its own way out of the dialog.
        QCOMPARE(app.state().openExit, melox::OpenExit::Vissza);
    } else {
        QCOMPARE(e1, file);
        QCOMPARE(seenMode, mode);
        // The document holds its path with the platform's separators, while QTemporaryDir gives
        // forward slashes, so the expected value is converted.
        QCOMPARE(fromFsPath(app.session().document.path), QDir::toNativeSeparators(path(file)));
        QCOMPARE(toQString(app.session().document.name), file);
    }
    QVERIFY(app.foForm()->isClosed());
}

void ShellTest::newSubtitle_data() {
    QTest::addColumn<QString>("button");  // "Esc" for the key
    QTest::addColumn<QString>("mode");    // empty: the editor must not open
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // The first line of a time-based subtitle runs from zero to one second.
    QTest::newRow("time based") << "Bsrt"
                                << "Time"
                                << "00:00:00,000"
                                << "00:00:01,000";
    // The frame-based one runs from frame 0 to frame 10.
    QTest::newRow("frame based") << "Bsub"
                                 << "Frame"
                                 << "0"
                                 << "10";
    QTest::newRow("Vissza") << "Bvissza"
                            << ""
                            << ""
                            << "";
    QTest::newRow("Esc") << "Esc"
                         << ""
                         << ""
                         << "";
}

// Starts a new subtitle from the main menu in both modes and also leaves the chooser without a
// choice. A choice must give the editor one ready-made line; no choice must leave the main menu as
// it was.
void ShellTest::newSubtitle() {
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(QString, start);
    QFETCH(QString, end);
    App app({});
    QString seenMode, seenStart, seenEnd, title;
    size_t seenLines = 0;
    MainState stateDuringEditor = MainState::Be;
    Script script{{"TUjFelirat",
                   [&](QDialog* w) {
                       title = w->windowTitle();
                       if (button == "Esc")
                           QTest::keyClick(w, Qt::Key_Escape);
                       else
                           press(w, qPrintable(button));
                   }},
                  {"TFelirat", [&](QDialog* w) {
                       eventually([&] { return app.session().doc.lineCount() > 0; });
                       const auto& doc = app.session().doc;
                       seenLines = doc.lineCount();
                       // Lines are numbered from 1, so the first one may be read just when the
                       // count is above zero.
                       if (seenLines > 0) {
                           seenStart = toQString(doc.lineAt(1).get(melox::Field::Start));
                           seenEnd = toQString(doc.lineAt(1).get(melox::Field::End));
                       }
                       seenMode = toQString(app.session().editor.beosztas);
                       stateDuringEditor = app.state().foState;
                       w->done(QDialog::Rejected);
                   }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Új felirat készítése"));

    if (mode.isEmpty()) {
        // The editor's step is still in the queue here, so done() would be false. The list of
        // windows met proves instead that the editor did not open.
        QCOMPARE(script.seen(), QStringList{"TUjFelirat"});
        QCOMPARE(app.state().foState, MainState::Be);
        QVERIFY(app.foForm()->isVisible());
        QVERIFY(!app.foForm()->isClosed());
        app.foForm()->close();
        return;
    }
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QCOMPARE(seenMode, mode);
    QCOMPARE(seenLines, size_t(1));
    QCOMPARE(seenStart, start);
    QCOMPARE(seenEnd, end);
    QCOMPARE(app.state().entryMode, EntryMode::Mas);
    QVERIFY(app.foForm()->isClosed());
}

// Boxes 0 and 1 form one pair, 2 and 3 another. Each target is tried while the other box of its
// pair already holds the file.
void ShellTest::translationTargetsRefuseTheOtherSide_data() {
    QTest::addColumn<melox::OpenTarget>("target");
    QTest::addColumn<int>("other");  // which box holds the file already: 0..3 as below
    QTest::addColumn<QString>("line1");
    QTest::addColumn<int>("filled");  // which box the file goes into when it is free
    // 0 eredeti, 1 forditott, 2 forditas1, 3 forditas2
    QTest::newRow("Eredeti") << melox::OpenTarget::Eredeti << 1
                             << "Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!" << 0;
    QTest::newRow("Forditott") << melox::OpenTarget::Forditott << 0
                               << "Ezt a feliratot már betöltötte a \"Eredeti felirat\"-hoz!" << 1;
    QTest::newRow("Forditas1") << melox::OpenTarget::Forditas1 << 3
                               << "Ezt a feliratot már betöltötte a \"Fordított felirat\"-hoz!"
                               << 2;
    // The article before the quoted name is "az" in this row and "a" in the others; the comparison
    // is exact.
    QTest::newRow("Forditas2") << melox::OpenTarget::Forditas2 << 2
                               << "Ezt a feliratot már betöltötte az \"Eredeti felirat\"-hoz!" << 3;
}

// A file already loaded for one side of a translation must be refused for the other. The first
// choice, a.srt, brings up the report, and the second, b.sub, must then be accepted in the same
// dialog.
void ShellTest::translationTargetsRefuseTheOtherSide() {
    QFETCH(melox::OpenTarget, target);
    QFETCH(int, other);
    QFETCH(QString, line1);
    QFETCH(int, filled);
    App app({});
    auto& st = app.state();
    // The order must match the numbers used in the data rows, since both "other" and "filled"
    // index this array.
    std::filesystem::path* boxes[] = {&st.translation.eredeti, &st.translation.forditott,
                                      &st.translation.forditas1, &st.translation.forditas2};
    app.session().document.folder = toFsPath(dir_.path());
    // The target decides where the chosen path goes: into one of the translation boxes rather than
    // into the editor.
    st.openTarget = target;
    *boxes[other] = toFsPath(QDir::toNativeSeparators(path("a.srt")));

    QString reportTitle, reportLine, e1After;
    bool stillOpen = false;
    // The dialog needs a step before the report and another after it, because it becomes the
    // active modal window again once the report is closed.
    Script script{{"TKereses",
                   [&](QDialog* w) {
                       clickItem(w->findChild<QListWidget*>("flb"), "a.srt");
                       press(w, "Bmegnyitas");
                   }},
                  {"TKiszoveg",
                   [&](QDialog* w) {
                       reportTitle = w->windowTitle();
                       reportLine = w->findChild<QLabel*>("szoveg")->text();
                       press(w, "Bok");
                   }},
                  {"TKereses", [&](QDialog* w) {
                       // Refused: the dialog stays for another choice.
                       stillOpen = true;
                       // The refused name must have been cleared; it is read before the next click
                       // fills the box again.
                       e1After = w->findChild<QLineEdit*>("e1")->text();
                       clickItem(w->findChild<QListWidget*>("flb"), "b.sub");
                       press(w, "Bmegnyitas");
                   }}};
    // The dialog is run directly, without the main menu. exec() returns once b.sub has been
    // accepted.
    app.kereses()->exec();
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QCOMPARE(reportTitle, QStringLiteral("Duplikáció"));
    QCOMPARE(reportLine, line1);
    QVERIFY(stillOpen);
    QVERIFY(e1After.isEmpty());
    QCOMPARE(fromFsPath(*boxes[filled]), QDir::toNativeSeparators(path("b.sub")));
    // Nothing is read into the editor's document for a translation target.
    QCOMPARE(app.session().doc.lineCount(), size_t(0));
}

// The rows take different paths through one script: "Igen" uses three of its steps, "Nem" all four
// and "<<< Vissza" two.
void ShellTest::exportWithOverwriteQuestion_data() {
    QTest::addColumn<QString>("answer");   // to "Felülírjam?", or "Vissza" for the name dialog
    QTest::addColumn<QString>("written");  // the file that must hold the export
    QTest::addColumn<bool>("oldKept");     // film.ass still holds its old bytes
    QTest::newRow("Igen overwrites") << "Bigen"
                                     << "film.ass" << false;
    QTest::newRow("Nem, then another name") << "Bnem"
                                            << "masik.ass" << true;
    QTest::newRow("<<< Vissza writes nothing") << "Vissza"
                                               << "" << true;
}

// Exports an opened subtitle to a format whose default file name is already taken, then checks the
// disk and the session for each answer.
void ShellTest::exportWithOverwriteQuestion() {
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(bool, oldKept);
    App app({});
    auto& s = app.session();
    QVERIFY(melox::openFile(s, toFsPath(path("a.srt"))).opened);
    s.document.folder = toFsPath(dir_.path());
    // The name dialog derives its suggestion from this: "film.srt" is offered as "film", and with
    // the chosen format that meets the existing film.ass.
    s.document.name = u"film.srt";
    writeFile(path("film.ass"), "old");
    // Must not show up in the name dialog, whose filter lets through just *.ass.
    writeFile(path("film.srt"), "x");

    QString e1, filter, question, title;
    QStringList files;
    // Steps may be left over, depending on the answer, so this test checks the outcome and does
    // not ask whether the script is done.
    Script script{{"TMentesMaskent",
                   [&](QDialog* w) {
                       title = w->windowTitle();
                       auto* lista = w->findChild<QListWidget*>("Lista");
                       // A failed check inside a step leaves just the step, not the test. The
                       // window then stays open until the script's time limit closes it.
                       QCOMPARE(lista->count(), 56);
                       clickItem(lista, "Advanced SubStation Alpha", true);
                   }},
                  {"TFileneve",
                   [&](QDialog* w) {
                       e1 = w->findChild<QLineEdit*>("e1")->text();
                       filter = w->findChild<QComboBox*>("fcb")->currentText();
                       files = items(w->findChild<QListWidget*>("flb"));
                       if (answer == "Vissza") return press(w, "Button1");
                       press(w, "Bok");
                   }},
                  {"TKiszoveg",
                   [&](QDialog* w) {
                       question = w->findChild<QLabel*>("szoveg")->text() + " / " +
                                  w->findChild<QLabel*>("szoveg2")->text();
                       // The answer column holds the object name of the button in the question
                       // box.
                       press(w, qPrintable(answer));
                   }},
                  {"TFileneve", [&](QDialog* w) {
                       // After "Nem" the dialog waits for another name.
                       auto* name = w->findChild<QLineEdit*>("e1");
                       name->clear();
                       QTest::keyClicks(name, "mas.ik");  // a full stop cannot be typed
                       press(w, "Bok");
                   }}};
    // Going back from the name dialog returns to the format chooser, for which the script has no
    // step. This timer leaves the chooser well before the script's four seconds would close it as
    // a timeout.
    if (answer == "Vissza") {
        QTimer::singleShot(600, app.mentesMaskent(), [&] {
            if (app.mentesMaskent()->isVisible()) press(app.mentesMaskent(), "Button1");
        });
    }
    const int result = app.mentesMaskent()->exec();

    QCOMPARE(title, QStringLiteral("Mentés másként"));
    QCOMPARE(e1, QStringLiteral("film"));
    QCOMPARE(filter, QStringLiteral("Advanced SubStation Alpha (*.ass)"));
    QCOMPARE(files, QStringList{"film.ass"});
    // Both sides are booleans: the file must still hold "old" exactly when the row says so.
    QCOMPARE(readFile(path("film.ass")) == "old", oldKept);
    // The document keeps its own name: a later "Mentés" must not hit the export.
    QCOMPARE(toQString(s.document.name), QStringLiteral("film.srt"));
    if (written.isEmpty()) {
        // Leaving writes nothing: no second .ass file may appear beside the old one, and the
        // session notes that the name dialog was cancelled.
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(s.nameDialogCancelled);
        QCOMPARE(QDir(dir_.path()).entryList({"*.ass"}), QStringList{"film.ass"});
        return;
    }
    // Checked after the early return, because the question is not asked when the user goes back.
    QCOMPARE(question, QStringLiteral("Már létezik a file! / Felülírjam?"));
    QCOMPARE(result, int(QDialog::Accepted));
    const QByteArray out = readFile(path(written));
    // "Dialogue:" starts the event lines of an ASS file, so its presence shows that the chosen
    // format was written.
    QVERIFY2(out.contains("Dialogue:"), out.constData());
    // The text of the last line, so the export reached the end of the document.
    QVERIFY(out.contains("Harmadik"));
}

namespace {

/// The open dialog's choice of `file`, or "<<< Vissza" when it is empty.
Script::Step choose(const QString& file) {
    // The name is captured by value, because the step runs long after this function has returned.
    return {"TKereses", [file](QDialog* w) {
                if (file.isEmpty()) return press(w, "Bvissza");
                clickItem(w->findChild<QListWidget*>("flb"), file);
                press(w, "Bmegnyitas");
            }};
}

// Finds a child by type and object name; the result is null when no child matches both.
template <class T>
T* in(QDialog* w, const char* name) {
    return w->findChild<T*>(QLatin1String(name));
}

}  // namespace

// The editor is modal, so the open dialog it opens must be modal too: shown
// any other way it takes no click or key at all, and cannot even be closed.
void ShellTest::openAnotherFromTheEditor() {
    App app({});
    app.session().document.folder = toFsPath(dir_.path());
    size_t linesAfterSecond = 0, linesAfterVissza = 0;
    QString nameAfterVissza;
    // The editor has three steps because it becomes the active modal window again each time the
    // open dialog closes. The files go from a.srt with 3 lines to b.sub with 2, and then the
    // dialog is cancelled.
    Script script{choose("a.srt"),
                  {"TFelirat",
                   [&](QDialog* w) {
                       QCOMPARE(app.session().doc.lineCount(), size_t{3});
                       // The open dialog runs while this call is still waiting, so the following
                       // steps are handed over from within it.
                       in<QAction>(w, "Feliratmegnyitasa1")->trigger();  // Ctrl+O
                   }},
                  choose("b.sub"),
                  {"TFelirat",
                   [&](QDialog* w) {
                       linesAfterSecond = app.session().doc.lineCount();
                       // The second way to the same dialog, by button instead of menu action.
                       QTest::mouseClick(in<QPushButton>(w, "Btallozas"), Qt::LeftButton);
                   }},
                  choose(""),
                  {"TFelirat", [&](QDialog* w) {
                       linesAfterVissza = app.session().doc.lineCount();
                       nameAfterVissza = in<QLineEdit>(w, "Efilenev")->text();
                       w->done(QDialog::Rejected);
                   }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QCOMPARE(linesAfterSecond, size_t{2});
    // "<<< Vissza" returns to the editor with the document as it was.
    QCOMPARE(linesAfterVissza, size_t{2});
    QCOMPARE(nameAfterVissza, QStringLiteral("b.sub"));
}

// With the open dialog cancelled there is no document: nothing takes input,
// so nothing can be typed that a save would then silently drop.
void ShellTest::noDocumentTakesNoInput() {
    App app({});
    app.session().document.folder = toFsPath(dir_.path());
    // Collects the names of the controls that break the rule, so a failed comparison lists them.
    QStringList enabled;
    // Starts at the failing value, so a step that did not run cannot pass for a disabled save.
    bool saveEnabled = true;
    Script script{choose(""), {"TFelirat", [&](QDialog* w) {
                                   for (const char* name :
                                        {"kezdes", "befejezes", "kulonbseg", "Emodositas", "szoveg",
                                         "Bov", "Bovm", "Bhangutanzo", "BOsszes", "BF", "Blista",
                                         "Bfelmp", "Bmentes", "BMMN", "Bertek", "RB1"}) {
                                       auto* c = in<QWidget>(w, name);
                                       // A control that cannot be found counts as a failure too; a
                                       // renamed one would otherwise drop out of the test
                                       // silently.
                                       if (!c || c->isEnabled()) enabled << QLatin1String(name);
                                   }
                                   auto* szoveg = in<QTextEdit>(w, "szoveg");
                                   szoveg->setFocus();
                                   QTest::keyClicks(szoveg, QStringLiteral("elveszne"));
                                   // Saving can be reached through a button and two menu actions,
                                   // and one of them being enabled is enough to fail.
                                   saveEnabled = in<QPushButton>(w, "Bmentes")->isEnabled() ||
                                                 in<QAction>(w, "Mentes1")->isEnabled() ||
                                                 in<QAction>(w, "MentM1")->isEnabled();
                                   w->done(QDialog::Rejected);
                               }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QCOMPARE(enabled, QStringList{});
    QVERIFY(!saveEnabled);
    QCOMPARE(app.session().doc.lineCount(), size_t{0});
}

void ShellTest::newSubtitleLineMode_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("maxLength");
    // 12 is the length of a full time such as "00:00:01,000".
    QTest::newRow("time based") << "Bsrt" << 12;
    // Six digits, so frame numbers up to 999999 fit.
    QTest::newRow("frame based") << "Bsub" << 6;
}

// A new subtitle is edited line by line at once, in boxes as long as its mode's values.
void ShellTest::newSubtitleLineMode() {
    QFETCH(QString, button);
    QFETCH(int, maxLength);
    App app({});
    bool rb1Enabled = false, rb1Checked = false;
    QList<int> lengths;
    Script script{{"TUjFelirat", [&](QDialog* w) { press(w, qPrintable(button)); }},
                  {"TFelirat", [&](QDialog* w) {
                       eventually([&] { return app.session().doc.lineCount() > 0; });
                       auto* rb1 = in<QRadioButton>(w, "RB1");
                       rb1Enabled = rb1->isEnabled();
                       rb1Checked = rb1->isChecked();
                       for (const char* name : {"kezdes", "befejezes", "Emodositas"})
                           lengths << in<QLineEdit>(w, name)->maxLength();
                       // A Backspace does not take the box's room away.
                       auto* kezdes = in<QLineEdit>(w, "kezdes");
                       // The cursor stands after the first character, so the Backspace really
                       // deletes one. The length limit read afterwards must be unchanged.
                       kezdes->setFocus();
                       kezdes->setCursorPosition(1);
                       QTest::keyClick(kezdes, Qt::Key_Backspace);
                       lengths << kezdes->maxLength();
                       w->done(QDialog::Rejected);
                   }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn2"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QVERIFY(rb1Enabled);
    QVERIFY(rb1Checked);
    // Three boxes and then the first of them again after the Backspace, hence four equal values.
    QCOMPARE(lengths, (QList<int>{maxLength, maxLength, maxLength, maxLength}));
}

// "Felirat mentése más néven" starts off, comes on once a reader has read a
// file, and stays off for a file that gives no kind: there is nothing to save.
void ShellTest::saveUnderAnotherNameFollowsTheReader() {
    // The extension gets the file into the dialog's list, but its content is no subtitle, so
    // reading it must fail with a report.
    writeFile(path("zz.srt"), "nem felirat\r\n");
    App app({});
    app.session().document.folder = toFsPath(dir_.path());
    QList<bool> states;
    // Two openings in one editor session: a good file switches the action on, then the unreadable
    // one must switch it off again.
    Script script{choose("a.srt"),
                  {"TFelirat",
                   [&](QDialog* w) {
                       states << in<QAction>(w, "MentM1")->isEnabled();
                       in<QAction>(w, "Feliratmegnyitasa1")->trigger();
                   }},
                  choose("zz.srt"),
                  {"TKiszoveg", [&](QDialog* w) { press(w, "Bok"); }},
                  {"TFelirat", [&](QDialog* w) {
                       states << in<QAction>(w, "MentM1")->isEnabled();
                       w->done(QDialog::Rejected);
                   }}};
    // The starting state, checked before a window is shown or a file read.
    QCOMPARE(app.felirat()->findChild<QAction*>("MentM1")->isEnabled(), false);
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QCOMPARE(states, (QList<bool>{true, false}));
}

void ShellTest::detailedShiftReturnsToTheEditor_data() {
    QTest::addColumn<bool>("opened");  // a file opened, or a new subtitle typed into
    QTest::addColumn<QString>("way");  // how the detailed window is left
    // Two kinds of document and four ways out give eight rows, named for example "opened, Bmodok".
    for (bool opened : {false, true}) {
        for (const char* way : {"Button1", "Bmodok", "Esc", "close"})
            QTest::newRow(qPrintable(
                QStringLiteral("%1, %2").arg(opened ? "opened" : "new").arg(QLatin1String(way))))
                << opened << QString::fromLatin1(way);
    }
}

// The editor steps aside while "Részletes módosítás" is open and comes back
// with the same document however that window is left; the main menu never
// shows up meanwhile, and the editor still takes commands afterwards.
void ShellTest::detailedShiftReturnsToTheEditor() {
    QFETCH(bool, opened);
    QFETCH(QString, way);
    App app({});
    app.session().document.folder = toFsPath(dir_.path());
    // The flags start at the values that fail, so a step that was skipped is noticed.
    bool editorHidden = false, menuShownDuring = true, menuShownAfter = true;
    bool editorBack = false;
    QString textAfter, startAfter;
    size_t linesAfter = 0;
    // Both kinds of row share this step. A new subtitle first gets some text, which must survive
    // the trip to the other window.
    auto typeAndOpen = [&](QDialog* w) {
        eventually([&] { return app.session().doc.lineCount() > 0; });
        if (!opened) {
            auto* szoveg = in<QTextEdit>(w, "szoveg");
            szoveg->setFocus();
            QTest::keyClicks(szoveg, QStringLiteral("Uj szoveg"));
        }
        QTest::mouseClick(in<QPushButton>(w, "Breszletes"), Qt::LeftButton);
    };
    // The first window depends on the row: the open dialog for a file, the format choice for a new
    // subtitle.
    Script script{
        {opened ? "TKereses" : "TUjFelirat",
         [&](QDialog* w) {
             if (!opened) return press(w, "Bsrt");
             clickItem(w->findChild<QListWidget*>("flb"), QStringLiteral("a.srt"));
             press(w, "Bmegnyitas");
         }},
        {"TFelirat", typeAndOpen},
        {"TReszletes",
         [&](QDialog* w) {
             editorHidden = !app.felirat()->isVisible();
             menuShownDuring = app.foForm()->isVisible();
             // The key, the window's own close and the two buttons must end in the same place, the
             // editor.
             if (way == "Esc") {
                 QTest::keyClick(w, Qt::Key_Escape);
             } else if (way == "close") {
                 w->close();
             } else {
                 // Of the four ways, "Bmodok" is the one expected to change the times, so it is
                 // given an amount: one second.
                 if (way == "Bmodok")
                     in<QLineEdit>(w, "Emodositas2")->setText(QStringLiteral("00:00:01,000"));
                 press(w, qPrintable(way));
             }
         }},
        {"TFelirat", [&](QDialog* w) {
             editorBack = w->isVisible();
             menuShownAfter = app.foForm()->isVisible();
             const auto& doc = app.session().doc;
             linesAfter = doc.lineCount();
             // Without a line there is nothing to read, and the count checked after the run then
             // reports the failure.
             if (linesAfter > 0) {
                 textAfter = toQString(doc.lineAt(1).get(melox::Field::Words));
                 startAfter = toQString(doc.lineAt(1).get(melox::Field::Start));
             }
             // Still working: "Utolsó sor" moves to the last line.
             QTest::mouseClick(in<QPushButton>(w, "Butolso"), Qt::LeftButton);
             w->done(QDialog::Rejected);
         }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>(opened ? "BitBtn3" : "BitBtn2"),
                      Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QVERIFY(editorHidden);
    QVERIFY(!menuShownDuring);
    QVERIFY(editorBack);
    QVERIFY(!menuShownAfter);
    QCOMPARE(linesAfter, opened ? size_t{3} : size_t{1});
    // The typed text exists just in the new subtitle.
    if (!opened) QCOMPARE(textAfter, QStringLiteral("Uj szoveg"));
    const bool shifted = way == "Bmodok";
    // Only the shift moves the start, by one second: from 00:00:01,000 to 00:00:02,000 for the
    // opened file and from zero to 00:00:01,000 for the new one. Other ways out leave it alone.
    const char* start = opened ? (shifted ? "00:00:02,000" : "00:00:01,000")
                               : (shifted ? "00:00:01,000" : "00:00:00,000");
    QCOMPARE(startAfter, QString::fromLatin1(start));
}

void ShellTest::enterPressesTheFocusedMenuButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");  // the window it opens; empty: the program ends
    QTest::newRow("Új felirat készítése") << "BitBtn2"
                                          << "TUjFelirat";
    QTest::newRow("Verzióinfo") << "Button1"
                                << "TVerzioinfo";
    QTest::newRow("the close picture") << "BitBtn1"
                                       << "";
}

void ShellTest::enterPressesTheFocusedMenuButton() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    App app({});
    // For the row without a window the step can match nothing and stays in the queue, which is why
    // done() is checked just in the other rows.
    Script script{{window, [](QDialog* w) { w->done(QDialog::Rejected); }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    auto* b = app.foForm()->findChild<QPushButton*>(button);
    b->setFocus();
    // A QPushButton reacts to Space by itself, but to Return just when it is a default or
    // auto-default button. If a modal window opens, this call returns after the script has closed
    // it.
    QTest::keyClick(b, Qt::Key_Return);
    if (window.isEmpty()) {
        QVERIFY(app.foForm()->isClosed());
    } else {
        QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
        // Cancelling the opened window leaves the main menu up, so the test closes it itself.
        app.foForm()->close();
    }
}

// Arrow keys in the file list choose a file as a click does, and Enter opens it.
void ShellTest::openDialogByKeyboardAlone() {
    App app({});
    app.session().document.folder = toFsPath(dir_.path());
    QString chosen, e1;
    bool enabled = false;
    Script script{{"TKereses",
                   [&](QDialog* w) {
                       auto* flb = w->findChild<QListWidget*>("flb");
                       flb->setFocus();
                       // End goes to the last row and Up to the one before it, so the selection is
                       // moved by keys alone. The test compares with whatever row that is and does
                       // not fix a name.
                       QTest::keyClick(flb, Qt::Key_End);
                       QTest::keyClick(flb, Qt::Key_Up);
                       // No current row gives an empty string, which fails the check below instead
                       // of crashing the step.
                       chosen = flb->currentItem() ? flb->currentItem()->text() : QString();
                       e1 = w->findChild<QLineEdit*>("e1")->text();
                       enabled = w->findChild<QPushButton*>("Bmegnyitas")->isEnabled();
                       // Pressed last, after the box and the button have been read, because it
                       // opens the file and closes the dialog.
                       QTest::keyClick(flb, Qt::Key_Return);
                   }},
                  {"TFelirat", [&](QDialog* w) { w->done(QDialog::Rejected); }}};
    app.foForm()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app.foForm()));
    QTest::mouseClick(app.foForm()->findChild<QPushButton*>("BitBtn3"), Qt::LeftButton);
    QVERIFY2(script.done(), qPrintable(script.seen().join(", ")));
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(e1, chosen);
    QVERIFY(enabled);
    QCOMPARE(toQString(app.session().document.name), chosen);
}

// Creates the application object, then runs the test slots. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
