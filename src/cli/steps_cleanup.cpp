// The clean-up commands and the overlap check as steps of `melox-cli apply`.

#include "cleanup/halving.h"
#include "cleanup/line_breaking.h"
#include "cleanup/small_fixers.h"
#include "cleanup/sound_effects.h"
#include "cleanup/typography.h"
#include "cli/steps.h"
#include "timing/overlap.h"

namespace melox {

namespace {

// A command that empties the change list and lists its changes there.
template <Outcome (*Command)(Session&)>
void runListing(ApplyRun& r, const Step&) {
    Command(r.s);
    r.changeListFilled = true;
    r.showLine();
}

// "Ékez." and "Kisb." leave the change list as the last command left it.
template <Outcome (*Command)(Session&)>
void runUnlisted(ApplyRun& r, const Step&) {
    Command(r.s);
    r.showLine();
}

}  // namespace

// --- aggressive line breaking ---------------------------------------------------

namespace {

void runLineBreaking(ApplyRun& r, const Step& st) {
    // The menu item "Agresszív sortörés" is switched off in Frame mode.
    if (!available(r, st, r.s.editor.mode() == DocumentMode::Time,
                   "aggressive line breaking works in Time mode only"))
        return;
    cleanup::breakLinesAggressively(r.s);
    r.changeListFilled = true;
    r.showLine();
}

}  // namespace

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

void runHalfSecondList(ApplyRun& r, const Step&) {
    halfSecondList(r.s);
    r.changeListFilled = true;
    r.showLine();
}

}  // namespace

std::vector<StepDef> cleanupSteps() {
    return {
        // Halving, joining and the small text fixers, by their button captions.
        {"F", {}, runListing<cleanup::halveRows>},
        {"öh", {}, runListing<cleanup::joinRows>},
        {"1*-", {}, runListing<cleanup::fixDashes>},
        {"_l", {}, runListing<cleanup::fixEnglishI>},
        {".,u", {}, runListing<cleanup::spaceAfterPunctuation>},
        {"_.?!", {}, runListing<cleanup::removeSpaceBeforePunctuation>},
        {"ŰST", {}, runListing<cleanup::deleteEmptyLines>},
        {"Ékez.", {}, runUnlisted<cleanup::removeAccents>},
        {"Kisb.", {}, runUnlisted<cleanup::toSmallLetters>},
        // The rule-heavy sweeps.
        {"Ö", {}, runListing<cleanup::fixTypography>},
        {"N", {}, runListing<cleanup::removeSoundEffects>},
        {"Agresszív sortörés", {}, runLineBreaking},
        {"agressziv", {}, runLineBreaking},
        // The overlap check and the short-line list.
        {"overlap",
         {{"repair", ParamType::Bool, "false"},
          {"errorsOnly", ParamType::Bool, "false"},
          {"stats", ParamType::Bool, "true"},
          {"half", ParamType::Bool, "false"}},
         runOverlap},
        {"0.5 mp", {}, runHalfSecondList},
    };
}

}  // namespace melox
