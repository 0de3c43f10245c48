// "Agresszív sortörés": every line made to fit the letter limit. Long rows
// are broken, three short rows joined, and lines that cannot fit are split
// into two or three subtitles whose display time is shared by text length.
// Time documents only.
#pragma once

#include <utility>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// "Agresszív sortörés" (Ctrl+A, `agresszivClick`) with the document's
/// letter limit: the whole command, report included. A "Frame" document is
/// left as it is.
Outcome breakLinesAggressively(Session& s);

// --- the text operations ----------------------------------------------------------
// `limit` is the letter limit L. Positions are 1-based; a read outside the
// text finds the empty character.

/// A row of `part` that is longer than the limit but shorter than 2L - 1 gets
/// a "|" for the space nearest its middle that leaves both rows within
/// reach of the limit. A part with a "|" is left alone. True when it broke.
bool middleSpaceBreak(Text& part, int limit);

/// The same range of lengths, broken after a ",", ".", "!" or "?" near the
/// middle (not inside an ellipsis, not before "</i>", not at the end), the
/// space after it dropped; a space at the same place is taken otherwise.
/// True when it broke.
bool middlePunctuationBreak(Text& part, int limit);

/// Where a one-row text is split into two subtitles: within 54 - L
/// characters of its middle, after punctuation if there is any, else at a
/// space. `rest` is empty when no place was found; `breaks` counts the middle
/// punctuation breaks made in parts still longer than the limit.
struct SplitPoint {
    Text first;
    Text rest;
    long breaks = 0;
};
SplitPoint findSplitPoint(TextView text, int limit);

/// The row joins of a three-row text. The first always stands; the other
/// two stand only when the joined row fits, and leave the text as it was
/// otherwise (false).
void joinIntoOneRow(Text& text);
bool joinFirstBreak(Text& text, int limit);
bool joinSecondBreak(Text& text, int limit);

/// The share of `whole` that `part` takes by length, rounded down to
/// hundredths.
double partRatio(TextView part, TextView whole);

/// The time code where the first of two parts ends and the second begins:
/// `ratio` of the line's time, a part under half a second lengthened to
/// half a second while the other keeps more than that.
Text twoPartBoundary(TextView start, TextView end, double ratio);

/// The two time codes between three parts, by their ratios; no half-second
/// correction.
std::pair<Text, Text> threePartBoundaries(TextView start, TextView end, double ratio1,
                                          double ratio2);

/// Parts of an italic text: when the first part opens "<i>" and the last
/// (`third`, or `second` when `third` is empty) ends with its first "</i>",
/// every part gets its own tags, and a part then over the limit gets the
/// middle space break. Returns the breaks made.
long repairItalics(Text& first, Text& second, Text& third, int limit);

/// A line shown longer than half a second may be split.
bool longEnoughToSplit(TextView start, TextView end);

/// The lines changed by kind, and the lines too short to split.
struct BreakCounts {
    long oneRow = 0;
    long twoRow = 0;
    long threeRow = 0;
    long unbreakable = 0;
};

/// The command's notice for these counts.
Text lineBreakingReport(const BreakCounts& c);

/// The sweep itself without the notice: the counts, the change list filled.
BreakCounts runLineBreaking(Session& s);

}  // namespace melox::cleanup
