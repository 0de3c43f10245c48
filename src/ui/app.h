// The program: every window made once, the state texts that decide which
// window follows which, and the document session they all work on.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/session.h"
#include "io/load.h"
#include "ui/qt_interaction.h"

namespace melox::ui {

class TFoForm;
class TMentesMaskent;
class TKereses;
class TFileneve;
class TInfo;
class TUjFelirat;
class TLeiras;
class TFelirat;
class TVerzioinfo;

/// A file as the open dialog and the document keep it.
struct FileNames {
    std::filesystem::path folder;  ///< up to and including the last separator
    std::filesystem::path path;    ///< full path
    Text name;                     ///< bare name with extension
};

/// The application-wide state texts; all of them compare exactly.
struct AppState {
    QString foState = QStringLiteral("be");  ///< "be", "be2", "vissza", "For", "felvitt", "ki"
    QString entryMode;                       ///< "megnyitas", "uj", "2cd1cd", "mas", "22"
    QString screenLayout;  ///< "800x600", "1024x768", "kicsi"; empty when no rule fits
    QString startPath;     ///< the file named on the command line, emptied once read
    bool loadedFileMark = false;
    bool secondOpen = false;  ///< the open dialog serves "Másik felirat beolvasása"
    LoadTarget loadTarget = LoadTarget::Main;
    QString openTarget = QStringLiteral("Felirat");  ///< "Felirat", "Eredeti", "Forditott",
                                                     ///< "Forditas1", "Forditas2"
    QString openExit = QStringLiteral("ki");         ///< "ki", "megnyit", "vissza"
    FileNames chosen;                                ///< the file last clicked in the open dialog
    FileNames previous;          ///< the document's names before the open dialog's last choice
    bool previousValid = false;  ///< the open dialog replaced the document's names this time

    // The boxes of the translation workspace and of its file chooser that the
    // open dialog fills and checks against one another.
    std::filesystem::path eredetiPath;    ///< workspace: original subtitle
    std::filesystem::path forditottPath;  ///< workspace: translated subtitle
    std::filesystem::path forditas1Path;  ///< chooser: original box
    std::filesystem::path forditas2Path;  ///< chooser: translated box
};

/// The layout a screen of this size gets.
QString screenLayoutFor(QSize screen);

/// The start path from the command-line arguments (without the program name):
/// the first argument when it names an existing file, otherwise the first two
/// joined directly, as a path with spaces may arrive split in two.
QString startPathFrom(const QStringList& args);

/// Application-wide settings the program and its tools share. No display
/// name is set: the window system would append it to every caption, and the
/// captions are the program's own texts.
void configureApplication();

/// Whether a start path is opened in the editor at once (.srt or .sub in any case).
bool opensInEditor(const QString& path);

/// File-system paths from and to Qt text, with the system's file-name encoding.
std::filesystem::path toFsPath(const QString& path);
QString fromFsPath(const std::filesystem::path& path);

class App {
  public:
    /// `args` are the command-line arguments after the program name.
    explicit App(QStringList args);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    melox::Session& session() { return session_; }
    QtInteraction& interaction() { return interaction_; }
    AppState& state() { return state_; }

    TFoForm* foForm() { return foForm_.get(); }
    TMentesMaskent* mentesMaskent() { return mentesMaskent_.get(); }
    TKereses* kereses() { return kereses_.get(); }
    TFileneve* fileneve() { return fileneve_.get(); }
    TInfo* info() { return info_.get(); }
    TUjFelirat* ujFelirat() { return ujFelirat_.get(); }
    TLeiras* leiras() { return leiras_.get(); }
    TFelirat* felirat() { return felirat_.get(); }
    TVerzioinfo* verzioinfo() { return verzioinfo_.get(); }

    /// Shows the main menu and returns when it has been closed.
    int run();

    /// The open sequence for the document path into `state().loadTarget`;
    /// reads only while the loaded-file mark is on. A file refused before
    /// anything changed gives the document back its previous names.
    LoadResult openSequence();

    /// The editor's part of a load, run just before and just after the driver.
    std::function<void(LoadTarget)> beforeLoad;
    std::function<void(LoadTarget, const LoadResult&)> afterLoad;

  private:
    QtInteraction interaction_;
    melox::Session session_;
    AppState state_;

    std::unique_ptr<TFoForm> foForm_;
    std::unique_ptr<TMentesMaskent> mentesMaskent_;
    std::unique_ptr<TKereses> kereses_;
    std::unique_ptr<TFileneve> fileneve_;
    std::unique_ptr<TInfo> info_;
    std::unique_ptr<TUjFelirat> ujFelirat_;
    std::unique_ptr<TLeiras> leiras_;
    std::unique_ptr<TFelirat> felirat_;
    std::unique_ptr<TVerzioinfo> verzioinfo_;
};

}  // namespace melox::ui
