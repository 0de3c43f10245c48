/*
 * Works out a grid row's colour mark and a text's letter counter purely from the values passed in,
 * keeping nothing between calls.
 */
#include "edit/presentation.h"

#include "core/timecode.h"

namespace melox {

// The checks run from weakest to strongest mark, each overwriting the last, so their order
// matters. An end before the start gives a negative duration and is also Silver.
RowPaint rowPaint(TextView start, TextView end, TextView text, const PaintOptions& o) {
    RowPaint paint = RowPaint::None;
    if (o.time && timeCodeToSeconds(end) - timeCodeToSeconds(start) < 0.5) paint = RowPaint::Silver;
    if (text.empty() || o.quiet || !(o.longRows || o.moreRows)) return paint;
    // The text is measured here, not read from the line's flags: the marks
    // follow the limit and the check boxes as they are now.
    const auto rows = measureRows(text);
    // With a limit of 37, a row measuring 37 stays unmarked and 38 turns Red.
    if (o.longRows)
        for (int r : rows)
            if (r > o.limit) paint = RowPaint::Red;
    if (o.moreRows && (rows[2] > 0 || rows[3] > 0 || rows[4] > 0)) paint = RowPaint::Green;
    return paint;
}

const char* paintName(RowPaint p) {
    switch (p) {
        case RowPaint::Silver:
            return "silver";
        case RowPaint::Red:
            return "red";
        case RowPaint::Green:
            return "green";
        case RowPaint::None:
            break;
    }
    return "";
}

Text letterCounter(TextView stored, bool emptyBox) {
    if (stored.empty()) return emptyBox ? u"0=0 betű" : u"0 betű";
    Text rows;
    size_t breaks = 0;
    size_t start = 0;
    // Runs one step past the end to close the last row: "ab|cde" adds "2", then "+3", and 6
    // characters less 1 break give "2+3=5 betű".
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (i == stored.size() || stored[i] == u'|') {
            if (start > 0) rows += u'+';
            rows += number(static_cast<long long>(i - start));
            start = i + 1;
            if (i < stored.size()) ++breaks;
        }
    }
    const Text letters = number(static_cast<long long>(stored.size() - breaks));
    if (breaks == 0) return letters + u" betű";
    return rows + u"=" + letters + u" betű";
}

}  // namespace melox
