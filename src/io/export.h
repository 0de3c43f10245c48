// The export engine behind "Mentés másként": turns the document into the text
// of one of the written formats. It never touches the disk; the caller encodes
// the text (Windows-1250, or UTF-8 when a format allows it and the text needs
// it) and hands it to the safe file writer.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include "core/document.h"
#include "core/kinds.h"
#include "core/text.h"
#include "core/timecode.h"
#include "io/catalogue.h"
#include "io/writer.h"

namespace melox {

/// What a format not yet written answers with, in the plain notice window.
inline constexpr TextView kNotProgrammedNotice = u"Ez az opció még nincs leprogramozva!";

// --- shared pieces -------------------------------------------------------

/// A text cut into at most three rows at "|"; anything after a third "|" is dropped.
struct Rows {
    Text row1, row2, row3;
    int count = 0;  ///< 0 for an empty text, else 1 to 3
    bool operator==(const Rows&) const = default;
};
Rows splitRows(TextView text);

/// Row 1, then the joiner and row 2 when count > 1, then the joiner and row 3 when count > 2.
Text joinRows(const Rows& rows, TextView joiner);
void appendJoinedRows(Text& out, const Rows& rows, TextView joiner);

enum class TagTreatment {
    None,              ///< tags are written as they are
    Strip,             ///< every <i> </i> <b> </b> <u> </u> goes
    StripClosing,      ///< only </i> </b> </u> go
    Brace,             ///< <i> -> {\i1} ... including <u> -> {\u1}
    BraceNoUnderline,  ///< as Brace, but <u> and </u> stay
    BraceThenStrip,    ///< Brace without underline, then Strip (drops the underline tags)
};
/// Applies the treatment until none of its targets is left in the text.
Text applyTags(TextView text, TagTreatment t);

enum class TimeForm {
    HH_MM_SS,              ///< 01:02:03
    H_MM_SS,               ///< 1:02:03 (first hour digit dropped)
    HH_MM_SS_cc,           ///< 01:02:03:45
    HH_MM_SSdotcc,         ///< 01:02:03.45
    H_MM_SSdotcc,          ///< 1:02:03.45
    HH_MM_SSdotd,          ///< 01:02:03.4
    H_MM_SSdotd,           ///< 1:02:03.4
    HH_MM_SS_ff,           ///< 01:02:03:11 (PAL frames: ms div 40)
    HH_MM_SS_ffSemicolon,  ///< 01;02;03;11
    HMMSSmmm,              ///< 10203456
    Full,                  ///< 01:02:03,456
    Milliseconds,          ///< 3723456 ("0" for zero)
    Centiseconds,          ///< 372345
    Deciseconds,           ///< 37234
    SecondsHundredths,     ///< "3723 45"
    MinutesSeconds,        ///< 62:03.45
};
/// `timeCode` must be a complete time code; anything else counts as 00:00:00,000.
Text timeForm(TimeForm form, TextView timeCode);
void appendTimeForm(Text& out, TimeForm form, TextView timeCode);

// --- what the engine needs from the application --------------------------

struct ExportDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};
/// Today's local date; the caller reads it and passes it in.
ExportDate localToday();
/// YYYY-MM-DD.
Text isoDate(const ExportDate& d);

struct ExportContext {
    FrameRate frameRate = 25;  ///< the value of `cbFps`
    Text cbFps = u"25";        ///< the text of `cbFps`
    DocumentMode mode = DocumentMode::Time;
    ExportDate today;  ///< for the date line of "Karaoke Lyrics VKT"
};

/// The time code the engine works with for a stored start or end value: a
/// complete time code as it is; in a frame-based document a frame number converted
/// with the frame rate; anything else 00:00:00,000.
Text exportTimeCode(TextView stored, const ExportContext& ctx);

// --- the engine ----------------------------------------------------------

/// The whole file text of a written format, lines ended by CR LF (the fixed
/// layouts end theirs with LF as their format wants). Nothing for "SubRip"
/// and the formats that are not written.
std::optional<Text> exportText(const Document& doc, const CatalogueEntry& format,
                               const ExportContext& ctx);

class TextSink;

/// Anything that takes a piece of text, other than a sink itself.
template <typename F>
concept PieceWriter =
    std::is_invocable_v<F&, TextView> && !std::is_same_v<std::remove_cvref_t<F>, TextSink>;

/// Receives the text of an export piece by piece, in order. A format whose
/// fixed bytes mean something only in Windows-1250 first asks the receiver
/// whether it takes the text in that code page; when it does not, the format
/// hands over nothing.
class TextSink {
  public:
    using Write = std::function<void(TextView)>;
    /// Answers whether the text will be written in Windows-1250.
    using Windows1250Only = std::function<bool()>;

    TextSink() = default;
    template <PieceWriter F>
    TextSink(F write) : write_(std::move(write)) {}
    TextSink(Write write, Windows1250Only onlyWindows1250)
        : write_(std::move(write)), windows1250Only_(std::move(onlyWindows1250)) {}

    void operator()(TextView piece) const { write_(piece); }
    explicit operator bool() const { return static_cast<bool>(write_); }
    /// A receiver that was not told how to answer takes the text as it comes.
    [[nodiscard]] bool takesWindows1250Only() const {
        return !windows1250Only_ || windows1250Only_();
    }

  private:
    Write write_;
    Windows1250Only windows1250Only_;
};

/// The same text as `exportText`, handed to `sink` in pieces of a few dozen
/// kilobytes so that a large export never sits in memory whole. False for
/// "SubRip" and the formats that are not written (nothing is handed over).
/// A Windows-1250-only format that the sink refuses hands over nothing and
/// answers true: the format is written, only not into this sink.
bool exportTo(const Document& doc, const CatalogueEntry& format, const ExportContext& ctx,
              const TextSink& sink);

/// The first character of an exported text that Windows-1250 lacks, with the
/// document line it stands in. Only texts reach an export: the times are
/// rewritten as digits and the second text is never written.
std::optional<Unencodable> firstUnencodableExported(const Document& doc);

/// Names of the formats the engine writes itself, in catalogue order.
std::vector<TextView> exportedFormatNames();

enum class ExportAction {
    Nothing,     ///< no format was chosen
    Notice,      ///< show `notice` in the plain notice window; no file
    SaveDriver,  ///< "SubRip": the save driver ran through the callback
    Write,       ///< write `text` to the document path
};

struct ExportOutcome {
    ExportAction action = ExportAction::Nothing;
    Text notice;              ///< for Notice
    Text text;                ///< for Write
    bool scrollRule = false;  ///< SubRip: apply the grid's scroll-bar rule and focus it
    bool closeChooser = false;
};

/// The engine's run after the file name was confirmed: keeps the editor still
/// (quiet flag, bulk) while it works, runs `saveDriver` for "SubRip", produces
/// the text of a written format, and leaves the document on its first line.
/// The document's lines are never changed.
/// With a `sink`, a written format streams into it and `text` stays empty.
ExportOutcome runExport(Document& doc, const CatalogueEntry* format, const ExportContext& ctx,
                        const std::function<void()>& saveDriver = {}, const TextSink& sink = {});

}  // namespace melox
