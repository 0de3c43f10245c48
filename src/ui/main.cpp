// melox: the subtitle editor. The command line may name a subtitle to open.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Melox"));
    QApplication::setQuitOnLastWindowClosed(false);

    melox::ui::App app(QApplication::arguments().mid(1));
    return app.run();
}
