#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/step_table.h"

namespace melox {

/// The steps of `workspace`, as `--steps` and the manual page list them.
const std::vector<StepHead>& workspaceSteps();

/// `melox-cli workspace SOURCE (TRANSLATION | --empty) [--json] [--answer BUTTON]...
/// (--script FILE | STEP...)`: loads a translation project as the project
/// chooser's "Betöltés" does and runs the workspace's commands on it in order.
/// `args` are the arguments after "workspace". Returns the process exit status.
int workspaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace melox
