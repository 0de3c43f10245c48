// "Agresszív sortörés": every line made to fit the letter limit. Long rows
// are broken, three short rows joined, and lines that cannot fit are split
// into two or three subtitles whose display time is shared by text length.
// Time documents only.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// "Agresszív sortörés" (Ctrl+A, `agresszivClick`) with the document's
/// letter limit: the whole command, report included. A "Frame" document is
/// left as it is.
Outcome breakLinesAggressively(Session& s);

}  // namespace melox::cleanup
