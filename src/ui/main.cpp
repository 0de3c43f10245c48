// melox: the subtitle editor. The command line may name a subtitle to open.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // No display name: the window system would append it to every caption,
    // and the captions are the program's own texts.
    QApplication::setApplicationName(QStringLiteral("Melox"));
    QApplication::setQuitOnLastWindowClosed(false);

    melox::ui::App app(QApplication::arguments().mid(1));
    return app.run();
}
