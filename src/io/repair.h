// What the reading of a file repaired, or found and left as it was, as data:
// the readers report these, and the read-error list is made from them.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

namespace melox {

enum class RepairKind : std::uint8_t {
    /// A number line was not followed by a time line: the subtitle got the last
    /// end time as its start and end, and the line became its first text row.
    /// `read` the line, `kept` the time; `line` the lines before it.
    NumberFormat,
    /// A text row began with a space, which was dropped. `read` the row as read,
    /// `kept` the row without the space; `line` the line the row belongs to.
    LeadingSpace,
    /// Minutes or seconds of 60 or more were carried over. `read` the time as
    /// read, `kept` the carried time; `line` the lines before its subtitle.
    TimeCarried,
    /// A time line came after an empty line without a number line: a new
    /// subtitle was started. `read` the time line; `line` the new subtitle's line.
    MissingNumber,
    /// A line starts after it ends (left as it is). `read` its start,
    /// `related` its end; `line` the line (1 when it is not yet counted and no
    /// line is).
    StartAfterEnd,
    /// A line starts before the line before it ends (left as it is). `read` its
    /// start, `related` the end of the line before; `line` the line counted so
    /// far (below 2: the list names lines 1 and 2).
    StartBeforePreviousEnd,
    /// A stored text begins with a row break (left as it is). `read` the text;
    /// `line` the line.
    LeadingRowBreak,
    /// A text longer than its field was cut. `read` the part cut off, at most
    /// `kShownCut` UTF-16 units of it (`shortened` when there was more),
    /// `cutCharacters` its length in characters; `line` the line.
    TextCut,
    /// A subtitle whose number does not fit 32 bits was left out before the
    /// file's kind was known. `read` the number line, `related` its time line.
    NumberTooBig,
    /// A second subtitle had more texts than the document has lines; the
    /// ones after the last line were left out. `cutCharacters` how many,
    /// `line` the document's last line.
    SecondLeftOver,
    /// The file ended its lines with CR alone; each CR was read as a line end.
    /// `cutCharacters` the lines read that way.
    CrLineEnds,
    /// A SubRip time line written with "." before the milliseconds or with one
    /// or two digits of them was read. `read` the line, `kept` the times as
    /// read (start " --> " end); `line` the subtitle's line.
    TimeFormat,
    /// A time that is no time (a letter or a sign among its digits) was read
    /// as 00:00:00,000. `read` the time as it stood, `kept` the zero time;
    /// `line` the subtitle's line.
    TimeInvalid,
    /// A MicroDVD frame number with spaces around it: the spaces were dropped.
    /// `read` the line, `kept` the line as read; `line` the subtitle's line.
    FrameSpaces,
    /// A MicroDVD frame number that is no number was read as 0. `read`, `kept`
    /// and `line` as for `FrameSpaces`.
    FrameInvalid,
    /// A MicroDVD line without the "}" after its end: the end is the number
    /// after the second "{", the rest the text. As for `FrameSpaces`.
    MissingBrace,
    /// A MicroDVD line ends in the number after its second "{", without "}"
    /// or text: the line keeps its start only. As for `FrameSpaces`.
    EndDropped,
    /// A MicroDVD line without any "}" was left out. `read` the line.
    LineSkipped,
    /// A SubViewer-style subtitle had more than one text row; they were joined
    /// with row breaks. `read` the joined text; `line` the subtitle's line.
    ExtraRows,
};

struct Repair {
    RepairKind kind = RepairKind::TextCut;
    size_t line = 0;  ///< the document line the list names, as each kind says
    Text read;        ///< what the file held
    Text kept;        ///< what the document holds instead, where the kind says
    Text related;     ///< the other value the list shows, where the kind says
    size_t cutCharacters = 0;
    bool shortened = false;

    bool operator==(const Repair&) const = default;
};

/// How much of a cut-off part a repair keeps: a single line can be megabytes,
/// and its start is enough to find it in the file.
inline constexpr size_t kShownCut = 220;

/// The entry for a text of which only the first `kept` units of `given` fit:
/// what was lost, its length in characters, and what stays.
Repair textCutRepair(TextView given, size_t kept, size_t line);

/// The lines of the read-error list for one repair, after the empty line that
/// opens every entry.
void appendListLines(std::vector<Text>& list, const Repair& repair);
/// The whole list for a reading.
std::vector<Text> readErrorList(const std::vector<Repair>& repairs);

}  // namespace melox
