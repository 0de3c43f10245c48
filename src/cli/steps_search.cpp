// Search and replace as steps of `melox-cli apply`: the quick search, the
// detailed search and the search and replace window's three buttons.

#include "cli/steps.h"
#include "edit/search.h"

namespace melox {

namespace {

void runFind(ApplyRun& r, const Step& st) {
    const QuickSearchResult found =
        quickSearch(r.s, st["term"].text, st["breaks"].flag, st["jump"].flag);
    r.panel.selection = found.selection;
    r.showLine();
}

void runFindDetail(ApplyRun& r, const Step& st) {
    detailedSearch(r.s, st["term"].text,
                   {.word = st["word"].flag,
                    .back = st["back"].flag,
                    .matchCase = st["case"].flag,
                    .breaks = st["breaks"].flag});
    r.showLine();
}

void runSearch(ApplyRun& r, const Step& st) {
    r.replaceReady = replaceSearch(r.s, st["term"].text, st["case"].flag, st["first"].flag);
    r.showLine();
}

void runReplace(ApplyRun& r, const Step& st) {
    // "Csere" is on only after a "Keresés" that found a line.
    if (!available(r, st, r.replaceReady, "no line found by a search step before")) return;
    replaceOne(r.s, st["term"].text, st["with"].text, st["case"].flag);
    r.showLine();
}

void runReplaceAll(ApplyRun& r, const Step& st) {
    replaceAll(r.s, st["term"].text, st["with"].text, st["case"].flag);
    r.changeListFilled = true;
    r.showLine();
}

}  // namespace

std::vector<StepDef> searchSteps() {
    using enum ParamType;
    return {
        {"find",
         {{"term", String, "the text searched for"},
          {"breaks", Bool, "\"Sortörés figyelmen kívül hagyása\": row breaks read as spaces",
           "false"},
          {"jump", Bool, "\"Ugrás a szóra\": the match is selected in the text box", "false"}},
         runFind,
         "\"Keresés\": the quick search for TERM; breaks=true looks across row breaks, jump=true "
         "selects the word."},
        {"find-detail",
         {{"term", String, "the text searched for"},
          {"word", Bool, "\"Csak teljes szó\": whole words only", "false"},
          {"back", Bool, "\"Keresés visszafelé\": towards line 1", "false"},
          {"case", Bool, "\"Kis- és nagybetű megkülönböztetése\"", "false"},
          {"breaks", Bool, "\"Sortörés figyelmen kívül hagyása\": row breaks read as spaces",
           "false"}},
         runFindDetail,
         "\"Részletes keresés\" for TERM: whole words, backwards, matching case, across row "
         "breaks."},
        {"search",
         {{"term", String, "the text searched for"},
          {"case", Bool, "\"Kis- és nagybetű megkülönböztetése\"", "false"},
          {"first", Bool, "only a line whose text starts with TERM", "false"}},
         runSearch,
         "\"Keresés\" of the search and replace window for TERM; first=true finds only a line that "
         "starts with it."},
        {"replace",
         {{"term", String, "the text replaced"},
          {"with", String, "the text put in its place"},
          {"case", Bool, "\"Kis- és nagybetű megkülönböztetése\"", "false"}},
         runReplace,
         "\"Csere\": replaces TERM with WITH in the line the last search step found."},
        {"replace-all",
         {{"term", String, "the text replaced"},
          {"with", String, "the text put in its place"},
          {"case", Bool, "\"Kis- és nagybetű megkülönböztetése\"", "false"}},
         runReplaceAll,
         "\"Összes cseréje\": replaces TERM with WITH in every line, listing the changes."},
    };
}

}  // namespace melox
