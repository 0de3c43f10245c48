// Timing between the current line and its neighbour: the ratio split of the
// previous line's span ("1-2", "2-1", "2-2"), "G" (the next line starts where
// this one ends) and "ÖV"/"ÖV-" (the current line merged into the previous
// one). Each marks the document modified and gives the grid the focus.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

/// The previous line keeps `share` of `parts` of its span; the current line
/// starts where it now ends. On line 1 line 1 is divided and line 2 follows.
/// A document of fewer than two lines is left alone.
Outcome splitSpan(Session& s, int share, int parts);
inline Outcome ratio12(Session& s) {
    return splitSpan(s, 1, 3);
}
inline Outcome ratio21(Session& s) {
    return splitSpan(s, 2, 3);
}
inline Outcome ratio22(Session& s) {
    return splitSpan(s, 1, 2);
}

/// "G": the next line starts at the current line's end and becomes current.
Outcome startNextAtEnd(Session& s);

/// "ÖV" (`dialogue` false) and "ÖV-" (true): the current line's text joins
/// the previous line's after a row break, with "- " before each when
/// dialogue, the previous line takes its end, and the current line goes.
/// Refused with a notice on line 1 and when the joined text would not fit.
Outcome mergeIntoPrevious(Session& s, bool dialogue);

}  // namespace melox
