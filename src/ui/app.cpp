/*
 * Builds the program's windows once, all in the App constructor, and ties them to one session and
 * one AppState. run() shows the main menu and blocks in a local event loop until that window
 * reports that it has closed. openSequence() carries a chosen file into the session: the load
 * mark, the target side and the document's path must be set before it is called, and the two hooks
 * let the editor act around the read. The free functions settle the screen layout, the start path
 * and the path encoding.
 */
#include "ui/app.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include "ui/cd_join_files.h"
#include "ui/cd_join_target.h"
#include "ui/description.h"
#include "ui/editor/editor_window.h"
#include "ui/export_formats.h"
#include "ui/file_name_window.h"
#include "ui/focus_style.h"
#include "ui/info.h"
#include "ui/main_menu.h"
#include "ui/new_subtitle.h"
#include "ui/open_dialog.h"
#include "ui/translation_workspace.h"
#include "ui/version_info.h"
#include "ui/workspace_chooser.h"

namespace melox::ui {

ScreenLayout screenLayoutFor(QSize screen) {
    const int w = screen.width();
    if (w < 800) return ScreenLayout::TooSmall;
    // Height matters at exactly 800 pixels only: 800x600 is Small and 800x480 falls through to
    // None, while 900 wide is Small at any height.
    if ((w == 800 && screen.height() == 600) || (w > 800 && w < 1024)) return ScreenLayout::Small;
    if (w >= 1024) return ScreenLayout::Large;
    return ScreenLayout::None;
}

QString startPathFrom(const QStringList& args) {
    if (args.isEmpty()) return QString();
    if (QFileInfo(args.at(0)).isFile()) return args.at(0);
    // value(1) yields an empty string when there is no second argument, so a lone path to a file
    // that does not exist comes back unchanged.
    return args.at(0) + args.value(1);
}

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("Melox"));
    QApplication::setQuitOnLastWindowClosed(false);
}

bool opensInEditor(const QString& path) {
    // suffix() takes what follows the last dot, so "film.en.SRT" gives "srt".
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("srt") || ext == QLatin1String("sub");
}

std::filesystem::path toFsPath(const QString& path) {
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString fromFsPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// While these windows are being made, App's accessors return null for those further down, so a
// window's constructor must not rely on a later one.
App::App(QStringList args) : interaction_(nullptr), session_(interaction_) {
    useFocusStyle();
    foForm_ = std::make_unique<TFoForm>(*this, args);
    mentesMaskent_ = std::make_unique<TMentesMaskent>(session_);
    forditas_ = std::make_unique<TForditas>(*this);
    kereses_ = std::make_unique<TKereses>(*this);
    fordElott_ = std::make_unique<TFordElott>(*this);
    fileneve_ = std::make_unique<TFileneve>();
    interaction_.setFileNameWindow(fileneve_.get());
    info_ = std::make_unique<TInfo>(*this);
    ujFelirat_ = std::make_unique<TUjFelirat>(*this);
    leiras_ = std::make_unique<TLeiras>();
    felirat_ = std::make_unique<TFelirat>(*this);
    verzioinfo_ = std::make_unique<TVerzioinfo>();
    cd2cd1_ = std::make_unique<TCd2cd1>(*this);
    ertek2cd_ = std::make_unique<TErtek2cd>(*this);
}

App::~App() {
    // interaction_ outlives the windows because it is declared before them, so its raw pointer is
    // cleared before fileneve_ is destroyed.
    interaction_.setFileNameWindow(nullptr);
}

int App::run() {
    // The program ends with the main menu, not with whichever window was last.
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    QEventLoop loop;
    QObject::connect(foForm_.get(), &TFoForm::closed, &loop, &QEventLoop::quit);
    foForm_->show();
    // A quit that arrives before exec() has no effect, so a menu already closed during show() must
    // skip the loop or run() would not return.
    if (!foForm_->isClosed()) loop.exec();
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    return 0;
}

LoadResult App::openSequence() {
    if (!state_.loadedFileMark) return {};
    const Side target = state_.loadTarget;
    if (beforeLoad) beforeLoad(target);
    const LoadResult r = openFile(session_, session_.document.path, target);
    // A failed load leaves foState and entryMode alone and skips afterLoad, so beforeLoad can run
    // without its counterpart.
    if (!r.opened) {
        // Nothing was read: the names must keep pointing at the file that is shown.
        if (state_.previousValid && target == Side::Main) {
            session_.document.folder = state_.previous.folder;
            session_.document.path = state_.previous.path;
            session_.document.name = state_.previous.name;
        }
        return r;
    }
    // Both states are set before afterLoad, so the hook already sees the file as read.
    state_.foState = MainState::Felvitt;
    state_.entryMode = EntryMode::Megnyitas;
    if (afterLoad) afterLoad(target, r);
    return r;
}

}  // namespace melox::ui
