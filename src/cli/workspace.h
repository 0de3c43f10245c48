#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace melox {

/// `melox-cli workspace SOURCE (TRANSLATION | --empty) [--json] [--answer BUTTON]...
/// (--script FILE | STEP...)`: loads a translation project as the project
/// chooser's "Betöltés" does and runs the workspace's commands on it in order.
/// `args` are the arguments after "workspace". Returns the process exit status.
int workspaceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace melox
