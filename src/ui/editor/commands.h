// The editor window's command table: every menu item, pop-up item, button,
// check box and box key that starts a command, each naming the command-list
// entry it runs. The menus are built from it and every control is wired from
// it.
//
// A command is an entry of the command list; its controls are rows here. A
// command whose controls open a window or change only the editor names an
// action of the editor's own (`uiActions()`, members declared in
// editor_window.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "commands/command_list.h"
#include "ui/editor/editor_window.h"

namespace melox::ui::editor {

/// Where a command's control stands, and so which of its signals runs it.
enum class Where : std::uint8_t {
    // items of the main menu
    FileMenu,       ///< "File"
    KeresesMenu,    ///< "Keresés"
    FelbontasMenu,  ///< "Felbontás"
    FeliratMenu,    ///< "Felirat"
    InfoMenu,       ///< "Info"
    // items of the pop-up menus
    RacsPM,        ///< the grid's menu
    PopupMenuEM,   ///< `Belemoge`'s menu
    PMTorlesTobb,  ///< `BTorlesTobb`'s menu
    BeTorlesPM,    ///< the grid's menu over the second subtitle's column
    SzovegPop,     ///< the text box's menu
    PMSz2,         ///< the second text box's menu
    Athuzas,       ///< the menu a dragged second-subtitle text drops into
    // controls
    Button,  ///< a button, check box or radio button: its click
    Toggle,  ///< a check box: every change of its check mark
    Press,   ///< a button that opens its menu as soon as it is pressed
    Value,   ///< a spin box: every change of its value
    Choice,  ///< a list box: every change of its chosen item
    Enter,   ///< Enter in a box (the window's key filter runs it)
};

enum CommandFlag : std::uint8_t {
    Plain = 0,
    Checkable = 1 << 0,  ///< a menu item with a check mark
    Separator = 1 << 1,  ///< a menu's separator line, never enabled
    NoCommand = 1 << 2,  ///< an item that only closes its menu
    Picture = 1 << 3,    ///< a button showing a picture: a listed row takes no caption
    Bare = 1 << 4,       ///< a check box without words: a listed row takes no caption
};

struct Command {
    const char* name;                ///< object name of the control or item
    Where where;                     ///< where it stands
    const char* caption = nullptr;   ///< as shown, UTF-8
    const char* shortcut = nullptr;  ///< portable key text ("Ctrl+O", "Esc", "F1")
    const char* hint = nullptr;      ///< tool tip, UTF-8
    std::uint8_t flags = Plain;
    /// The command-list entry the control runs (none only for separators and
    /// NoCommand items); its shortcut is the entry's, and so are its caption
    /// and hint unless the control has words of its own.
    const CommandEntry* listed = nullptr;
};

/// The row of a control that runs the command-list entry `id`. A control with
/// words of its own (a button beside the menu item of the same command) gives
/// its `caption` and `hint`; the others show the entry's.
Command listed(const char* name, Where where, std::string_view id, std::uint8_t flags = Plain,
               const char* caption = nullptr, const char* hint = nullptr);

/// An action of the editor's own, by the name a command-list entry gives in
/// `uiAction`: the window its controls open, or what only the editor does.
struct UiAction {
    std::string_view name;
    TFelirat::Handler handler;
};

/// Whether a command stands in a menu (main or pop-up) rather than on a control.
constexpr bool inMenu(Where w) {
    return w < Where::Button;
}

/// The row of the control named `name`, or null.
const Command* findCommand(std::string_view name);

}  // namespace melox::ui::editor
