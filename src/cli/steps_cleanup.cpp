// The clean-up commands and the overlap check as steps of `melox-cli apply`,
// all entries of the command list.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> cleanupSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"halve-rows", "join-rows", "fix-dashes", "fix-english-i",
                        "space-after-punctuation", "remove-space-before-punctuation",
                        "delete-empty-lines", "remove-accents", "to-small-letters", "typography",
                        "remove-sound-effects", "aggressive-line-breaking"});
    // The overlap check has a window of its own: its options are the window's boxes.
    appendListed(rows, {"overlap", "half-second-list"});
    return rows;
}

}  // namespace melox
