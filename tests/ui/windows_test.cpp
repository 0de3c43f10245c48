// The message box, the read-error window and opening a file through them,
// driven the way a user would: the windows really run modally and a script
// presses their buttons while they wait.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "core/messagebox.h"
#include "edit/session.h"
#include "io/load.h"
#include "script.h"
#include "support/paths.h"
#include "ui/focus_style.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

using melox::ActionCode;
using melox::Button;
using melox::ui::fromQString;
using melox::ui::toQString;

// Lets the type travel in a QVariant, which is how the columns of messageBox_data reach QFETCH.
// The macro specialises a Qt template, so it stands outside the unnamed namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(ActionCode)

namespace {

using melox::test::Script;

/// Clicks the named button if it is there to be clicked; otherwise closes the
/// window and says so, so that the test fails instead of waiting for ever.
bool press(QDialog* w, const QString& name) {
    // Esc and the window manager's close box are ways of answering too.
    if (name == QLatin1String("Esc")) {
        // Sent to the dialog itself and not to a button, so it is the dialog's own handling of Esc
        // that answers.
        QTest::keyClick(w, Qt::Key_Escape);
        return true;
    }
    // close() reports whether the window accepted the closing. A window that turned the event down
    // but is hidden by now has been answered as well.
    if (name == QLatin1String("close")) return w->close() || !w->isVisible();
    auto* b = w->findChild<QPushButton*>(name);
    if (!b || !b->isVisible()) {
        // done() ends the modal wait, so control returns to the test; the false then reaches the
        // caller as the reason to fail.
        w->done(QDialog::Rejected);
        return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

// The result follows the order of `names`, not the places on the window, so expected lists have to
// be written in that order. isVisible() is also false when a parent is hidden, which is why this
// must run while the window is up.
QStringList visibleNamed(QDialog* w, const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
        auto* c = w->findChild<QWidget*>(n);
        if (c && c->isVisible()) out << n;
    }
    return out;
}

// The order here is the order of the "shown" column: "Bigen", "Bnem", "Bmegsem" for a question.
const QStringList kButtons{"Bok", "Bigen", "Bnem", "Bmegsem"};
const QStringList kPictures{"InfoI", "KerdesI", "HibaI"};

// A copy of what the message box looked like while it waited, since after show() returns there is
// no open window left to ask. The defaults are chosen to fail: a box that was never looked at
// still has closeButton true and no size.
struct SeenBox {
    QString className, objectName, title;
    int width = 0, height = 0;
    bool modal = false, onTop = false, closeButton = true;
    QColor background, text;
    QStringList buttons, pictures;
    int okLeft = -1;
    QString line1, line2;
    int line1Top = -1, line2Top = -1;
    bool line2Visible = false;
    int line1Right = 0, line2Right = 0;
    int line1Width = 0, line2Width = 0;  // as placed
    int line1Needs = 0, line2Needs = 0;  // what the label asks for its text
    bool pressed = false;
};

// Meant to be called from a script step, before the button is pressed. Sizes and visibility are
// those of the window as laid out on the screen.
SeenBox look(QDialog* w) {
    SeenBox s;
    s.className = QString::fromLatin1(w->metaObject()->className());
    s.objectName = w->objectName();
    s.title = w->windowTitle();
    s.width = w->width();
    s.height = w->height();
    s.modal = w->isModal();
    s.onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    s.closeButton = w->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    s.background = w->palette().color(QPalette::Window);
    s.buttons = visibleNamed(w, kButtons);
    s.pictures = visibleNamed(w, kPictures);
    // Read even when the button is hidden; the test uses it only where OK is the sole button.
    if (auto* ok = w->findChild<QPushButton*>("Bok")) s.okLeft = ok->x();
    if (auto* l = w->findChild<QLabel*>("szoveg")) {
        s.line1 = l->text();
        s.line1Top = l->y();
        s.line1Right = l->geometry().right();
        s.line1Width = l->width();
        // The width the label would like, set beside the width it got: a smaller width() means
        // that the text is cut off.
        s.line1Needs = l->sizeHint().width();
        s.text = l->palette().color(QPalette::WindowText);
    }
    if (auto* l = w->findChild<QLabel*>("szoveg2")) {
        s.line2 = l->text();
        s.line2Top = l->y();
        s.line2Visible = l->isVisible();
        s.line2Right = l->geometry().right();
        s.line2Width = l->width();
        s.line2Needs = l->sizeHint().width();
    }
    return s;
}

// The same kind of copy for the window with the list, again taken while it waits.
struct SeenList {
    QString className, title;
    QSize size;
    bool label1 = false, label2 = false;
    QString label1Text, label2Text;
    QStringList lines;
    bool normalPointer = false;
    bool pressed = false;
};

SeenList lookList(QDialog* w) {
    SeenList s;
    s.className = QString::fromLatin1(w->metaObject()->className());
    s.title = w->windowTitle();
    s.size = w->size();
    if (auto* l = w->findChild<QLabel*>("Label1")) {
        // Visibility and text are kept apart because a hidden label still has its text, and
        // readErrorWindow checks both.
        s.label1 = l->isVisible();
        s.label1Text = l->text();
    }
    if (auto* l = w->findChild<QLabel*>("Label2")) {
        s.label2 = l->isVisible();
        s.label2Text = l->text();
    }
    if (auto* lb = w->findChild<QListWidget*>("LBhiba"))
        for (int i = 0; i < lb->count(); ++i) s.lines << lb->item(i)->text();
    // Qt returns a null pointer when no override cursor is set, so true means that no hourglass
    // lay over the window.
    s.normalPointer = QApplication::overrideCursor() == nullptr;
    return s;
}

QStringList toList(const std::vector<melox::Text>& v) {
    QStringList out;
    for (const auto& t : v) out << toQString(t);
    return out;
}

}  // namespace

// Each test arms a Script with one step per expected window and then makes the call that opens it.
// That call blocks until the step has pressed a button, so the steps only record, and the checks
// follow once the call is back.
class WindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void messageBox_data();
    void messageBox();
    void unknownKindKeepsPicture();
    void readErrorWindow_data();
    void readErrorWindow();
    void openSampleShowsItsRepairs();
    void focusMarkIsPlainToSee();

  private:
    melox::ui::THibaki hibaki_;  // one window for every row, as in the program
};

void WindowsTest::messageBox_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    // Words looked up with contains(), so "Igen Nem" turns on two of the three flags of the
    // message.
    QTest::addColumn<QString>("asked");  // the buttons asked for
    QTest::addColumn<ActionCode>("before");
    // The object name of a button, or "Esc" or "close" for the two ways out without one.
    QTest::addColumn<QString>("press");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<ActionCode>("after");
    QTest::addColumn<bool>("suppressed");
    QTest::addColumn<QString>("picture");

    const QString del = QStringLiteral("Biztosan törölni akarod ezt a sort?");
    // "Bmegsem" is expected although the message asks only for Igen and Nem.
    const QStringList question{"Bigen", "Bnem", "Bmegsem"};
    QTest::newRow("delete: Igen") << "kerdes" << del << ""
                                  << "Igen Nem" << ActionCode::Torol << "Bigen" << question
                                  << ActionCode::Igen << false << "KerdesI";
    // The action code becomes Nem, the same as for a plain no, while the button handed back is
    // still Megsem. The two results are checked separately in messageBox.
    QTest::newRow("delete: Mégsem is Nem") << "kerdes" << del << ""
                                           << "Igen Nem" << ActionCode::Torol << "Bmegsem"
                                           << question << ActionCode::Nem << false << "KerdesI";
    // The only row that expects `suppressed` to be set: Mentes2 turns into Mentes3 with the answer
    // Igen.
    QTest::newRow("leave: Igen saves and silences")
        << "kerdes"
        << "A felirat módosítva lett!"
        << "Elmented?"
        << "Igen Nem" << ActionCode::Mentes2 << "Bigen" << question << ActionCode::Mentes3 << true
        << "KerdesI";
    // The code stays Mentes2, so here it is the button handed back that tells this answer from the
    // question not yet answered.
    QTest::newRow("leave: Nem closes unsaved")
        << "kerdes"
        << "A felirat módosítva lett!"
        << "Elmented?"
        << "Igen Nem" << ActionCode::Mentes2 << "Bnem" << question << ActionCode::Mentes2 << false
        << "KerdesI";
    // With Mentes2 going in, Mégsem gives Nemlepki and not Nem as in the delete question: the code
    // set beforehand decides what an answer means.
    QTest::newRow("leave: Mégsem stays") << "kerdes"
                                         << "A felirat módosítva lett!"
                                         << "Elmented?"
                                         << "Igen Nem" << ActionCode::Mentes2 << "Bmegsem"
                                         << question << ActionCode::Nemlepki << false << "KerdesI";
    QTest::newRow("leave: Esc is Mégsem") << "kerdes"
                                          << "A felirat módosítva lett!"
                                          << "Elmented?"
                                          << "Igen Nem" << ActionCode::Mentes2 << "Esc" << question
                                          << ActionCode::Nemlepki << false << "KerdesI";
    // The window has no close button hint, but a close request can still reach it, and it must
    // count as Mégsem.
    QTest::newRow("delete: the close box is Mégsem")
        << "kerdes" << del << ""
        << "Igen Nem" << ActionCode::Torol << "close" << question << ActionCode::Nem << false
        << "KerdesI";
    // A report has no Mégsem to fall back on, so leaving it counts as OK and the code stays
    // Felulir.
    QTest::newRow("report: Esc is OK") << "info"
                                       << "Sikeres szétválasztás!"
                                       << ""
                                       << "OK" << ActionCode::Felulir << "Esc" << QStringList{"Bok"}
                                       << ActionCode::Felulir << false << "InfoI";
    QTest::newRow("report: the close box is OK")
        << "info"
        << "Sikeres szétválasztás!"
        << ""
        << "OK" << ActionCode::Semmit << "close" << QStringList{"Bok"} << ActionCode::Semmit
        << false << "InfoI";
    QTest::newRow("report: OK leaves the code")
        << "hiba"
        << "Hiba a file-ban!"
        << "Csak eddig tudtam betölteni a file-t!"
        << "OK" << ActionCode::Felulir << "Bok" << QStringList{"Bok"} << ActionCode::Felulir
        << false << "HibaI";
    // Long enough to go past the least width of 330, so the width has to follow the text.
    QTest::newRow("report: a long line widens it")
        << "info"
        << "Ennyit találtam: 1234 sor, amelyben a kezdő idő nagyobb mint a befejező idő, "
           "és mindet kijavítottam."
        << ""
        << "OK" << ActionCode::Semmit << "Bok" << QStringList{"Bok"} << ActionCode::Semmit << false
        << "InfoI";
    QTest::newRow("question: the resolution switch")
        << "kerdes"
        << "Biztos át akar térni a 800x600-as programbéli felbontásra?"
        << ""
        << "Igen Nem" << ActionCode::Felbontas << "Bnem" << question << ActionCode::Nem << false
        << "KerdesI";
    QTest::newRow("question: two long lines")
        << "kerdes"
        << "A(z) „Hosszú_film_neve_ékezetekkel_és_szóközökkel együtt.srt” file már létezik!"
        << "Felülírjam, vagy válasszak helyette egy másik nevet a mentéshez?"
        << "Igen Nem" << ActionCode::Felulir << "Bigen" << question << ActionCode::Igen << false
        << "KerdesI";
    // Pixels count, not characters: sixty wide letters are wider than
    // sixty-one narrow ones, and either line may be the wider.
    QTest::newRow("report: the wider line 2 decides")
        << "info" << QString(61, 'i') << QString(60, 'W') << "OK" << ActionCode::Semmit << "Bok"
        << QStringList{"Bok"} << ActionCode::Semmit << false << "InfoI";
    QTest::newRow("report: the wider line 1 decides")
        << "info" << QString(60, 'W') << QString(61, 'i') << "OK" << ActionCode::Semmit << "Bok"
        << QStringList{"Bok"} << ActionCode::Semmit << false << "InfoI";
    QTest::newRow("report: subtitle text with tags")
        << "hiba"
        << "<i>Dőlt szöveg</i> és <b>vastag</b> a 12. sorban: nem lehet kijavítani."
        << ""
        << "OK" << ActionCode::Semmit << "Bok" << QStringList{"Bok"} << ActionCode::Semmit << false
        << "HibaI";
}

void WindowsTest::messageBox() {
    QFETCH(QString, kind);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, asked);
    QFETCH(ActionCode, before);
    QFETCH(QString, press);
    QFETCH(QStringList, shown);
    QFETCH(ActionCode, after);
    QFETCH(bool, suppressed);
    QFETCH(QString, picture);

    // The interaction and the box are new for each row, so a `suppressed` left by one row cannot
    // silence the next.
    melox::ui::QtInteraction ui;
    melox::MessageBox box(ui);
    box.action = before;
    melox::Message m;
    m.title = u"Kérdés – ő";
    m.kind = fromQString(kind);
    m.line1 = fromQString(line1);
    m.line2 = fromQString(line2);
    // There is no flag for Mégsem to set; only these three are asked for.
    m.showIgen = asked.contains("Igen");
    m.showNem = asked.contains("Nem");
    m.showOk = asked.contains("OK");

    SeenBox seen;
    // Has to be armed before show(), which does not return until a button is pressed. It holds
    // references to locals of this function, which outlive it.
    Script script{[&](QDialog* w) {
        seen = look(w);
        // The fetched column `press` hides the function of the same name, hence the leading
        // colons.
        seen.pressed = ::press(w, press);
    }};
    const auto result = box.show(m);
    // Catches a window that never came up, before the empty copy is compared with anything.
    QVERIFY(script.done());
    QVERIFY(seen.pressed);

    QCOMPARE(seen.objectName, QStringLiteral("TKiszoveg"));
    QCOMPARE(seen.title, QStringLiteral("Kérdés – ő"));
    QVERIFY(seen.modal);
    QVERIFY(seen.onTop);
    QVERIFY(!seen.closeButton);
    QCOMPARE(seen.background, QColor(0x1F, 0x6A, 0x98));
    QCOMPARE(seen.text, QColor(Qt::white));
    // The height is the same for one line and for two; only the width gives way to the text.
    QCOMPARE(seen.height, 135);
    QCOMPARE(seen.buttons, shown);
    QCOMPARE(seen.pictures, QStringList{picture});
    QCOMPARE(seen.line1, line1);

    // 330 at least, 337 for a question, and room for the wider line.
    const int widest = std::max(seen.line1Needs, seen.line2Needs);
    // With a widest line of 230 a report is 330 wide and a question 337; at 250 both are 350. The
    // 100 is the room beside the text.
    QCOMPARE(seen.width, std::max(shown.contains("Bmegsem") ? 337 : 330, widest + 100));
    // Every line is shown whole, inside the window.
    QVERIFY2(seen.line1Width >= seen.line1Needs, qPrintable(line1));
    // right() is the left edge plus the width minus one, the last column the label covers, so it
    // must be strictly less than the window's width.
    QVERIFY2(seen.line1Right < seen.width, qPrintable(line1));
    if (!line2.isEmpty()) {
        QVERIFY2(seen.line2Width >= seen.line2Needs, qPrintable(line2));
        QVERIFY2(seen.line2Right < seen.width, qPrintable(line2));
    }
    // The OK button is 75 wide and centred when alone. The division drops the half: a width of 330
    // puts it at 127.
    if (shown == QStringList{"Bok"}) QCOMPARE(seen.okLeft, (seen.width - 75) / 2);

    // A single line sits at 20; with a second one the first moves up to 18 and the second stands
    // at 36.
    QCOMPARE(seen.line2Visible, !line2.isEmpty());
    if (line2.isEmpty()) {
        QCOMPARE(seen.line1Top, 20);
    } else {
        QCOMPARE(seen.line2, line2);
        QCOMPARE(seen.line1Top, 18);
        QCOMPARE(seen.line2Top, 36);
    }

    // Must come before the last check, which reads the value without asking again.
    QVERIFY(result.has_value());
    // Compared by name, so that a failure prints words instead of numbers.
    QCOMPARE(toQString(melox::actionCodeName(box.action)), toQString(melox::actionCodeName(after)));
    QCOMPARE(box.suppressed, suppressed);
    const bool away = press == "Esc" || press == "close";
    // Esc and the close box press no named button, so the expected answer depends on whether
    // Mégsem was on show: Megsem for a question, Ok for a report.
    const Button expected = away ? (shown.contains("Bmegsem") ? Button::Megsem : Button::Ok)
                            : press == "Bok"   ? Button::Ok
                            : press == "Bigen" ? Button::Igen
                            : press == "Bnem"  ? Button::Nem
                                               : Button::Megsem;
    QVERIFY(*result == expected);
}

void WindowsTest::unknownKindKeepsPicture() {
    // One interaction serves both reports. The second can only keep the picture of the first if
    // they share it, so it must not be made anew in between.
    melox::ui::QtInteraction ui;
    melox::MessageBox box(ui);
    QStringList first, second;
    // The steps are used up in order, one for each window that opens, so the two reports below
    // must match them in number and order.
    Script script{[&](QDialog* w) {
                      first = visibleNamed(w, kPictures);
                      press(w, "Bok");
                  },
                  [&](QDialog* w) {
                      second = visibleNamed(w, kPictures);
                      press(w, "Bok");
                  }};
    box.report(u"Hiba", u"hiba", u"Első");
    box.report(u"Valami", u"valami", u"Második");
    QVERIFY(script.done());
    QCOMPARE(first, QStringList{"HibaI"});
    // The kind "valami" matches no picture, and the one from the report before stays.
    QCOMPARE(second, QStringList{"HibaI"});
}

void WindowsTest::readErrorWindow_data() {
    QTest::addColumn<bool>("changeList");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");

    // This row has to run first: it leaves lines and visible labels in the shared window for the
    // next row to get rid of.
    QTest::newRow("read errors") << false << "Hibák észelelése"
                                 << QStringList{"", "Hiba oka: időeltérés",
                                                "Ebben a sorban fordult elő a hiba: 6",
                                                "Beolvasott idő: 00:00:75,000",
                                                "Javított idő:      00:01:15,000"};
    // Shown after the read errors in the same window: nothing of them may stay.
    QTest::newRow("change list") << true << "Változások"
                                 << QStringList{"", "12. sor", "Régi: O jó", "Új: Ő jó"};
}

void WindowsTest::readErrorWindow() {
    QFETCH(bool, changeList);
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    std::vector<melox::Text> in;
    for (const QString& l : lines) in.push_back(fromQString(l));
    SeenList seen;
    Script script{[&](QDialog* w) {
        seen = lookList(w);
        seen.pressed = press(w, "Bbezar");
    }};
    // Both calls take the same kind of arguments and block until "Bbezar" is pressed; what differs
    // is whether the two labels are shown.
    if (changeList)
        hibaki_.showChanges(fromQString(caption), in);
    else
        hibaki_.showReadErrors(fromQString(caption), in);
    QVERIFY(script.done());
    QVERIFY(seen.pressed);
    // Closing only hides the window. It is a member, and the next row shows the same one again.
    QVERIFY(!hibaki_.isVisible());

    QCOMPARE(seen.title, caption);
    QCOMPARE(seen.size, QSize(595, 653));
    QCOMPARE(seen.label1, !changeList);
    QCOMPARE(seen.label2, !changeList);
    // Checked for the change list too, where the label is hidden but keeps its text.
    QCOMPARE(seen.label1Text,
             QStringLiteral("A következő hibákat észlelte a program a file beolvasásakor:"));
    QCOMPARE(
        seen.label2Text,
        QStringLiteral("(Ez az ablak csak akkor jelenik meg, ha a file teljesen be lett olvasva)"));
    // The whole list is compared, so a line left over from the row before would fail here.
    QCOMPARE(seen.lines, lines);
}

void WindowsTest::openSampleShowsItsRepairs() {
    melox::ui::QtInteraction ui;
    QProgressBar bar;
    ui.setProgressBar(&bar);
    melox::Session s(ui);

    SeenList seen;
    // One step only: the load may open this window and no other.
    Script script{[&](QDialog* w) {
        seen = lookList(w);
        seen.pressed = press(w, "Bbezar");
    }};
    // Returns only after the window has been closed, so the copy in `seen` is complete by the next
    // line.
    const auto r = melox::openFile(s, MELOX_SAMPLE);
    QVERIFY(script.done());  // exactly the one window, nothing else asked
    QVERIFY(seen.pressed);

    QVERIFY(r.opened);
    QCOMPARE(r.fileKind, melox::FileKind::SubRip);
    QCOMPARE(s.doc.lineCount(), size_t{8});
    QCOMPARE(seen.className, QStringLiteral("melox::ui::THibaki"));
    QCOMPARE(seen.title, QStringLiteral("Hibák észelelése"));
    QVERIFY(seen.label1 && seen.label2);
    // The window must show just what the session logged. The two fixed lines below are checked as
    // well, since two lists that are wrong in the same way would agree with each other.
    QCOMPARE(seen.lines, toList(s.readErrors.lines()));
    QVERIFY(seen.lines.contains("Hiba oka: sor elején space van->törölve a space"));
    QVERIFY(seen.lines.contains("Javított idő:      00:01:15,000"));

    // The window waited with the normal pointer, and the load left no hourglass behind.
    QVERIFY(seen.normalPointer);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(bar.isHidden());
    // Windows-1250 letters arrive as themselves.
    s.doc.setPosition(8);
    // read() works on the position set just before it.
    QCOMPARE(toQString(s.doc.read(melox::Field::Words)),
             QStringLiteral("Tűzről pattant lány vagy, tudod?"));
}

namespace {

// Draws the widget into an image and counts the pixels of exactly the mark's colour. Pixels
// blended with the background by smoothing do not count, so the number is a lower bound of what
// the eye sees.
int markPixels(QWidget* w) {
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == melox::ui::kFocusMark) ++n;
    return n;
}

}  // namespace

// On the windows' dark blue the focused control carries a bright mark, and
// only the focused one.
void WindowsTest::focusMarkIsPlainToSee() {
    // Set before the page and its controls are made, so that they are built with the style in
    // place.
    melox::ui::useFocusStyle();
    QWidget page;
    QPalette blue = page.palette();
    blue.setColor(QPalette::Window, QColor(0x1F, 0x6A, 0x98));
    blue.setColor(QPalette::WindowText, Qt::white);
    page.setPalette(blue);
    // Without it the page need not paint its own background in the blue set above.
    page.setAutoFillBackground(true);
    auto* first = new QPushButton(QStringLiteral("Megnyitás"), &page);
    first->setGeometry(10, 10, 120, 30);
    auto* button = new QPushButton(QStringLiteral("Mentés"), &page);
    button->setGeometry(10, 50, 120, 30);
    auto* check = new QCheckBox(QStringLiteral("Átlátszódás"), &page);
    check->setGeometry(10, 90, 160, 24);
    page.resize(200, 130);
    page.show();
    // Until its window is active no control has the keyboard focus, and focusWidget() below would
    // give a null pointer.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Only the starting point of the walk; its own mark is not measured.
    first->setFocus(Qt::TabFocusReason);
    // Tab goes through the controls in the order they were made, so this list has to follow the
    // order of creation above.
    for (QWidget* w : std::initializer_list<QWidget*>{button, check}) {
        // Counted before the key: a control without the focus must show no mark at all, or the
        // count after it would prove nothing.
        QCOMPARE(markPixels(w), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w);
        // The limit of 40 pixels asks for a mark of some size, so a few stray pixels of the colour
        // do not pass.
        QVERIFY2(markPixels(w) > 40, qPrintable(w->metaObject()->className()));
    }
}

QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
