// One side of the translation workspace: its line table and the readers and
// layouts that turn a subtitle file into workspace lines and back. These
// differ from the editor's: a SubRip cue becomes one line per text row plus
// its blank rows, so a translator sees the file's own shape.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/encoding.h"
#include "core/kinds.h"
#include "core/text.h"
#include "io/repair.h"

namespace melox {

class TextLineReader;
struct LineGauge;

/// The two sides: the source (upper grid `Racsef`, "E") and the translation
/// (lower grid `Racsff`, "F").
enum class WorkSide : std::uint8_t { Source, Translation };

/// The other side.
constexpr WorkSide otherSide(WorkSide s) {
    return s == WorkSide::Source ? WorkSide::Translation : WorkSide::Source;
}

/// One workspace line: start and end (a time code or a frame number, or
/// empty) and one text row or a whole "|"-joined text. The fields cut what
/// is put into them to 12 and 220 characters.
struct WorkLine {
    TimeText start;
    TimeText end;
    ShortText text;
    /// The text was longer than its field when read and was cut; a text
    /// stored later clears it.
    bool cut = false;

    static WorkLine make(TextView start, TextView end, TextView text);
    /// Start, end and text all empty: a blank row of a SubRip file.
    [[nodiscard]] bool blank() const {
        return start.view().empty() && end.view().empty() && text.view().empty();
    }
};

/// A side's line table with what belongs to it.
struct SideTable {
    std::vector<WorkLine> lines;
    /// The hidden mode box (`EEfm` / `EFfm`): none until a file gave a kind.
    std::optional<DocumentMode> mode;
    /// The path box (`Efe` / `Eff`): the file the side was read from.
    std::filesystem::path path;
    /// How that file was read; a save writes the same way.
    FileEncoding encoding;
    /// The current line, 0-based; 0 on an empty table.
    size_t current = 0;

    [[nodiscard]] bool empty() const { return lines.empty(); }
    [[nodiscard]] size_t size() const { return lines.size(); }
};

/// Removes the completely empty lines at the end; stops at an empty table.
void trimTrailingBlankLines(std::vector<WorkLine>& lines);

/// How a side's reading ended.
struct SideRead {
    bool error = false;  ///< the reader met a row it could not take; what came before stays
    /// The reason text of a SubRip error ("A hiba oka: ..."); empty otherwise.
    Text reason;
    /// The texts cut to the field, as the editor's reader reports them; each
    /// names its 1-based workspace line.
    std::vector<Repair> repairs;
};

/// Reads the rest of a file into `side.lines` with the reader of `kind`.
/// `kindRow` is the row that gave the kind: the SubRip reader starts after
/// it (it was the cue number), the MicroDVD and SubViewer-style readers read
/// it as their first row. With `emptyTranslation` (the empty-translation
/// switch) the same times go into it with empty texts. Lines are appended.
SideRead readSideRows(FileKind kind, TextView kindRow, TextLineReader& rows,
                      std::vector<WorkLine>& lines, std::vector<WorkLine>* emptyTranslation,
                      LineGauge* gauge = nullptr);

/// The SubRip reader's reason texts.
Text subRipTimeRowReason(TextView row);
Text subRipNumberRowReason(TextView row);

/// SubViewer-style time to time code: "00:00:01.50" (characters 1-8 and
/// 10-11 of the time) gives "00:00:01,500".
Text subViewerTimeCode(TextView time);

/// Receives a layout's text a piece at a time, so that a side of millions of
/// lines never sits in memory twice.
using LayoutFlush = std::function<void(TextView piece)>;

/// The SubRip layout of a side: a blank line writes an empty row; a line with
/// both times the counter, the time row and its text; any other line its text
/// when it has one. Rows end with CR LF.
void subRipLayout(const std::vector<WorkLine>& lines, const LayoutFlush& flush);
/// The MicroDVD layout: "{start}{end}text" per line, rows ending with CR LF.
void microDvdLayout(const std::vector<WorkLine>& lines, const LayoutFlush& flush);
/// The whole layout as one text.
Text subRipLayout(const std::vector<WorkLine>& lines);
Text microDvdLayout(const std::vector<WorkLine>& lines);

}  // namespace melox
