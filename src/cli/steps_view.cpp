// What the grid shows as steps of `melox-cli apply`: the letter limit of
// `SEbetu` and the colouring boxes, after which every line of the JSON
// carries its paint and its letter counter. Both are entries of the command
// list; the run keeps the colouring they leave for the JSON (ApplyRun::paint).

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> viewSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"limit", "paint"});
    return rows;
}

}  // namespace melox
