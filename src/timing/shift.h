// Moving subtitle timings by a fixed amount: the whole-document shift of the
// editor's "Módosítás:" row and the detailed shift of the window
// `TReszletes` ("Részletes módosítás"), which moves the start values, the end
// values or both from the current line upwards or downwards.
//
// Both work in the document's own unit (frame numbers or time codes) and
// write every value under the value limits of timing/limits.h. Lines are
// rewritten by position inside a sweep, so the current line stays where it
// was; each line whose values changed is one undo step.
//
// How the editor window `TFelirat` uses this:
//   Bmodok click, Enter in Emodositas ... shiftDocument(s, text of CbPM); then
//     it refreshes the current-line fields unless zeroShiftAmount() held for
//     the amount before the call, and applies Outcome::focus
//   Breszletes click .................... DetailedShift::open, then TReszletes modally
//
// How `TReszletes` uses DetailedShift (the window copies its controls into
// the fields before a call and back after it):
//   FormActivate ........................ activate; focus CbPMR
//   FelfeleClick / LefeleClick .......... chooseDirection
//   RB3Click / RB4Click ................. chooseAll / chooseUpTo (then focus Edit2)
//   cbKezdoClick ........................ the check boxes; modositasEnabled()
//   Bmodok "Módosítás" .................. run: done closes the window, the editor
//                                         refreshes its current-line fields; a
//                                         refusal puts the focus on Emodositas2
#pragma once

#include <cstdint>
#include <optional>

#include "core/document.h"
#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

/// "0-val nem lenne értelme módosítani!": the amount is exactly "0" or
/// "00:00:00,000", whatever the document mode.
[[nodiscard]] bool zeroShiftAmount(TextView amount);

/// The whole-document shift: every start and end value moves by the amount
/// in `s.editor.emodositas`, forwards when `sign` (the text of `CbPM`) is "+",
/// backwards otherwise. A zero amount only shows the "Felhívás" note; an
/// amount that fails the mode's check shows that check's messages and the
/// typed amount stays. After a run the document is modified, the amount box
/// goes back to the mode's zero and the current line is the same. In Frame
/// mode an empty value stays empty. The grid gets the focus in every case.
Outcome shiftDocument(Session& s, TextView sign);

/// `melox-cli apply`'s `shift`: `signedAmount` typed into `Emodositas`, its
/// leading "+" or "-" picked in `CbPM` ("+" when it has none), then the
/// whole-document shift.
Outcome shiftDocumentBy(Session& s, TextView signedAmount);

enum class ShiftDirection : std::uint8_t {
    Up,    ///< `Felfele` "Felfele (pl.10-0)": towards line 1
    Down,  ///< `Lefele` "Lefele(pl.10-100)": towards the last line
};

enum class ShiftRange : std::uint8_t {
    All,   ///< `RB3` "Az összeset": to the first or the last line
    UpTo,  ///< `RB4` "Eddig a sorig:": to the line numbered in `Edit2`
};

/// The window `TReszletes` without a toolkit: its controls' values and what
/// its handlers do with them. Made once and kept, like the window, so the
/// sign and the check boxes keep their state between openings.
class DetailedShift {
  public:
    Text cbPMR = u"+";  ///< sign; "+" adds, any other text subtracts
    Text emodositas2;   ///< amount, typed freely
    Text edit2;         ///< end line number of "Eddig a sorig:"
    bool edit2Enabled = false;
    Text edit3;  ///< hidden: the document mode the window works in
    Text edit4;  ///< the current line's start (display)
    Text edit5;  ///< its end
    Text edit6;  ///< its text
    ShiftDirection direction = ShiftDirection::Down;
    ShiftRange range = ShiftRange::All;
    bool cbKezdo = true;     ///< "Kezdő érték"
    bool cbBefejezo = true;  ///< "Befejező érték"
    bool szazalekShown = false;

    /// The editor's part of opening (`BreszletesClick`): in Time mode an
    /// amount box that does not hold exactly 12 characters is set to
    /// "00:00:00,000"; the amount is copied into `Emodositas2`.
    void open(Session& s);

    /// `FormActivate`: "Lefele" and "Az összeset", the document mode, the
    /// current line's values. The sign and the check boxes keep their state.
    void activate(const Session& s);

    /// `FelfeleClick` / `LefeleClick`: the range goes back to "Az összeset".
    void chooseDirection(ShiftDirection d);
    /// `RB3Click`: `Edit2` is emptied and disabled.
    void chooseAll();
    /// `RB4Click`: `Edit2` is enabled (the window focuses it).
    void chooseUpTo();

    /// "Módosítás" is enabled while a check box is checked.
    [[nodiscard]] bool modositasEnabled() const { return cbKezdo || cbBefejezo; }

    /// "Módosítás": runs every check in order, each failing one showing its
    /// message; if any failed nothing changes and the result is not done.
    /// Otherwise shifts the chosen values from the current line on and marks
    /// the document modified; the focus asks for the grid in Time mode.
    /// `gauge`: the window's own gauge `szazalek`; none shows progress through
    /// the document's.
    Outcome run(Session& s, Progress* gauge = nullptr);

    /// How many lines a run from line `current` of `lines` walks with these
    /// options and end line `upTo` (0 with "Az összeset").
    [[nodiscard]] size_t linesWalked(size_t current, size_t lines, size_t upTo) const;

  private:
    [[nodiscard]] DocumentMode mode() const;
    bool checksPass(Session& s, size_t current, size_t& upTo) const;
};

/// `melox-cli apply`'s `shift-detailed`, as the window runs it from the
/// current line.
struct DetailedShiftRequest {
    Text amount;  ///< with an optional leading "+" or "-", as for shiftDocumentBy
    ShiftDirection direction = ShiftDirection::Down;
    std::optional<Text> upTo;  ///< text of `Edit2` for "Eddig a sorig:"; none: "Az összeset"
    bool start = true;         ///< "Kezdő érték"
    bool end = true;           ///< "Befejező érték"
};
Outcome shiftDetailed(Session& s, const DetailedShiftRequest& request);

}  // namespace melox
