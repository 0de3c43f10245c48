// CD split and join as steps of `melox-cli apply`.

#include "cli/steps.h"

namespace melox {

std::vector<StepDef> cdSteps() {
    return {};
}

}  // namespace melox
