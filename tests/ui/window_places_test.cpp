// Where the program's windows stand: each fits the smallest screen the
// program runs on, its controls lie inside it and beside each other, and a
// window shown, hidden and shown again comes back to the same place.
//
// The offscreen platform has no window manager; run this program on a real
// X server too (QT_QPA_PLATFORM=xcb) to see the frames a window manager adds.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/qt_interaction.h"
#include "ui/read_errors_window.h"

using melox::ui::App;

namespace {

// A title bar and borders, as a window manager adds them.
constexpr int kFrame = 30;

QDialog* windowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return qobject_cast<QDialog*>(w);
    return nullptr;
}

/// The controls of `w` that a user sees, by name, that lie over another or
/// reach out of the window. A word-wrapped label takes the height its text
/// needs at its width.
QStringList crowded(QWidget* w) {
    struct Seen {
        QWidget* w;
        QRect at;
    };
    std::vector<Seen> shown;
    QStringList out;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isHidden() || c->objectName().isEmpty()) continue;
        QRect at = c->geometry();
        if (auto* l = qobject_cast<QLabel*>(c); l && l->wordWrap())
            at.setHeight(std::max(at.height(), l->heightForWidth(at.width())));
        if (!w->rect().contains(at)) out << c->objectName() + QStringLiteral(" outside");
        shown.push_back({c, at});
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i].at.intersects(shown[j].at))
                out << shown[i].w->objectName() + u'+' + shown[j].w->objectName();
    return out;
}

}  // namespace

class WindowPlacesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<App> app_;

  private slots:
    void init() { app_ = std::make_unique<App>(QStringList{}); }
    void cleanup() { app_.reset(); }

    // Every window with its frame fits the screen of 800 x 600.
    void everyWindowFitsTheScreen() {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QStringList tooBig;
        auto look = [&](QWidget* w) {
            if (w->width() > room.width() || w->height() + kFrame > room.height())
                tooBig << QStringLiteral("%1 %2x%3")
                              .arg(w->objectName())
                              .arg(w->width())
                              .arg(w->height());
        };
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) look(w);
        look(&app_->interaction().hibaki());
        QCOMPARE(tooBig.join(u", "), QString());
    }

    // The list window with and without its two labels about reading: the
    // list starts right under what is shown above it, "Bezár" stays in the
    // window, and nothing lies over anything else.
    void listWindowHasNoEmptyBand_data() {
        QTest::addColumn<bool>("labels");
        QTest::newRow("read errors") << true;
        QTest::newRow("change list") << false;
    }

    void listWindowHasNoEmptyBand() {
        QFETCH(bool, labels);
        melox::ui::THibaki& w = app_->interaction().hibaki();
        QRect list, label2;
        QStringList crowd;
        bool shownWhole = false;
        QTimer::singleShot(0, &w, [&] {
            list = w.findChild<QListWidget*>(QStringLiteral("LBhiba"))->geometry();
            label2 = w.findChild<QLabel*>(QStringLiteral("Label2"))->geometry();
            crowd = crowded(&w);
            shownWhole = w.screen()->availableGeometry().contains(w.frameGeometry());
            w.accept();
        });
        const std::vector<melox::Text> lines{u"", u"Hiba oka: időeltérés"};
        if (labels)
            w.showReadErrors(u"Hibák észelelése", lines);
        else
            w.showChanges(u"Változások", melox::ChangeList(lines));
        QCOMPARE(crowd.join(u' '), QString());
        QVERIFY(shownWhole);
        QCOMPARE(list.top(), labels ? label2.bottom() + 7 : 8);
    }

    // The controls of the editor's small windows lie beside each other.
    void smallWindowsAreNotCrowded_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"TAtfedes", "TReszletesK", "TKeresesCsere", "TAviKi",
                                 "TMentesMaskent", "TUjFelirat", "TReszletes", "TTorlesTobb"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void smallWindowsAreNotCrowded() {
        QFETCH(QString, window);
        QDialog* w = windowNamed(window);
        QVERIFY(w);
        w->ensurePolished();
        QCOMPARE(crowded(w).join(u' '), QString());
    }

    // Shown, hidden and shown again, a window comes back where it was.
    void windowReopensInItsPlace_data() {
        QTest::addColumn<QString>("window");
        for (const char* name : {"TAviKi", "TMentesMaskent", "TUjFelirat"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void windowReopensInItsPlace() {
        QFETCH(QString, window);
        QDialog* w = windowNamed(window);
        QVERIFY(w);
        QRect first;
        for (int round = 0; round < 3; ++round) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QTest::qWait(150);  // the window manager's frame arrives
            if (round == 0)
                first = w->geometry();
            else
                QCOMPARE(w->geometry(), first);
            w->hide();
            QTest::qWait(50);
        }
        // Centred on the free area of the screen.
        const QRect room = w->screen()->availableGeometry();
        QVERIFY(std::abs(first.center().x() - room.center().x()) <= kFrame);
        QVERIFY(std::abs(first.center().y() - room.center().y()) <= kFrame);
    }
};

int main(int argc, char** argv) {
    // Offscreen, the screen is the smallest the program runs on.
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "800x600", "x": 0, "y": 0, "width": 800,
            "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    QApplication app(argc, argv);
    WindowPlacesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "window_places_test.moc"
