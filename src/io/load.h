// Opening a subtitle: the open sequence and the load driver, which finds the
// file's kind, applies what the kind means to the editor, and reads the file
// into the document through the document's sink (io/reading.h).
#pragma once

#include <filesystem>
#include <vector>

#include "core/kinds.h"
#include "edit/session.h"
#include "io/reading.h"
#include "io/repair.h"
#include "io/source.h"

namespace melox {

struct LoadResult {
    bool opened = false;  ///< false: the file was refused and nothing changed
    FileKind fileKind = FileKind::None;
    /// The reading ended before the end of the file (a line a reader could not
    /// read, or a read error); what came before it is in the document.
    bool stoppedEarly = false;
    /// What the reading repaired or found, in order; the session's read-error
    /// list holds the same as list lines.
    std::vector<Repair> repairs;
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

}  // namespace melox
