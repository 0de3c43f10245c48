// Editor figures: opens a large SubRip file in the editor window offscreen and
// times what a user waits for. Run through bench/editor_figures.sh.
//
//     QT_QPA_PLATFORM=offscreen melox-editor-figures FILE.srt
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <cstdio>

#include "ui/app.h"
#include "ui/editor/editor_window.h"

namespace {

// Reads the timer and restarts it, so each figure covers everything since the previous call,
// including any printing in between; 2,500,000 ns comes back as 2.5.
double ms(QElapsedTimer& t) {
    const double v = static_cast<double>(t.nsecsElapsed()) / 1e6;
    t.restart();
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    // Built before the argument check because it takes Qt's own options out of argc and argv:
    // "-platform offscreen FILE.srt" leaves argc at 2. It must also exist before any widget does.
    QApplication qapp(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: melox-editor-figures FILE.srt\n");
        return 2;
    }
    melox::ui::App app(QStringList{});
    melox::ui::TFelirat& ed = *app.felirat();
    // The widgets are found by object name, so the names here must match those set in the window;
    // findChild returns null for an unknown one.
    ed.findChild<QCheckBox*>(QStringLiteral("CBhibaki"))->setChecked(true);
    auto* grid = ed.findChild<QTableView*>(QStringLiteral("racs"));
    auto* szoveg = ed.findChild<QTextEdit*>(QStringLiteral("szoveg"));

    QElapsedTimer t;
    t.start();
    app.state().startPath = QString::fromLocal8Bit(argv[1]);
    app.state().entryMode = melox::ui::EntryMode::Mas;
    ed.activate();
    const double load = ms(t);
    ed.show();
    // show() leaves painting to the event loop; repaint() and processEvents() bring it inside this
    // figure.
    ed.repaint();
    QApplication::processEvents();
    const double paint = ms(t);
    std::printf("lines               %zu\n", app.session().doc.lineCount());
    std::printf("open (read + grid)  %8.1f ms\n", load);
    std::printf("first paint         %8.1f ms\n", paint);
    std::printf("open total          %8.1f ms\n", load + paint);

    ed.findChild<QPushButton*>(QStringLiteral("Butolso"))->click();
    // A direct repaint, since a mere update() would wait for the event loop and fall outside the
    // figure.
    grid->viewport()->repaint();
    std::printf("to the last line    %8.1f ms (line %zu)\n", ms(t), app.session().doc.position());
    ed.findChild<QPushButton*>(QStringLiteral("Belso"))->click();
    grid->viewport()->repaint();
    std::printf("back to the first   %8.1f ms (line %zu)\n", ms(t), app.session().doc.position());

    const int keys = 200;
    szoveg->moveCursor(QTextCursor::End);
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(szoveg, static_cast<char>('a' + i % 26));
        // Repainting after each key keeps the 200 updates from merging into one; a total of 300 ms
        // prints as 1.500 per key.
        grid->viewport()->repaint();
    }
    std::printf("typing in szoveg    %8.3f ms per key (store + repaint, %d keys)\n", ms(t) / keys,
                keys);

    ed.findChild<QPushButton*>(QStringLiteral("Bbeszuras"))->click();
    grid->viewport()->repaint();
    std::printf("insert at the end   %8.1f ms\n", ms(t));
    return 0;
}
