// What melox-cli says of itself: `--help` of the tool and of each command,
// `--steps`, the usage a wrong command line gets, and the manual page. All of
// it comes from one set of texts and from the step tables, so the words of
// the terminal and of the manual page cannot part from the steps the tool
// runs.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace melox {

/// A parameter of a step as the help shows it.
struct ParamHelp {
    std::string name;
    std::string type;  ///< "number", "text", "bool" or "buttons"
    bool required = true;
    std::optional<std::string> fallback;  ///< the default of a parameter that may be left out
};

/// A step as `--steps` and the manual page list it.
struct StepHelp {
    std::string name;
    std::vector<ParamHelp> params;
    std::string summary;
};

/// The steps of `apply`, from its step table.
std::vector<StepHelp> applyStepHelp();
/// The steps of `workspace`, from its step table (workspace.cpp).
std::vector<StepHelp> workspaceStepHelp();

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
