#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace melox {

/// Exit status of `apply` when a question came with no answer left.
constexpr int kExitNoAnswer = 5;

/// `melox-cli apply IN [-o OUT] [--json] [--letter-limit N] [--fps RATE]
/// [--answer BUTTON]... (--script FILE | STEP...)`: reads IN as `dump` does, runs
/// the editor's commands on it in order and saves the result under OUT.
/// `args` are the arguments after "apply". Returns the process exit status.
int applyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace melox
