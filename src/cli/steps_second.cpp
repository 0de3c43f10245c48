// The second subtitle's commands as steps of `melox-cli apply`.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> secondSteps() {
    return {};
}

}  // namespace melox
