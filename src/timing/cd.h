// CD split and join: a subtitle written as two files for a film on two CDs,
// the second file's times starting again at the second CD's beginning, and
// two such files read back into one document and saved under a new name.
//
// How the editor window `TFelirat` uses this (the window copies CdControls
// into its group box `GB12` after each call):
//   RB12Click ....................... CdControls::enter
//   RB12cd1Click / RB12cd2Click ..... chooseSplit / chooseJoin
//   current line changed ............ pickSplitLine (while "1 CD -> 2 CD" is
//                                     selected and the quiet-update flag is clear)
//   DBEdit1Change ................... startChanged
//   BvegrehajtClick ................. splitForCds
//   Bvegre21Click ................... joinCds with the choices of the two windows
// How `TCd2cd1` uses CdFileChoice: activate, fill on a double click,
// validate on "Érvényesítés". `TErtek2cd`: cdJoinMode on activation,
// cdStartValueValid on "Érvényesít".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/kinds.h"
#include "core/text.h"
#include "edit/session.h"

namespace melox {

/// The controls of the editor's CD mode that the commands read and set.
struct CdControls {
    bool rb12cd1 = true;  ///< "1 CD -> 2 CD" selected; false: "2 CD -> 1 CD"
    bool rb12cd1Enabled = true;
    bool label9Enabled = true;
    /// "2. Adja meg a 2. cd első sorának kezdőértékét:": a split line was picked.
    bool label13Enabled = false;
    Text e4kezdo;  ///< start of the split line (read-only box)
    Text e4kezdouj;
    bool e4kezdoujEnabled = false;
    bool bvegrehajtEnabled = false;  ///< "Végrehajtás" of the split
    bool bvegre21Enabled = false;    ///< "Végrehajtás" of the join
    bool szazalek12Shown = false;
    bool efilenevShown = true;

    /// `RB12Click`: boxes emptied, nothing picked; a document without lines
    /// can only be joined into.
    void enter(const Session& s);
    /// `RB12cd1Click`.
    void chooseSplit();
    /// `RB12cd2Click`; does nothing but select while the quiet-update flag is set.
    void chooseJoin(const Session& s);
    /// The split-line pick on the current line: a line with both values
    /// becomes the split line, with the mode's zero as its new start; any
    /// other line is refused through the message box.
    void pickSplitLine(Session& s);
    /// `DBEdit1Change`: the split line's start follows the current line's.
    void startChanged(const Session& s);
};

/// Where the two files of a split go; none: beside the document's file with
/// " cd1" / " cd2" in the name.
struct CdSplitTargets {
    std::optional<std::filesystem::path> first;
    std::optional<std::filesystem::path> second;
};

enum class CdOutcome : std::uint8_t {
    Done,
    Refused,    ///< a check or a question stopped it; nothing was written
    Cancelled,  ///< an overwrite question was not answered "Igen"
    Failed,     ///< a file could not be written; it is as it was
    /// The reading of a part stopped half-way (reported): the document
    /// holds what was read, and nothing was written.
    Stopped,
};

struct CdSplitResult {
    CdOutcome outcome = CdOutcome::Refused;
    std::filesystem::path first;
    std::filesystem::path second;
    /// The files now holding the split, in the order written.
    std::vector<std::filesystem::path> written;
};

/// The document's file name with `mark` (" cd1", " cd2") before its last
/// ".", or at its end when it has none; in the same folder.
std::filesystem::path cdFileName(const std::filesystem::path& document, TextView mark);

/// "Végrehajtás" of the split at the current line: validates the new start,
/// corrects a file name that does not fit the mode, asks before replacing
/// existing files, writes lines before the current one into the first file
/// and the rest, moved so the current line starts at `e4kezdouj`, into the
/// second, and reports. The document keeps its lines. `gauge` is `szazalek12`
/// (the session's interaction when none).
CdSplitResult splitForCds(Session& s, CdControls& c, const CdSplitTargets& targets = {},
                          Progress* gauge = nullptr);

// --- join --------------------------------------------------------------------

/// `TCd2cd1`'s two boxes and which one the next double click fills.
struct CdFileChoice {
    std::filesystem::path first;   ///< `Eelsofile`
    std::filesystem::path second;  ///< `Emasodikfile`
    bool secondNext = false;

    /// `FormActivate` (unless the editor returns with the choices kept).
    void activate() { *this = {}; }
    /// A double click on `path`: fills the next box, or refuses the file the
    /// other box holds ("Duplikáció"). True when a box was filled.
    bool fill(const std::filesystem::path& path, MessageBox& box);
    /// "Érvényesítés" is enabled.
    [[nodiscard]] bool validateEnabled() const { return !first.empty() && !second.empty(); }
    /// "Érvényesítés": both files of one kind by their extensions, compared
    /// in lower case; otherwise reported.
    bool validate(MessageBox& box) const;
};

/// What `TErtek2cd` counts in for two paths of one kind: Time for ".srt",
/// Frame otherwise.
DocumentMode cdJoinMode(const std::filesystem::path& first);
/// The start value box's text on activation: the mode's zero.
Text cdStartZero(DocumentMode mode);
/// "Érvényesít": the start value by the mode's check, with its messages; a
/// frame value must be a whole number.
bool cdStartValueValid(TextView value, DocumentMode mode, MessageBox& box);

struct CdJoinRequest {
    std::filesystem::path first;
    std::filesystem::path second;
    Text start;  ///< where the second file's first line starts (`Edit2`)
    std::filesystem::path target;
};

struct CdJoinResult {
    CdOutcome outcome = CdOutcome::Refused;
    FileKind kind = FileKind::None;
};

/// "Végrehajtás" of the join: both files are checked (readable, one kind,
/// the start value fits the kind) before anything changes; then the document
/// holds the first file's lines and the second's moved to `start`, its file
/// is the target, and it is saved there with "A file-t elmentettem!".
/// A refusal leaves document, path and files as they were.
CdJoinResult joinCds(Session& s, const CdJoinRequest& request);

}  // namespace melox
