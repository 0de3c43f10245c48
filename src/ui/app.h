// The program: every window made once, the state texts that decide which
// window follows which, and the document session they all work on.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "edit/session.h"
#include "io/load.h"
#include "io/open_checks.h"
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
class TCd2cd1;
class TErtek2cd;
class TForditas;
class TFordElott;

/// A file as the open dialog and the document keep it.
struct FileNames {
    std::filesystem::path folder;  ///< up to and including the last separator
    std::filesystem::path path;    ///< full path
    Text name;                     ///< bare name with extension
};

/// How the main menu continues when a window it opened returns (the
/// main-window state "be", "be2", "vissza", "For", "felvitt", "ki").
enum class MainState : std::uint8_t {
    Be,       ///< at start, and on entering a window from the main menu
    Be2,      ///< back to the main menu by "Vissza": the program goes on
    Vissza,   ///< the translation workspace went back to the main menu
    For,      ///< in the translation workspace
    Felvitt,  ///< a file was read: the editor's activation opens no dialog
    Ki,       ///< a window closed any other way: the program ends
};

/// How the editor window was entered (the editor entry mode "megnyitas",
/// "uj", "2cd1cd", "mas", "22").
enum class EntryMode : std::uint8_t {
    None,       ///< not entered yet
    Megnyitas,  ///< through "Megnyitás", or a file was read
    Uj,         ///< through a new subtitle
    CdJoin,     ///< through the CD join ("2cd1cd")
    Mas,        ///< the activation has acted on how it was entered
    CdFiles,    ///< the CD join's two files are being chosen ("22")
};

/// The editor's layout, chosen from the screen size at start (the screen
/// layout "800x600", "1024x768", "kicsi").
enum class ScreenLayout : std::uint8_t {
    None,      ///< no rule fits: a screen 800 wide but not 600 high
    Small,     ///< "800x600"
    Large,     ///< "1024x768"
    TooSmall,  ///< "kicsi": the program cannot run on this screen
};

/// The application-wide state: which window follows which.
struct AppState {
    MainState foState = MainState::Be;
    EntryMode entryMode = EntryMode::None;
    ScreenLayout screenLayout = ScreenLayout::None;
    QString startPath;  ///< the file named on the command line, emptied once read
    bool loadedFileMark = false;
    bool secondOpen = false;  ///< the open dialog serves "Másik felirat beolvasása"
    Side loadTarget = Side::Main;
    OpenTarget openTarget = OpenTarget::Felirat;
    OpenExit openExit = OpenExit::Ki;
    FileNames chosen;              ///< the file last clicked in the open dialog
    FileNames previous;            ///< the document's names before the open dialog's last choice
    bool previousValid = false;    ///< the open dialog replaced the document's names this time
    TranslationPaths translation;  ///< the boxes the open dialog fills for a translation
};

/// The layout a screen of this size gets.
ScreenLayout screenLayoutFor(QSize screen);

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
    TCd2cd1* cd2cd1() { return cd2cd1_.get(); }
    TErtek2cd* ertek2cd() { return ertek2cd_.get(); }
    TForditas* forditas() { return forditas_.get(); }
    TFordElott* fordElott() { return fordElott_.get(); }

    /// Shows the main menu and returns when it has been closed.
    int run();

    /// The open sequence for the document path into `state().loadTarget`;
    /// reads only while the loaded-file mark is on. A file refused before
    /// anything changed gives the document back its previous names.
    LoadResult openSequence();

    /// The editor's part of a load, run just before and just after the driver.
    std::function<void(Side)> beforeLoad;
    std::function<void(Side, const LoadResult&)> afterLoad;

  private:
    QtInteraction interaction_;
    melox::Session session_;
    AppState state_;

    std::unique_ptr<TFoForm> foForm_;
    std::unique_ptr<TMentesMaskent> mentesMaskent_;
    std::unique_ptr<TForditas> forditas_;
    std::unique_ptr<TKereses> kereses_;
    std::unique_ptr<TFordElott> fordElott_;
    std::unique_ptr<TFileneve> fileneve_;
    std::unique_ptr<TInfo> info_;
    std::unique_ptr<TUjFelirat> ujFelirat_;
    std::unique_ptr<TLeiras> leiras_;
    std::unique_ptr<TFelirat> felirat_;
    std::unique_ptr<TVerzioinfo> verzioinfo_;
    std::unique_ptr<TCd2cd1> cd2cd1_;
    std::unique_ptr<TErtek2cd> ertek2cd_;
};

}  // namespace melox::ui
