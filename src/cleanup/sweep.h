// What the clean-up commands share: the change list's entries, the logged
// edit steps that change the current line's text and record the change,
// and the outline of a sweep over the document with its standard report.
// A clean-up command is its rules plus a call of runSweep().
//
// The change list is the list box `LBhiba` (Session::readErrors): a sweep
// empties it when it starts and appends its entries.
#pragma once

#include <cstddef>
#include <functional>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// The prefixes of a change's second line.
inline constexpr TextView kMire = u"Mire:   ";
inline constexpr TextView kMireHalving = u"Mire  : ";
inline constexpr TextView kMireBreaking = u"Mire:";

/// Rounds of a re-examining sweep on one line before it is given up as one
/// whose rules keep changing it (and listed as a critical line).
inline constexpr int kMostPasses = 1000;

/// The report's line for lines listed as critical ("Kritikus sor: ").
inline constexpr TextView kCriticalCount = u"Ennyi kritikus sort találtam: ";

/// The entry head: an empty line (or `first`, for commands that write one
/// space), "Melyik sorban volt: " and the line number, then by the code
/// "mib" "Miből: ", "kri" "Kritikus sor: ", "tor" "Törölve: " with the text;
/// any other code writes no third line.
void entryHead(Session& s, TextView code, size_t line, TextView text, TextView first = u"");

/// One run of a sweep: the current line's working text, the counters and
/// the logged edit steps. Positions are 1-based; reading outside the text
/// gives the empty character.
class Sweep {
  public:
    explicit Sweep(Session& s) : s_(s) {}

    Text text;             ///< the current line's text as the rules left it
    bool changed = false;  ///< changed-in-this-pass
    long counter = 0;      ///< the change counter the report shows
    long critical = 0;     ///< lines listed as critical

    [[nodiscard]] Session& session() const { return s_; }
    /// The current line's number.
    [[nodiscard]] size_t line() const { return s_.doc.position(); }
    [[nodiscard]] char16_t at(long p) const { return charAt(text, p); }
    [[nodiscard]] long length() const { return static_cast<long>(text.size()); }
    /// The line was deleted in this pass: its rules have nothing left to see.
    [[nodiscard]] bool lineDeleted() const { return deleted_; }

    /// A step of this pass found no room for its result in the field.
    [[nodiscard]] bool refused() const { return refused_; }

    // --- the logged edit steps ------------------------------------------------
    // Each is true when it changed the line. A step whose text would not fit
    // the field leaves the line as it is (a cut would lose its end without a
    // word); when that is still so in the line's last pass, the sweep lists
    // the line as critical. A step that leaves the text as it was is no
    // change at all: no count, no entry, no undo step, no further pass.
    bool deleteChar(long p);
    bool replaceChar(char16_t c, long p);
    bool deleteSpanAndGap(long n, long p);
    bool replaceCharAndAddSpace(char16_t c, long p);
    bool replaceSpan(TextView with, long n, long p);
    bool insertSpace(long p);
    bool deleteCharAndGap(long p);
    bool deleteSpan(long n, long p);
    bool deleteFullStopRun(long p);
    /// Deletes the current line (the next one becomes current) with its
    /// "Törölve: " entry; no "Mire" line.
    void deleteLine();
    /// The character at `p` becomes "|"; its "Mire" prefix is "Mire  : ".
    bool breakRow(long p);

    /// A step of the caller's own: the entry head, `edit` on the text, the
    /// counters (`counts` changes), the "Mire" line with `prefix`, the store;
    /// refused as the steps above are.
    bool logged(const std::function<void(Text&)>& edit, TextView prefix = kMire, long counts = 1);

    /// Lists the current line with "Kritikus sor: " and counts it.
    void listCritical();

    // For runSweep.
    void beginLine();

  private:
    void store();

    Session& s_;
    bool deleted_ = false;
    bool refused_ = false;
};

/// How a command walks the document.
struct SweepOptions {
    /// Rules run again on a changed line until a pass changes nothing.
    bool reExamine = false;
};

/// What a sweep found.
struct SweepResult {
    long changes = 0;   ///< the change counter
    long critical = 0;  ///< lines listed as critical
    /// What the report ends with when the sweep's steps pushed older ones out
    /// of the undo log (UndoLossWatch::note), else empty.
    Text undoNote;
};

/// The outline: remembers the current line, empties the change list, walks
/// every line from the first (quiet, in a bulk) running `rules` on each,
/// marks the document modified when anything changed and makes the
/// remembered line current again (the last line when fewer remain). The
/// report is the caller's (standardReport for most).
SweepResult runSweep(Session& s, const SweepOptions& options,
                     const std::function<void(Sweep&)>& rules);

/// "Nem találtam módosítani való sort!" or "Ennyit találtam: N" with the hint
/// to the "Lista" button, as a plain notice; critical lines and lost undo
/// steps each add their line.
void standardReport(Session& s, const SweepResult& result);

/// runSweep, the standard report and the focus to the grid: a whole command.
Outcome standardSweep(Session& s, const SweepOptions& options,
                      const std::function<void(Sweep&)>& rules);

/// The caption of the list window when it shows the editor's change list.
inline constexpr TextView kChangeListCaption = u"A módosítás végeredménye";

}  // namespace melox::cleanup
