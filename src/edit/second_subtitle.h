// The second subtitle's row commands. Row i of the second subtitle is
// `Szoveg2` of line i, and the second-subtitle line count says how many
// leading lines hold rows read from a file; the times stay the document's.
// The commands move rows between lines without adding or removing lines.
#pragma once

#include "edit/editor_panel.h"
#include "edit/session.h"

namespace melox {

/// "Sor törlése" of the `Szoveg2` column: asks "Tényleg törölni akarja a
/// sort?" and on "Igen" deletes the current row (the rows below move up).
Outcome deleteSecondRow(Session& s);
/// The row delete without the question. Does nothing on a line below the
/// last row (past the count), where there is no row to delete. True when it
/// changed something.
bool secondRowDelete(Session& s);

/// "Sor beszúrása": an empty row at the current line, the rows from there
/// on moving one line down, then "Beszúrtam a sort!".
Outcome insertSecondRow(Session& s);
/// The row insert; `report` shows "Beszúrtam a sort!". Refused with a notice
/// when the last line holds a second text, which would have nowhere to go.
/// True when the row was inserted.
bool secondRowInsert(Session& s, bool report);

/// "MÖV" (`dialogue` false) and "MÖV-" (true): the current row joins the row
/// above, "P|T" or "- P|- T"; the rows below move up and the line above
/// becomes current.
Outcome joinSecondRowUp(Session& s, bool dialogue);

/// Whether "Dőlt" of the `Szoveg2` column's menu shows its check mark.
bool secondRowItalic(const Session& s);
/// "Dőlt" of the `Szoveg2` column's menu: the row's italics on or off.
Outcome toggleSecondRowItalic(Session& s);

/// "Kivágás + 1 sor beszúrása + beillesztés": the selected characters of the
/// second text (positions of the stored text, "|" counting one) leave the
/// current row and become a new row after it. On the last line, where no row
/// can follow, nothing changes.
Outcome cutIntoNewSecondRow(Session& s, TextSelection selection);

/// "Üres másik felirat": the `Szoveg2` column is shown for typing a second
/// subtitle, on the first line. Only the columns change; the rows stay.
Outcome showEmptySecond(Session& s, EditPanel& p);

/// The grid's pop-up menu after a right-click.
enum class GridMenu { None, Racs, Second };
/// `RacsPM` for the ordinary columns; on the `Szoveg2` column the row menu
/// while the current line holds a row, and none below the last row.
GridMenu gridMenuFor(const Session& s, bool secondColumn);

/// "- " + `previous` + "|- " + `current`, or the two joined by "|": the
/// joined text of "MÖV-" and "MÖV".
Text joinedSecondRows(TextView previous, TextView current, bool dialogue);

}  // namespace melox
