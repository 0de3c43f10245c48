// The file-name dialog `TFileneve` without its window: a folder, a filter, a
// name box and the Ok rules that turn them into a full path. The window binds
// its controls to these calls; tests drive them directly.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/file_identity.h"
#include "core/kinds.h"
#include "edit/session.h"
#include "io/catalogue.h"

namespace melox {

inline constexpr TextView kSrtFilter = u"Feliratok (*.srt)|*.srt";
inline constexpr TextView kSubFilter = u"Feliratok (*.sub)|*.sub";

/// Whether `fileName` passes a filter's mask ("*.srt;*.sub"): "*" and "?"
/// wildcards, letters compared without regard to case as file lists do.
bool maskMatches(TextView mask, TextView fileName);

class FileNameDialog : public DialogRules {
  public:
    /// The purpose and the subtitle selector come from the session, as the
    /// caller set them; `callerMode` is what the caller's document mode box
    /// means (none for a box holding neither mode); `format` is the chosen
    /// export format for "MentesMaskent".
    FileNameDialog(Session& s, std::optional<DocumentMode> callerMode,
                   const CatalogueEntry* format = nullptr);

    /// Showing the window (`FormActivate`): sets the cancelled flag.
    void open();

    // --- the controls ------------------------------------------------------
    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
    /// A double click in the folder list: opens it, empties the name box.
    void openFolder(const std::filesystem::path& folder);
    [[nodiscard]] const Text& filter() const { return s_->nameDialogFilter; }
    /// The filter list `fcb`: "Caption|mask".
    void setFilter(TextView filter) { s_->nameDialogFilter = Text(filter); }
    /// Regular files of the folder that pass the filter's mask, sorted.
    [[nodiscard]] std::vector<Text> fileList() const;
    [[nodiscard]] const Text& name() const { return name_; }
    void setName(TextView name) { name_ = Text(name); }
    /// A key typed in the name box; false when it does not reach the box.
    /// Enter asks for the focus to go to Ok (see `focusOkRequested`); Esc closes.
    bool nameKeyPress(char16_t key);
    [[nodiscard]] bool focusOkRequested() const { return focusOk_; }
    /// A click on a file-list entry.
    void pickFile(TextView entry);
    [[nodiscard]] bool okEnabled() const { return !name_.empty(); }
    /// `BokClick`.
    void ok();
    /// "<<< Vissza".
    void back();
    /// Esc or the window's close box.
    void escape() { open_ = false; }

    // --- outcome -----------------------------------------------------------
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool confirmed() const { return confirmed_; }
    [[nodiscard]] const Text& extension() const { return extension_; }
    [[nodiscard]] const Text& purpose() const { return purpose_; }
    [[nodiscard]] Side selector() const { return selector_; }
    /// The confirmed full path (for "dupla" the only place it goes).
    [[nodiscard]] const std::filesystem::path& result() const { return result_; }
    /// Folder, one separator, name and extension.
    [[nodiscard]] std::filesystem::path fullPath(TextView extension) const;

  private:
    [[nodiscard]] Text modeExtension() const;

    Session* s_;
    std::optional<DocumentMode> callerMode_;
    const CatalogueEntry* format_;
    Text purpose_;
    Side selector_;
    std::filesystem::path folder_;
    Text name_;
    Text extension_;
    std::filesystem::path result_;
    bool open_ = false;
    bool confirmed_ = false;
    bool focusOk_ = false;
};

/// Sets the purpose (and selector) in the session, opens the dialog, lets the
/// user answer it through the interaction and returns it closed.
FileNameDialog askFileName(Session& s, TextView purpose, Side selector,
                           std::optional<DocumentMode> callerMode,
                           const CatalogueEntry* format = nullptr);

}  // namespace melox
