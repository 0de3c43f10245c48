// The open dialog `TKereses` without its window: the filter it offers, and
// where a chosen file goes for each purpose the dialog serves, with the
// "Duplikáció" refusal of a file the other side of a translation already
// holds. The window binds its lists to these calls; tests drive them directly.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/kinds.h"
#include "core/text.h"

namespace melox {

/// Where the open dialog's choice goes (open-dialog target "Felirat",
/// "Eredeti", "Forditott", "Forditas1", "Forditas2").
enum class OpenTarget : std::uint8_t {
    Felirat,    ///< the editor: its document or its second subtitle
    Eredeti,    ///< the translation workspace's original subtitle
    Forditott,  ///< the translation workspace's translated subtitle
    Forditas1,  ///< the translation file chooser's original box
    Forditas2,  ///< the translation file chooser's translated box
};

/// How the open dialog was left (exit reason "ki", "megnyit", "vissza").
enum class OpenExit : std::uint8_t {
    Ki,       ///< closed without a choice
    Megnyit,  ///< a file was chosen for the editor
    Vissza,   ///< "<<< Vissza"
};

/// The boxes of the translation workspace and of its file chooser that the
/// open dialog fills and checks against one another.
struct TranslationPaths {
    std::filesystem::path eredeti;    ///< workspace: original subtitle
    std::filesystem::path forditott;  ///< workspace: translated subtitle
    std::filesystem::path forditas1;  ///< chooser: original box
    std::filesystem::path forditas2;  ///< chooser: translated box
};

/// The filter the open dialog offers. A second subtitle must be of the
/// document's own kind, so for "Másik felirat beolvasása" the document mode
/// narrows it to one extension.
TextView openDialogFilter(bool secondOpen, DocumentMode documentMode);

/// Title of the report that refuses a file the other side already holds.
inline constexpr TextView kDuplicateTitle = u"Duplikáció";

/// What "Megnyitás" does with the chosen file.
struct OpenChoice {
    bool accepted = false;  ///< the dialog closes
    bool toEditor = false;  ///< the editor reads the file once the dialog has closed
    TextView refusal;       ///< the report's line when the file is refused; the dialog stays
};

/// Checks `chosen` for `target` and, unless the other side of the
/// translation holds it already, puts it into the target's box.
OpenChoice chooseFile(OpenTarget target, const std::filesystem::path& chosen,
                      TranslationPaths& paths);

}  // namespace melox
