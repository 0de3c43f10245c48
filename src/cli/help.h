// What melox-cli says of itself: `--help` of the tool and of each command,
// `--steps`, the usage a wrong command line gets, and the manual page. All of
// it comes from one set of texts and from the step tables (step_table.h), so
// the words of the terminal and of the manual page cannot part from the steps
// the tool runs.
#pragma once

#include <ostream>
#include <string_view>

namespace melox {

/// The version `--version` prints.
std::string_view toolVersion();

/// `melox-cli --help`: every command with its usage, the general options and
/// the exit statuses.
void printToolHelp(std::ostream& out);
/// `melox-cli COMMAND --help`; false for a command the tool does not have.
bool printCommandHelp(std::string_view command, std::ostream& out);
/// The usage lines of one command (or of all for an empty or unknown
/// `command`), for a wrong command line.
void printUsage(std::string_view command, std::ostream& err);
/// `melox-cli apply --steps`, `melox-cli workspace --steps`.
void printSteps(std::string_view command, std::ostream& out);
/// `melox-cli --man`: the manual page in roff.
void printManPage(std::ostream& out);

}  // namespace melox
