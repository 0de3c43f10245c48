// The overlap check of the window `TAtfedes` ("Felirat átfedésének
// vizsgálata") and the short-line list of the editor's "0.5 mp" button.
//
// The check walks a time-based document once, line against line, on whole
// milliseconds: a start at or before the previous end is an overlap, an end
// before the start an inverted line. It lists them in the change list
// (Session::readErrors), in repair mode moves an overlapping start 1 ms
// behind the previous end, and can count and lengthen lines shorter than
// half a second. Every line is rewritten at most once, by position, so each
// changed line is one undo step; every value is written under the value
// limits of timing/limits.h.
//
// A frame-based document has no time codes to compare: the check does
// nothing there and the list finds no line, so frame numbers are never read
// as time codes nor overwritten with them.
//
// How the editor window `TFelirat` uses this:
//   BAtfedesClick (menu "Átfedés vizsgálata", Ctrl+B, Time mode only) ..
//                                  TAtfedes::show; the window is not modal
//   beosztasChange to "Frame" .... TAtfedes::documentModeChanged (hides it)
//   L05Click ("0.5 mp") .......... halfSecondList(s), then Outcome::focus
//   "Lista" (its own) ............ shows what either left in the change list
//
// How `TAtfedes` uses OverlapCheck (the window copies its controls into the
// options before a call and the enabled states back after it):
//   FormActivate ................. activate; focus Binditas
//   RbCsakKeyDown (every control)  Escape hides; F1 / F2 / F3 key()
//   CBhibaClick .................. cbHibaClicked
//   BinditasClick ("Indítás") .... run; focusLista asks for "Lista"
//   StatClick ("Statisztika") .... statisticsText(stats) in a plain notice
//   BlistaClick ("Lista") ........ the change list, caption kOverlapListCaption
#pragma once

#include <cstdint>
#include <functional>

#include "core/document.h"
#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

/// The caption of the list window when the overlap window's "Lista" opens it.
inline constexpr TextView kOverlapListCaption = u"Az átfedés vizsgálatának eredménye";

/// The window's options as its controls show them.
struct OverlapOptions {
    bool repair = false;      ///< `RBV` "Vizsgálat+javítás"; off: `RbCsak` "Csak vizsgálat"
    bool errorsOnly = false;  ///< `CBhiba` "Csak hiba kiírása"
    bool stats = true;        ///< `CBstat` "0,5 másodperc alatti statisztika készítése"
    bool half = false;        ///< `CB5` "0,5 mp alatti 0,5 mp legyen"
};

/// The duration counters "Statisztika" shows.
struct DurationStats {
    long under0 = 0;      ///< 0 ms or less
    long shortLines = 0;  ///< 1 to 249 ms
    long half = 0;        ///< 250 to 499 ms
    bool operator==(const DurationStats&) const = default;
};

/// The counters of one run.
struct OverlapCounts {
    long problems = 0;     ///< equal starts, repairs, inverted lines
    long earlyStarts = 0;  ///< starts before the previous end, check only
    long halfChanges = 0;  ///< lines lengthened to half a second
    DurationStats stats;
    bool modified = false;  ///< a start was repaired or a line lengthened
    bool operator==(const OverlapCounts&) const = default;
};

/// The walk of "Indítás" without its report: empties the change list, writes
/// the entries, repairs and lengthens as the options say, shows progress in
/// the gauge and leaves the first line current. Does nothing, not even
/// emptying the list, unless the document mode is "Time".
OverlapCounts checkOverlaps(Session& s, const OverlapOptions& options);

/// The three rows of "Statisztika".
Text statisticsText(const DurationStats& stats);

/// The window `TAtfedes` without a toolkit. Made once and kept, like the
/// window, so the options and the statistics survive between runs.
class OverlapCheck {
  public:
    OverlapOptions options;
    bool listaEnabled = false;  ///< `Blista` "Lista"
    bool statEnabled = false;   ///< `Stat` "Statisztika"
    /// The duration counters of the last run.
    DurationStats stats;

    enum class Key : std::uint8_t {
        F1,  ///< "Csak vizsgálat", no lengthening
        F2,  ///< "Vizsgálat+javítás" with lengthening
        F3,  ///< "Vizsgálat+javítás" without it
    };

    /// `FormActivate`: "Lista" and "Statisztika" disabled.
    void activate();
    void key(Key k);
    /// `CBhibaClick`: "Lista" is disabled, whatever the box now says.
    void cbHibaClicked(bool checked);

    struct Run {
        bool ran = false;         ///< false in a frame-based document: nothing happened
        bool focusLista = false;  ///< problems were found: "Lista" gets the focus
        OverlapCounts counts;
    };
    /// "Indítás": the walk, the enabled states, the document's modified
    /// state, then the report as a plain notice. `beforeReport` runs just
    /// before the notice, for the window to show its new states first.
    Run run(Session& s, const std::function<void()>& beforeReport = {});
};

/// `L05Click` without its report: empties the change list and writes a
/// half-second line entry for every line lasting exactly 500 ms; the current
/// line stays. Finds nothing in a frame-based document, reading no value.
long listHalfSecondLines(Session& s);

/// `L05Click`: the list, the report ("Ennyit találtam: " or "Nem találtam
/// ilyen sort!") as a plain notice, the focus to the grid.
Outcome halfSecondList(Session& s);

}  // namespace melox
