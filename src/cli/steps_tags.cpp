// Format tags, the line clipboard and the text box's selection as steps of
// `melox-cli apply`, all entries of the command list. A `select` step stands
// for the user's selection in the text box; the selection commands work on it.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> tagSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"italic", "italic2", "bold", "underline", "remove-formats"});
    appendListed(rows,
                 {"select", "sel-italic", "sel-bold", "sel-underline", "cut-line", "copy-line",
                  "paste-line", "cut-sel", "copy-sel", "paste-sel", "cut-sel-new-line"});
    return rows;
}

}  // namespace melox
