// Finding text in the document: the editor's quick search, the detailed
// search and the search and replace window. Every search starts on the line
// after the current one (before it, backwards), never wraps around and
// leaves the found line current; a miss leaves the current line where it
// was and reports "Nincs (több) ilyen: " with the term.
#pragma once

#include <functional>
#include <optional>

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

struct QuickSearchResult {
    bool found = false;
    std::optional<TextSelection> selection;  ///< with "Ugrás a szóra", the word found
};

/// The quick search of `Ekereses`: capitals "A" to "Z" and the accented
/// capitals count as small letters; `breaks` ("Sortörés figyelmen kívül
/// hagyása") reads row breaks as spaces and refuses a term with "|";
/// `jump` ("Ugrás a szóra") asks for the word's selection.
QuickSearchResult quickSearch(Session& s, TextView term, bool breaks, bool jump);

struct DetailedSearchOptions {
    bool word = false;       ///< "Csak teljes szó"
    bool back = false;       ///< "Keresés visszafelé"
    bool matchCase = false;  ///< "Kis- és nagybetű megkülönböztetése"
    bool breaks = false;     ///< "Sortörés figyelmen kívül hagyása"
};

/// "Keresés" of `TReszletesK`. True when a line was found.
bool detailedSearch(Session& s, TextView term, const DetailedSearchOptions& o);

/// "Keresés" of `TKeresesCsere`: `atStart` ("A ker. szöveg 1. karaktere az
/// adott sor 1. karaktere") accepts only a line that starts with the term.
/// True when found ("Csere" is enabled then).
bool replaceSearch(Session& s, TextView term, bool matchCase, bool atStart);

/// "Csere": the first occurrence in the current line becomes `with`. True
/// when the line held the term.
bool replaceOne(Session& s, TextView term, TextView with, bool matchCase);

/// "Összes találat cseréje": every occurrence in every line, each one
/// listed in the change list and counted, then the report. `beforeReport`
/// gets the count once the document holds the result, so that a window can
/// show it before the report is read. Returns the count.
long replaceAll(Session& s, TextView term, TextView with, bool matchCase,
                const std::function<void(long replaced)>& beforeReport = {});

/// The caption of the list window over replace-all's change list.
inline constexpr TextView kReplaceListCaption = u"Keresés és csere végeredménye";

/// Lower-casing of the searches: "A" to "Z" only.
char16_t searchLower(char16_t c);
/// The quick search's folding: "A" to "Z" and the accented capitals.
char16_t quickFold(char16_t c);

}  // namespace melox
