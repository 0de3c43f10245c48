// The second subtitle's commands as steps of `melox-cli apply`: reading,
// the empty second subtitle, saving, and the row commands of its column.

#include "cli/steps.h"
#include "core/file_identity.h"
#include "edit/line_edit.h"
#include "edit/second_subtitle.h"
#include "io/load.h"

namespace melox {

namespace {

void runSecond(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.s.doc.lineCount() > 0, "no document to read a second subtitle into"))
        return;
    const LoadResult read = openFile(r.s, textPath(st["file"].text), Side::Second);
    if (!read.opened)
        stepFailed(r, st, "the file could not be read; the second texts are as they were");
    else if (read.fileKind == FileKind::None)
        stepFailed(r, st, "no subtitle kind found in the file; the second texts are as they were");
    else if (read.stoppedEarly)
        r.readingStopped = true;
    r.stepReadErrors.insert(r.stepReadErrors.end(), r.s.readErrors.begin(), r.s.readErrors.end());
    r.panel.szoveg2Shown = true;
    // Its read-error list takes the list box that "Lista" shows.
    r.changeListFilled = true;
    r.showLine();
}

// The grid's drag: the second text of line `from` (the line the press
// made current) carried onto the text column of line `to`, then "Beszúrás a
// sor elé" or "Beszúrás a sor után" of the menu that opens there.
void runDrop(ApplyRun& r, const Step& st) {
    if (!available(r, st, r.panel.szoveg2Shown, "the second subtitle's column is not shown"))
        return;
    const auto n = static_cast<long long>(r.s.doc.lineCount());
    const long long from = st["from"].number;
    const long long to = st["to"].number;
    if (from < 1 || from > n || to < 1 || to > n)
        throw UsageError("drop takes a from and a to line between 1 and the line count");
    DragState d;
    d.armed = true;  // the mouse-up of the click before
    r.s.doc.setPosition(static_cast<size_t>(from));
    dragMouseMove(r.s, d, static_cast<size_t>(from), u"Szoveg2", true, true);
    dragMouseMove(r.s, d, static_cast<size_t>(to), u"Szoveg", false, true);
    if (!dragMouseUp(d)) return;
    if (st["after"].flag)
        dropAfter(r.s, r.panel, d);
    else
        dropBefore(r.s, r.panel, d);
    r.showLine();
}

}  // namespace

std::vector<StepDef> secondSteps() {
    using enum ParamType;
    std::vector<StepDef> rows = {
        {"second",
         {{"file", String, "the subtitle read", nullptr, true}},
         runSecond,
         "\"Másik felirat beolvasása\": reads FILE as the second subtitle."},
    };
    // The save always asks for the name: the step types it into the dialog.
    appendListed(rows, {"second-empty", "second-save", "second-row-delete", "second-row-insert",
                        "second-row-join", "second-row-join-dialogue", "second-row-italic",
                        "row-cut-insert"});
    rows.push_back(
        {"drop",
         {{"from", Number, "the line whose second text is dragged"},
          {"to", Number, "the line it is dropped on"},
          {"after", Bool, "\"Beszúrás a sor után\"; false: \"Beszúrás a sor elé\"", "false"}},
         runDrop,
         "Drags line FROM's second text onto line TO and inserts it before it, or after it with "
         "after=true."});
    return rows;
}

}  // namespace melox
