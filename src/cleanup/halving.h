// "F" and "öh": the row layout of short and long subtitles, words untouched.
// "F" halves a one-row text of 38 to 72 characters at a space near its
// middle; "öh" joins the rows of a short text that holds no dialogue dash.
// Both visit each line once, list every change and end with the standard
// report.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// Shortest and longest row "F" halves; fixed, whatever the letter limit says.
inline constexpr long kHalveFrom = 38;
inline constexpr long kHalveUpTo = 72;
/// Longest text "öh" joins.
inline constexpr long kJoinUpTo = 35;

/// "F" (`Bfelezes`): one row break per halved line, listed with "Mire  : ".
Outcome halveRows(Session& s);

/// "öh" (`Boh`): a text of three or more rows loses every break, one entry
/// each; a two-row text only when its break comes before any sentence end
/// and it is not a credit line.
Outcome joinRows(Session& s);

}  // namespace melox::cleanup
