// "Ö": punctuation, spacing, ellipses, a few misspelt words, the English
// titles, typographic quotes, and coloured-font and script fragments. One
// re-examining sweep; each change is one entry and one count.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// The button's tool tip.
inline constexpr const char* kTypographyHint = "Írásjelek, szóközök és három pontok javítása";

/// "Ö" (`BOsszes`): the whole command, standard report included.
Outcome fixTypography(Session& s);

}  // namespace melox::cleanup
