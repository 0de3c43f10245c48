// What the editor's grid and letter counters show, decided without the
// toolkit: the colour of a line's row and the letters of a text row by row.
// The grid only paints what rowPaint() says.
#pragma once

#include <cstdint>

#include "core/document.h"
#include "core/text.h"

namespace melox {

/// The mark of a grid row; each later one wins over the ones before.
enum class RowPaint : std::uint8_t {
    None,    ///< the grid's own colours
    Silver,  ///< a time-based line shown for less than half a second
    Red,     ///< a row longer than the letter limit (`Cbtobb`)
    Green,   ///< a third, fourth or fifth row (`CB3sor`)
};

struct PaintOptions {
    bool time = true;       ///< `beosztas` shows "Time"
    bool longRows = false;  ///< `Cbtobb` checked
    bool moreRows = false;  ///< `CB3sor` checked
    bool quiet = false;     ///< the quiet-update flag: only the silver mark is painted
    int limit = 37;         ///< `SEbetu`
    bool operator==(const PaintOptions&) const = default;
};

/// The mark of a line with these values.
RowPaint rowPaint(TextView start, TextView end, TextView text, const PaintOptions& o);
/// "", "silver", "red", "green".
const char* paintName(RowPaint p);

/// The letter counter above a text box for a stored text: "4+10=14 betű",
/// "4 betű"; an empty text "0=0 betű" when a line is shown (`emptyBox`) and
/// "0 betű" when the user emptied the box.
Text letterCounter(TextView stored, bool emptyBox);

}  // namespace melox
