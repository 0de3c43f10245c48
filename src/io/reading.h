// Reading a subtitle file's lines, apart from where they go. The kind
// detection and the SubRip, MicroDVD and SubViewer-style readers know nothing
// of the document: they hand over whole subtitles, second texts and repairs
// to a sink, which decides where they go. The document (new lines, or second
// texts beside its lines) is one sink; the CD join and the translation
// workspace bring their own.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/document.h"
#include "core/kinds.h"
#include "core/text.h"
#include "io/repair.h"
#include "io/source.h"

namespace melox {

/// The kind of file a line announces: "{" MicroDVD, a SubViewer-style time
/// line, a whole number SubRip; nothing for any other line. The caller applies
/// what a kind means for the document mode (`modeOfKind`).
FileKind detectKind(TextView line);

/// How a subtitle's text is kept.
enum class TextEntry : std::uint8_t {
    /// Through the line text store: leading row breaks dropped when the option
    /// is on, flags worked out, the line committed.
    Store,
    /// Written as read, with no flags, and the line committed.
    AsRead,
    /// No text was read for it: the line keeps its values and stays open, as
    /// a line being typed, until the next move commits it.
    None,
};

/// One subtitle as a reader hands it over: the values as read (the sink cuts
/// them to its fields) and how its text is to be kept.
struct ReadCue {
    Text start;
    Text end;
    Text text;
    TextEntry entry = TextEntry::Store;
};

class ReadSink {
  public:
    virtual ~ReadSink() = default;

    /// A new subtitle after the last one.
    virtual void appendCue(const ReadCue& cue) = 0;
    /// The text of the next subtitle of a second subtitle: the readers find
    /// the subtitles as they do for the main side, and each text goes beside
    /// the next line of the target. Returns the position of the line it went
    /// into, 0 when there was none left (the sink counts those).
    virtual size_t putSecondText(TextView text) = 0;
    virtual void repair(Repair repair) = 0;
    /// Rows of an appended file that came before its first subtitle are stored
    /// into the line the new subtitles follow (`ReadOptions::preceding`),
    /// through the line text store. A target without such a line ignores them.
    virtual void storePrecedingText(TextView /*text*/) {}
};

/// What a reader needs to know about the reading and its target.
struct ReadOptions {
    Side side = Side::Main;
    /// The append switch: the file is the second CD of a join, and its first
    /// subtitle is moved to start at `appendAt` (a time code, or a frame number
    /// for MicroDVD), the rest by the same amount. Main side only.
    bool append = false;
    Text appendAt;
    /// Lines the target holds before the reading: the line numbers of the
    /// repairs count on from them. For a second subtitle, the lines before the
    /// one its first text goes beside.
    size_t startLines = 0;
    /// The target's current line, which the new subtitles follow (its text as
    /// kept), and its position; none for an empty target. The order check of
    /// the first new subtitle looks at its end.
    std::optional<ReadCue> preceding;
    size_t precedingLine = 0;
    /// What the target keeps of a stored text.
    size_t textLimit = kTextFieldSize;
    bool dropsLeadingBreaks = false;
};

/// The gauge of a reading: after each line it shows (lines read + 1) div
/// `step`, when `step` (the file's line count div 100) is above 0, and only
/// when that value changed.
struct LineGauge {
    Progress* progress = nullptr;
    size_t step = 0;
    int last = -1;

    void advance(const TextLineReader& lines, size_t extra = 0);
};

/// Reads the rest of a file of `kind` into `sink`; `firstLine` is the line
/// that gave the kind (for SubRip a number line, or the first time line of a
/// file without cue numbers). True when the reader stopped at a line it could not
/// read (MicroDVD and SubViewer-style only; what came before it was handed over).
bool readSubtitles(FileKind kind, Text firstLine, TextLineReader& lines, ReadSink& sink,
                   const ReadOptions& options, LineGauge* gauge = nullptr);

// --- pieces the readers share with other readers of subtitle lines --------
namespace detail {

/// "[br]" to "|".
Text convertBr(TextView text);
/// Spaces doubled, before "," or beside "|" removed, as the SubRip reader tidies texts.
Text tidyText(TextView text);
void tidyInPlace(Text& text);
/// The same for a text whose first `from` characters are already tidy: only
/// the rest (and a space that ended the tidy part) is looked at.
void tidyInPlace(Text& text, size_t from);
/// SubRip time line test.
bool isSubRipTimeLine(TextView line);
/// A time line as other programs write them: "." or ":" before the
/// milliseconds, or one to three digits of them ("00:00:01.5 --> 00:00:02,25").
/// True also for a time line in the normal form.
bool isLooseSubRipTimeLine(TextView line);
/// The two times of such a line in the normal form, the milliseconds filled to
/// three digits on the right (",5" is 500 ms); false for any other line.
bool readLooseTimes(TextView line, Text& start, Text& end);

}  // namespace detail

/// The document as a sink: new subtitles become lines at its end, second
/// texts go into `Szoveg2` from its current line on. Repairs are gathered.
class DocumentSink final : public ReadSink {
  public:
    explicit DocumentSink(Document& doc) : doc_(doc) {}

    void appendCue(const ReadCue& cue) override;
    size_t putSecondText(TextView text) override;
    void repair(Repair r) override { repairs.push_back(std::move(r)); }
    void storePrecedingText(TextView text) override;

    /// The options that describe this document as a target.
    [[nodiscard]] ReadOptions options(Side side) const;

    std::vector<Repair> repairs;
    /// Second-subtitle texts that came after the document's last line had
    /// taken its own: none of them is written over that line.
    size_t secondLeftOverCount = 0;
    /// The line the last second text went into; 0 before the first.
    size_t lastSecondLine = 0;

  private:
    Document& doc_;
};

}  // namespace melox
