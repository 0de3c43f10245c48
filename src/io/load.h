// Opening a subtitle: the open sequence, the load driver that finds the
// file's kind and hands its lines to a reader, and the kind detection.
#pragma once

#include <filesystem>

#include "core/kinds.h"
#include "edit/session.h"
#include "io/source.h"

namespace melox {

// kept for the windows until they move over
using LoadTarget = Side;

/// Kind codes: "1" MicroDVD, "2" SubRip, "4" SubViewer-style, "" none.
/// For "1" and "2" the document mode and the boxes follow (`editor` may be null).
Text detectKind(TextView line, EditorState* editor);

struct LoadResult {
    bool opened = false;  ///< false: the file was refused and nothing changed
    Text kind;
    /// The reading ended before the end of the file (a line a reader could not
    /// read, or a read error); what came before it is in the document.
    bool stoppedEarly = false;
};

/// Reads the file into the document (main side: its subtitles become lines) or
/// beside it (second side: its texts go into `Szoveg2` from the current line on).
/// The caller has prepared the document; an unreadable file is reported and
/// leaves the document as it was.
LoadResult loadDriver(Session& s, ByteSource& src, Side target, bool append);

/// The whole open sequence for a chosen file: refuses unreadable files before
/// anything changes, then empties (main) or positions (second), loads, and
/// leaves the document on its first line with the undo log cleared.
LoadResult openSequence(Session& s, ByteSource& src, Side target);
LoadResult openFile(Session& s, const std::filesystem::path& path, Side target = Side::Main);

// --- shared by the readers -------------------------------------------
namespace detail {

struct ReaderContext {
    Session& s;
    TextLineReader& lines;
    Side target;
    bool append;
    size_t step;  ///< progress step: line count div 100
    int lastProgress = -1;
    bool stop = false;
    bool errorEntered = false;

    void advance(size_t extra = 0);
};

/// Adds a read-error entry when `field` of the current line kept less than
/// `text`, the text just written into it: the field's size cut the rest.
void reportIfCut(ReaderContext& ctx, TextView text, Field field);
/// The line text store of the current line, with that entry when the text was cut.
void storeReadText(ReaderContext& ctx, TextView text, StoreOptions opt = {});

void readSubRip(ReaderContext& ctx);
void readMicroDvd(ReaderContext& ctx, Text firstLine);
void readSubViewer(ReaderContext& ctx, Text firstLine);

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

}  // namespace detail
}  // namespace melox
