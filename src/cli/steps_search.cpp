// Search and replace as steps of `melox-cli apply`: the quick search, the
// detailed search and the search and replace window's three buttons.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> searchSteps() {
    // The quick search, then the searches of the two windows.
    std::vector<StepDef> rows;
    appendListed(rows, {"find", "find-detail", "search", "replace", "replace-all"});
    return rows;
}

}  // namespace melox
