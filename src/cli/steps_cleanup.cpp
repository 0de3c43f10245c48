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
        {"F",
         {},
         runListing<cleanup::halveRows>,
         "\"F\": halves the long lines with one row break each, listing the changes."},
        {"öh",
         {},
         runListing<cleanup::joinRows>,
         "\"öh\": joins the rows of lines that need no break, listing the changes."},
        {"1*-",
         {},
         runListing<cleanup::fixDashes>,
         "\"1*-\": a space after the dashes that open rows, listing the changes."},
        {"_l",
         {},
         runListing<cleanup::fixEnglishI>,
         "\"_l\": \"l'\" and \"l \" at a word start become \"I'\" and \"I \", listing the "
         "changes."},
        {".,u",
         {},
         runListing<cleanup::spaceAfterPunctuation>,
         "\".,u\": a space after punctuation that lacks one, listing the changes."},
        {"_.?!",
         {},
         runListing<cleanup::removeSpaceBeforePunctuation>,
         "\"_.?!\": removes the space before punctuation, listing the changes."},
        {"ŰST",
         {},
         runListing<cleanup::deleteEmptyLines>,
         "\"ŰST\": deletes every line whose text is empty, listing each."},
        {"Ékez.",
         {},
         runUnlisted<cleanup::removeAccents>,
         "\"Ékez.\": the Hungarian accented vowels become plain ones."},
        {"Kisb.",
         {},
         runUnlisted<cleanup::toSmallLetters>,
         "\"Kisb.\": capitals become small letters."},
        // The rule-heavy sweeps.
        {"Ö",
         {},
         runListing<cleanup::fixTypography>,
         "\"Ö\": every typographic rule on every line, listing the changes."},
        {"N",
         {},
         runListing<cleanup::removeSoundEffects>,
         "\"N\": removes the sound effects, listing the changes."},
        {"Agresszív sortörés",
         {},
         runLineBreaking,
         "\"Agresszív sortörés\": breaks the lines past the letter limit again, listing the "
         "changes."},
        {"agressziv",
         {},
         runLineBreaking,
         "The same as \"Agresszív sortörés\", without the space and the accent."},
        // The overlap check and the short-line list.
        {"overlap",
         {{"repair", ParamType::Bool, "\"Vizsgálat+javítás\"; false: \"Csak vizsgálat\"", "false"},
          {"errorsOnly", ParamType::Bool, "\"Csak hiba kiírása\"", "false"},
          {"stats", ParamType::Bool, "\"0,5 másodperc alatti statisztika készítése\"", "true"},
          {"half", ParamType::Bool, "\"0,5 mp alatti 0,5 mp legyen\"", "false"}},
         runOverlap,
         "\"Átfedés vizsgálata\": lists the overlapping and short lines; repair=true repairs "
         "them."},
        {"0.5 mp",
         {},
         runHalfSecondList,
         "\"0.5 mp\": lists the lines shown for less than half a second."},
    };
}

}  // namespace melox
