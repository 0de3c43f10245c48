// What the grid shows as steps of `melox-cli apply`: the letter limit of
// `SEbetu` (a listed command) and the colouring check boxes, after which
// every line of the JSON carries its paint and its letter counter.

#include "cli/steps.h"
#include "edit/presentation.h"

namespace melox {

namespace {

bool timeMode(const ApplyRun& r) {
    return r.s.editor.mode() == DocumentMode::Time;
}

void runPaint(ApplyRun& r, const Step& st) {
    // `Cbtobb` and `CB3sor` are switched off in Frame mode.
    if (!available(r, st, timeMode(r), "the colouring boxes work in Time mode only")) return;
    r.paint = PaintOptions{
        .longRows = st["long"].flag, .moreRows = st["rows"].flag, .limit = r.s.doc.letterLimit()};
}

}  // namespace

std::vector<StepDef> viewSteps() {
    using enum ParamType;
    std::vector<StepDef> rows;
    appendListed(rows, {"limit"});
    rows.push_back(
        {"paint",
         {{"long", Bool, "colours the rows past the letter limit", "false"},
          {"rows", Bool, "colours the lines of more than two rows", "false"}},
         runPaint,
         "\"Színezés 37 betű felett\" (long) and \"Színezés 2 sor felett\" (rows); the JSON then "
         "shows each line's paint."});
    return rows;
}

}  // namespace melox
