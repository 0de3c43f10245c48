// The seven small fixers of the editor: "1*-" (dialogue dashes), "_l" (the
// English "I" typed as "l"), ".,u" (the missing space after punctuation),
// "_.?!" (the space before it), "ŰST" (empty lines), "Ékez." (accents off)
// and "Kisb." (small letters). Each runs the whole command, report included.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox::cleanup {

/// "1*-" (`Bvonal`): a space after the dashes that open the rows, from the
/// first row on; a lone leading "- " goes. Each line once, standard report.
Outcome fixDashes(Session& s);

/// "_l" (`Bangoli`): "l'" and "l " at a word start become "I'" and "I ",
/// at most two of each per line, one entry per pattern.
Outcome fixEnglishI(Session& s);

/// ".,u" (`Bvesszopont`): a space after ".", ",", "!" and "?" where a word
/// follows; numbers, addresses and the row ends are left alone. One entry
/// per line, one count per space.
Outcome spaceAfterPunctuation(Session& s);

/// "_.?!" (`Bapkf`): the space (or no-break space) before "?" and "!", and
/// the space before a "." that does not open an ellipsis; a line is worked
/// on until nothing is left to remove.
Outcome removeSpaceBeforePunctuation(Session& s);

/// "ŰST" (`Busor`): deletes every line whose text is empty, listing each
/// with its number and times; "Ennyi üres sort töröltem: N" or "Nem volt
/// üres sor!".
Outcome deleteEmptyLines(Session& s);

/// "Ékez." (`Bekezet`): the Hungarian accented vowels become plain ones.
/// Leaves the change list alone and ends with "Kész!".
Outcome removeAccents(Session& s);

/// "Kisb." (`Bkisbetu`): capitals, the accented ones too, become small
/// letters. Leaves the change list alone and ends with "Kész!".
Outcome toSmallLetters(Session& s);

/// The character "Ékez." writes for `c`: the plain letter of an accented
/// vowel, `c` itself otherwise.
char16_t plainLetter(char16_t c);
/// The character "Kisb." writes for `c`.
char16_t smallLetter(char16_t c);

}  // namespace melox::cleanup
