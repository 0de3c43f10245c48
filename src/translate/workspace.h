// The translation workspace `TForditas` and its project chooser `TFordElott`
// without their windows. All behaviour lives here: the two line tables, the
// loaders, the checks, the synchronised movement, the line boxes, editing,
// searching and saving, and the enabled/visible state of every control the
// commands switch. A window mirrors `controls()`, `boxes()`, `focus()` and the
// tables after each call and forwards clicks and keys; the command line and
// the tests drive the same calls.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/interaction.h"
#include "core/messagebox.h"
#include "core/text.h"
#include "io/open_checks.h"
#include "translate/side.h"

namespace melox {

struct Session;

/// The three line boxes of a side (`Edit0`-`Edit2` / `Edit4`-`Edit6`):
/// start, end and the text ("Words", since `Text` names the string type).
enum class LineBox : std::uint8_t { Start, End, Words };

/// Keys a line box or a grid reacts to besides typed characters.
enum class NavKey : std::uint8_t { Up, Down, Delete };

inline constexpr char16_t kEnterKey = u'\r';
inline constexpr char16_t kEscapeKey = u'\x1b';

/// The selected column (0 start, 1 end, 2 text, 4 after a box's Enter).
inline constexpr int kColumnStart = 0;
inline constexpr int kColumnEnd = 1;
inline constexpr int kColumnText = 2;
inline constexpr int kColumnAfterEnter = 4;

/// What the three line boxes of a side hold.
struct LineBoxTexts {
    Text start;
    Text end;
    Text text;
    [[nodiscard]] Text& operator[](LineBox b) {
        return b == LineBox::Start ? start : b == LineBox::End ? end : text;
    }
    [[nodiscard]] const Text& operator[](LineBox b) const {
        return b == LineBox::Start ? start : b == LineBox::End ? end : text;
    }
};

/// Which control should hold the keyboard focus after a command.
enum class FocusControl : std::uint8_t {
    None,       ///< leave it where it is
    Grid,       ///< the side's grid (`Racsef` / `Racsff`)
    StartBox,   ///< `Edit0` / `Edit4`
    EndBox,     ///< `Edit1` / `Edit5`
    TextBox,    ///< `Edit2` / `Edit6`
    SearchBox,  ///< `EkerE` / `EkerF`
};

struct FocusTarget {
    WorkSide side = WorkSide::Source;
    FocusControl control = FocusControl::None;
    /// For a box: the caret goes after its last character.
    bool caretAtEnd = false;
    /// For a grid: the column to select (0 start, 1 end, 2 text), -1 to keep it.
    int column = -1;
    bool operator==(const FocusTarget&) const = default;
};

/// The controls of one side that the commands enable, show or check.
struct SideControls {
    bool save = false;                ///< "Mentés" button `Esave` / `Fsave`
    bool saveMenu = false;            ///< `Pem` / `Pfm`
    bool insertButton = false;        ///< `Esorbe` / `Fsorbe`
    bool deleteButton = false;        ///< `EsorDel` / `FsorDel`
    bool check = false;               ///< "E" (`BEell` / `BFell`)
    bool search = false;              ///< search box and button (`EkerE`+`BkerE` / `EkerF`+`BkerF`)
    bool searchMenu = false;          ///< `Kef` / `kff`
    bool breakButtonVisible = false;  ///< "|" (`Button8` / `Button9`): side mode "Frame"
    bool lineBoxesVisible = false;    ///< `Edit0`-`Edit2` / `Edit4`-`Edit6`
    bool firstLastVisible = true;     ///< "Első sor" / "Utolsó sor"
    bool gaugeVisible = false;
    // grid pop-up (`Pef` / `Pff`)
    bool italicItem = false;      ///< "Dőlt"
    bool boldItem = false;        ///< "Vastagított"
    bool underlineItem = false;   ///< "Aláhúzott"
    bool removeTagsItem = false;  ///< "Minden formázás eltávolítása"
    bool insertBeforeItem = false;
    bool insertAfterItem = false;
    bool cutItem = false;
    bool copyItem = false;
    bool pasteItem = false;
    // check marks; they do not follow the current line
    bool italicChecked = false;
    bool boldChecked = false;
    bool underlineChecked = false;
    /// False while a command has stopped the grid from repainting.
    bool painting = true;

    bool operator==(const SideControls&) const = default;
};

struct WorkspaceControls {
    SideControls source;
    SideControls translation;
    bool saveBoth = false;  ///< "Mindkettő mentése" (`Pmm`)
    SideControls& operator[](WorkSide s) { return s == WorkSide::Source ? source : translation; }
    const SideControls& operator[](WorkSide s) const {
        return s == WorkSide::Source ? source : translation;
    }
};

/// The format tags of the grid pop-ups.
enum class FormatTag : std::uint8_t { Italic, Bold, Underline };

/// The workspace's two window layouts ("800x600" and "1024x768").
enum class WorkspaceLayout : std::uint8_t { Small, Large };

struct WindowSize {
    int width = 0;
    int height = 0;
};
/// 678 x 616 for "1024x768", 681 x 565 for "800x600".
WindowSize workspaceWindowSize(WorkspaceLayout layout);

/// "Felbontás" > "800x600" / "1024x768": asks (or, for a screen too small for
/// "1024x768", reports) through the message box and returns the layout that
/// holds afterwards: `wanted` on "Igen", `current` otherwise.
WorkspaceLayout switchWorkspaceLayout(MessageBox& box, WorkspaceLayout current,
                                      WorkspaceLayout wanted, int screenWidth, int screenHeight);
/// Whether the menu items "800x600" / "1024x768" are enabled in a layout.
struct LayoutMenu {
    bool small = false;
    bool large = false;
};
LayoutMenu layoutMenu(WorkspaceLayout layout);

/// How a loader ended.
struct WorkspaceLoad {
    FileKind kind = FileKind::None;  ///< None: empty file or no known kind
    bool readError = false;          ///< the reader stopped; what came before stays
    bool opened = true;              ///< false: the file could not be opened at all
    /// Texts cut to the field, each naming its 1-based line; the read-error
    /// window shows them as the editor's reading does.
    std::vector<Repair> repairs;
};

/// How a save ended.
struct WorkspaceSave {
    bool written = false;
    bool checkFailed = false;  ///< the side's check refused it; nothing written
    bool cancelled = false;    ///< the file-name dialog was left without a name
    std::filesystem::path file;
    std::string error;  ///< what the system said about a failed write
};

class Workspace {
  public:
    /// The workspace reports through `session.box`, asks for file names
    /// through `session.ui`, uses `session.document` as the document path and
    /// shares `session.lineClipboard` with the editor.
    explicit Workspace(Session& session);
    /// The same with another line clipboard.
    Workspace(Session& session, Text& clipboard);

    // --- opening and leaving ---------------------------------------------
    /// "Fordítás" of the main menu: empty tables and path boxes, controls as
    /// at the start, the line clipboard emptied. "Egyidejűség" keeps its state.
    void open();
    /// The window closes: both tables are closed (emptied).
    void close();
    /// Whether a side's lines were changed since it was read or last saved.
    [[nodiscard]] bool modified(WorkSide s) const;
    /// "Kilépés", "<<< Vissza" and the close box: with a changed side, and
    /// "Kilépésnél: nincs kérdés" off, the editor's leave question first.
    /// "Igen" saves every changed side as "Mentés" does, but silently, and
    /// stays when one of them is not written (saying why); "Nem" leaves the
    /// changes; "Mégsem" stays. True when the workspace may close.
    [[nodiscard]] bool leave();

    // --- state ------------------------------------------------------------
    [[nodiscard]] const SideTable& side(WorkSide s) const;
    [[nodiscard]] const WorkspaceControls& controls() const { return controls_; }
    [[nodiscard]] const LineBoxTexts& boxes(WorkSide s) const;
    [[nodiscard]] const FocusTarget& focus() const { return focus_; }
    /// "Egyidejűség" (`cb1`).
    [[nodiscard]] bool together() const { return together_; }
    void setTogether(bool on) { together_ = on; }
    /// The empty-translation switch of the last project load.
    [[nodiscard]] bool emptyTranslation() const { return emptyTranslation_; }
    [[nodiscard]] int selectedColumn() const { return selectedColumn_; }
    [[nodiscard]] char16_t lastTyped() const { return lastTyped_; }
    /// The quiet-update flag; set only while a command runs.
    [[nodiscard]] bool quiet() const { return quiet_; }
    /// Raised whenever a side's lines change (not when only the current line
    /// moves); a grid model compares it to know when to reload.
    [[nodiscard]] std::uint64_t revision(WorkSide s) const;
    /// Largest number of characters a line box takes.
    [[nodiscard]] static size_t boxMaxLength(LineBox b);

    // --- loading (7.2) ----------------------------------------------------
    /// "Betöltés" of the chooser: the source with its translation, or with an
    /// empty translation made from the source's times when `translation` is none.
    void loadProject(const std::filesystem::path& source,
                     const std::optional<std::filesystem::path>& translation);
    /// The source alone (empty-translation off).
    WorkspaceLoad loadSource(const std::filesystem::path& path);
    /// The translation alone.
    WorkspaceLoad loadTranslation(const std::filesystem::path& path);
    /// "Eredeti/Fordított felirat megnyitása": the open dialog returned `path`
    /// for a side; the other side's file is refused with "Duplikáció",
    /// otherwise the side's loader reads it. False when refused.
    bool openSideFile(WorkSide s, const std::filesystem::path& path);
    /// Results of the last loads of `loadProject`.
    [[nodiscard]] const WorkspaceLoad& lastLoad(WorkSide s) const;

    /// A key or a click in a side's path box (`Efe` / `Eff`): the box takes
    /// no typing, and the focus goes to the side's grid.
    void pathBoxTouched(WorkSide s);

    // --- check "E" --------------------------------------------------------
    /// Checks every line of the side; stops at the first failing one. With
    /// `report` the grid repaints afterwards and a pass says "Mindent rendben
    /// találtam!", or names the lines whose text was cut when read and not
    /// stored anew; without it the caller restores (see `save`).
    bool check(WorkSide s, bool report = true);

    // --- movement ---------------------------------------------------------
    /// The side's current line became `line` (0-based; a grid's data change):
    /// refreshes its boxes and moves the other side as "Egyidejűség" says.
    void moveTo(WorkSide s, size_t line);
    /// A click on `line`, `column` of a side's grid.
    void gridClick(WorkSide s, size_t line, int column);
    /// A key of a side's grid (arrows, Page Up/Down, Home/End) put its
    /// cursor on `line`, `column`: the line becomes current as with `moveTo`,
    /// and the column is where typing in that grid goes.
    void gridCursor(WorkSide s, size_t line, int column);
    /// The column of a side's grid cursor (0 start, 1 end, 2 text). However
    /// the cursor got there, typing in that grid opens this column's box.
    [[nodiscard]] int cursorColumn(WorkSide s) const;
    /// "Első sor" / "Utolsó sor": both sides (the translation only when not empty).
    void first(WorkSide s);
    void last(WorkSide s);

    // --- line boxes -------------------------------------------------------
    /// The user changed a box's text (the window mirrors what is typed).
    void setBoxText(WorkSide s, LineBox b, TextView text);
    /// A character typed into a box. Enter stores (times after their check),
    /// Escape puts the stored value back; other characters pass the box's key
    /// filter. True when the character reaches the box.
    bool boxKeyPress(WorkSide s, LineBox b, char16_t key);
    /// Up / Down in a box: one line up or down, focus to the grid.
    void boxKeyDown(WorkSide s, LineBox b, NavKey key);

    // --- typing in a grid -------------------------------------------------
    /// A character typed in a grid: Enter focuses the box of the grid
    /// cursor's column, a fitting character opens that box holding just it.
    /// True when the focus goes to a box.
    bool gridKeyPress(WorkSide s, char16_t key);
    /// Delete in the translation's grid deletes its current line.
    void gridKeyDown(WorkSide s, NavKey key);

    // --- inserting and deleting -------------------------------------------
    /// "Sor törlése" (buttons and the translation's pop-up).
    void deleteLine(WorkSide s);
    /// "Sor beillesztése az aktuális sor után" / "... elé" of the insert button.
    void insertAfter(WorkSide s);
    void insertBefore(WorkSide s);
    /// "Egy sor beszúrása az aktuális sor mögé" / "... elé" of the grid pop-up.
    void gridInsertAfter(WorkSide s);
    void gridInsertBefore(WorkSide s);

    // --- tags, row break, clipboard ----------------------------------------
    /// "Dőlt", "Vastagított", "Aláhúzott".
    void toggleTag(WorkSide s, FormatTag tag);
    /// "Minden formázás eltávolítása".
    void removeAllTags(WorkSide s);
    /// "|": appends a row break to the current line's text.
    void appendBreak(WorkSide s);
    void cut(WorkSide s);
    void copy(WorkSide s);
    void paste(WorkSide s);

    // --- search -------------------------------------------------------------
    /// "Eredeti feliratban" / "Fordított feliratban": focus to the search box.
    void focusSearch(WorkSide s);
    /// From the line after the current one; letters A-Z folded. True on a hit
    /// (it becomes current); otherwise "Nincs (több) ilyen: ".
    bool find(WorkSide s, TextView term);

    // --- saving -------------------------------------------------------------
    /// "Mentés" of a side.
    WorkspaceSave save(WorkSide s);
    /// "Mindkettő mentése": the source, then the translation.
    std::pair<WorkspaceSave, WorkspaceSave> saveBoth();

  private:
    struct SideState;
    SideState& state(WorkSide s);
    const SideState& state(WorkSide s) const;

    WorkspaceLoad runLoader(WorkSide s, const std::filesystem::path& path, bool project);
    void refreshBoxes(WorkSide s);
    void enableAfterLoad(WorkSide s, bool singleSide);
    void touch(WorkSide s);
    /// The side's lines were changed by an edit.
    void changed(WorkSide s);
    /// Sets the current line's text; false when it already held it.
    bool setLineText(WorkSide s, TextView text);
    /// The keyboard focus to a side's grid with its cursor on `column`.
    void focusGrid(WorkSide s, int column);
    bool storeBox(WorkSide s, LineBox b);
    void insertAt(WorkSide s, size_t index);
    bool writeSide(WorkSide s, const std::filesystem::path& target, FileEncoding enc,
                   WorkspaceSave& out);
    /// The encoding a save of side `s` writes in; nothing when the user declines.
    std::optional<FileEncoding> saveEncoding(WorkSide s);

    Session& session_;
    Text& clipboard_;
    struct SideState {
        SideTable table;
        LineBoxTexts boxes;
        WorkspaceLoad load;
        std::uint64_t revision = 0;
        int cursorColumn = kColumnText;
        bool modified = false;
    };
    SideState source_;
    SideState translation_;
    WorkspaceControls controls_;
    FocusTarget focus_;
    bool together_ = true;
    bool emptyTranslation_ = false;
    bool quiet_ = false;
    int selectedColumn_ = kColumnText;
    char16_t lastTyped_ = 0;
};

/// The project chooser `TFordElott` ("Feliratok bekérése").
class ProjectChooser {
  public:
    explicit ProjectChooser(MessageBox& box) : box_(box) {}

    /// `FormActivate`: "Betöltés" disabled.
    void activate();
    /// `BitBtn3Click` ("Project megnyitása"): empties `Eef`, selects
    /// "Fordított felirat:". The menu item opens the chooser as it was.
    void reset();
    /// `Ferb1` "Fordított felirat:" / `Ferb2` "Üres felirat".
    void selectTranslationFile();
    void selectEmptyTranslation();
    /// The open dialog returned `path` for `K1` (original) or `K2`
    /// (translation). The other box's file is refused with "Duplikáció";
    /// true when the box took it (the open dialog closes).
    bool chosen(WorkSide s, const std::filesystem::path& path);
    /// "Betöltés": loads the project into `w` when enabled. True when it ran
    /// (the chooser closes).
    bool load(Workspace& w);

    [[nodiscard]] const std::filesystem::path& sourcePath() const { return paths_.forditas1; }
    [[nodiscard]] const std::filesystem::path& translationPath() const { return paths_.forditas2; }
    [[nodiscard]] bool emptyTranslationSelected() const { return empty_; }
    /// Where a key typed into `Eef` or a click on `Eff` sends the focus: the
    /// button that opens the open dialog for that box (`K1` / `K2`).
    enum class Focus : std::uint8_t { None, K1, K2 };
    void sourceBoxTyped() { focus_ = Focus::K1; }
    void translationBoxClicked() { focus_ = Focus::K2; }
    [[nodiscard]] Focus focus() const { return focus_; }
    /// `Eff` and `K2` enabled ("Üres felirat" greys them).
    [[nodiscard]] bool translationBoxEnabled() const { return !empty_; }
    /// "Betöltés" (`BFetovabb`).
    [[nodiscard]] bool loadEnabled() const;

  private:
    MessageBox& box_;
    TranslationPaths paths_;
    bool empty_ = false;
    /// Set by the activation: "Betöltés" stays off until a box or a radio
    /// button changes.
    bool activated_ = false;
    Focus focus_ = Focus::None;
};

}  // namespace melox
