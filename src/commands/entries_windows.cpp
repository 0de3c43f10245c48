// The command list's entries that only the editor has: the windows that show
// something and run nothing. Their controls run the editor's own action (the
// entry's `uiAction`); none of them is a step of `melox-cli apply`.

#include <vector>

#include "commands/command_list.h"
#include "commands/enable_checks.h"

namespace melox {

std::vector<CommandEntry> windowEntries() {
    using enable_checks::always;
    return {
        {.id = "description",
         .caption = "Leírás",
         .shortcut = "Ctrl+L",
         .enabled = always,
         .uiAction = "description",
         .summary = "\"Leírás\": the window describing the program."},
        {.id = "info",
         .caption = "Info",
         .shortcut = "Ctrl+I",
         .enabled = always,
         .uiAction = "info",
         .summary = "\"Info\": the window with the program's version."},
    };
}

}  // namespace melox
