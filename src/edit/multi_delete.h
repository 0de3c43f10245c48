// The window `TTorlesTobb` ("Több sor törlése"): deletes a run of lines.
//
// The window calls activate() when it becomes active (then shows the two
// spin boxes from `first` and `last` and focuses `SPelso`), setFirst() when the
// value of `SPelso` changes to a number, setLast() when the value of `SPutso`
// changes, leaveFirst() / leaveLast() when a spin box loses the focus, and
// deleteRange() for "Törlés"; when it returns true the window closes and the
// editor shows the flagged-line counters again.
#pragma once

#include "edit/session.h"

namespace melox {

/// A spin box's range and value. A value set into it is kept within the
/// range, except while the minimum equals the maximum.
struct SpinValue {
    int min = 1;
    int max = 1;
    int value = 1;

    void set(int v);
    void clampToRange() { set(value); }
};

class MultiDelete {
  public:
    SpinValue first;  ///< `SPelso` "Kezdő sor:"
    SpinValue last;   ///< `SPutso` "Utolsó törlendő sor:"

    /// Ranges and values from the document's line count and current line.
    void activate(const Session& s);
    /// The value of `SPelso` changed (its text is not empty).
    void setFirst(const Session& s, int value);
    void setLast(int value) { last.set(value); }
    void leaveFirst() { first.clampToRange(); }
    void leaveLast() { last.clampToRange(); }

    /// "Törlés": deletes the lines from `first` to `last`, only those that
    /// exist, without a question; marks the document modified and shows
    /// "Kész!". False when the range holds no line of the document: nothing
    /// changes and the window stays open.
    bool deleteRange(Session& s);
};

}  // namespace melox
