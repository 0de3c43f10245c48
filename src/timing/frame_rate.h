// The document-mode switch between frame numbers and time codes, and the
// frame-rate conversion of the window `TFpsValtas` ("Fps átváltása"). Both
// rewrite every start and end value of the document in one walk (quiet,
// bulk, gauge), one undo step per line that changed, under the value limits.
#pragma once

#include <functional>
#include <vector>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

/// `beosztasChange`: the mode box `s.editor.beosztas` shows the chosen mode.
/// Nothing happens when it is the mode the last read or switch remembered.
/// Otherwise every value is converted at the rate of `cbFps`, the panel's
/// boxes are emptied, the first line becomes current, the mode's box
/// settings apply and the document counts as modified. `ran` says whether
/// the window must apply the mode's enable states.
struct ModeSwitch {
    bool ran = false;
    Outcome outcome;
};
ModeSwitch switchMode(Session& s, EditPanel& p);

/// The window `TFpsValtas`: the two rate boxes and what "Végrehajt" does.
class FpsConversion {
  public:
    Text cb1;                    ///< source rate, typing allowed
    Text cb2;                    ///< target rate, typing allowed
    std::vector<Text> cb2Items;  ///< `cb1`'s items without the one `cb1` shows

    /// The items `cb1` offers.
    static const std::vector<Text>& rates();

    /// `FormActivate`: both boxes empty, `cb2`'s list cleared.
    void activate();
    /// `cb1Change`: `cb2`'s list rebuilt from `cb1`'s items without `cb1`'s
    /// text, `cb2` showing the first of them.
    void cb1Changed(TextView text);
    /// "Végrehajt": rescales every value from `cb1`'s rate to `cb2`'s and
    /// reports "Az átváltás megtörtént!". A rate that is empty, not a number
    /// or not above zero is refused before any line changes. True when the
    /// window closes; `closing` runs just before the report, for the window
    /// to go first.
    bool run(Session& s, const std::function<void()>& closing = {});
};

}  // namespace melox
