// The enabled checks several groups of the command list share.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::enable_checks {

// A command that runs on a session always has a document to work on.
inline bool always(const Session&, const EditPanel&) {
    return true;
}

inline bool hasCurrent(const Session& s, const EditPanel&) {
    return s.doc.hasCurrent();
}

inline bool hasLines(const Session& s, const EditPanel&) {
    return s.doc.lineCount() > 0;
}

}  // namespace melox::enable_checks
