// The timing commands as steps of `melox-cli apply`: every one is an entry
// of the command list, placed here in the order the listings show them.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> timingSteps() {
    std::vector<StepDef> rows;
    appendListed(rows, {"shift", "shift-detailed", "fps", "avi-fps", "mode", "fps-convert"});
    appendListed(rows, {"ratio-1-2", "ratio-2-1", "ratio-2-2", "next-starts-at-end",
                        "merge-with-previous", "merge-dialogue-with-previous"});
    return rows;
}

}  // namespace melox
