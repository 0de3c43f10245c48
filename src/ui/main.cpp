// melox: the subtitle editor. The command line may name a subtitle to open.
#include <QApplication>

#include "ui/app.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    melox::ui::configureApplication();

    melox::ui::App app(QApplication::arguments().mid(1));
    return app.run();
}
