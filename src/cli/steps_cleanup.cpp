// The clean-up commands and the overlap check as steps of `melox-cli apply`;
// the clean-up buttons' steps come from the command list.

#include "cli/steps.h"
#include "timing/overlap.h"

namespace melox {

// --- the overlap check and the short-line list ------------------------------------

namespace {

void runOverlap(ApplyRun& r, const Step& st) {
    // The menu item "Átfedés vizsgálata" is switched off in Frame mode.
    if (!available(r, st, r.s.editor.mode() == DocumentMode::Time,
                   "the overlap check works in Time mode only"))
        return;
    OverlapCheck check;
    check.options.repair = st["repair"].flag;
    check.options.errorsOnly = st["errorsOnly"].flag;
    check.options.stats = st["stats"].flag;
    check.options.half = st["half"].flag;
    check.run(r.s);
    r.overlapStats = check.stats;
    r.changeListFilled = true;
    r.showLine();
}

}  // namespace

std::vector<StepDef> cleanupSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"halve-rows", "join-rows", "fix-dashes", "fix-english-i",
                        "space-after-punctuation", "remove-space-before-punctuation",
                        "delete-empty-lines", "remove-accents", "to-small-letters", "typography",
                        "remove-sound-effects", "aggressive-line-breaking"});
    // The overlap check has a window of its own: its options are the window's boxes.
    rows.push_back(
        {"overlap",
         {{"repair", ParamType::Bool, "\"Vizsgálat+javítás\"; false: \"Csak vizsgálat\"", "false"},
          {"errorsOnly", ParamType::Bool, "\"Csak hiba kiírása\"", "false"},
          {"stats", ParamType::Bool, "\"0,5 másodperc alatti statisztika készítése\"", "true"},
          {"half", ParamType::Bool, "\"0,5 mp alatti 0,5 mp legyen\"", "false"}},
         runOverlap,
         "\"Átfedés vizsgálata\": lists the overlapping and short lines; repair=true repairs "
         "them."});
    appendListed(rows, {"half-second-list"});
    return rows;
}

}  // namespace melox
