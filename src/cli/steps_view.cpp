// What the grid shows as steps of `melox-cli apply`: the letter limit of
// `SEbetu` and the colouring check boxes, after which every line of the
// JSON carries its paint and its letter counter.

#include "cli/steps.h"
#include "edit/presentation.h"

namespace melox {

namespace {

bool timeMode(const ApplyRun& r) {
    return r.s.editor.mode() == DocumentMode::Time;
}

void runLimit(ApplyRun& r, const Step& st) {
    // `SEbetu` is switched off in Frame mode.
    if (!available(r, st, timeMode(r), "the letter limit is set in Time mode only")) return;
    const long long value = st["value"].number;
    if (value < 10 || value > 99) throw UsageError("limit takes a whole number from 10 to 99");
    r.s.doc.setLetterLimit(static_cast<int>(value));
    r.s.doc.recountFlags();
    PaintOptions paint = r.paint.value_or(PaintOptions{});
    paint.limit = r.s.doc.letterLimit();
    r.paint = paint;
    r.showLine();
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
    return {
        {"limit",
         {{"value", Number, "the letter limit, from 10 to 99"}},
         runLimit,
         "Sets the letter limit of the grid's colouring to VALUE (10 to 99)."},
        {"paint",
         {{"long", Bool, "colours the rows past the letter limit", "false"},
          {"rows", Bool, "colours the lines of more than two rows", "false"}},
         runPaint,
         "\"Színezés 37 betű felett\" (long) and \"Színezés 2 sor felett\" (rows); the JSON then "
         "shows each line's paint."},
    };
}

}  // namespace melox
