// CD split and join as steps of `melox-cli apply`: entries of the command
// list, the join's document shown as a file just opened (ApplyRun::opened).

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> cdSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"cd-split", "cd-join"});
    return rows;
}

}  // namespace melox
