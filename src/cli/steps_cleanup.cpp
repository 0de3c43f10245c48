// The clean-up commands and the overlap check as steps of `melox-cli apply`.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> cleanupSteps() {
    return {};
}

}  // namespace melox
