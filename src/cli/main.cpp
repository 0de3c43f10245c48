// melox-cli: the editor's file handling without its windows.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/apply.h"
#include "cli/convert.h"
#include "cli/dump.h"
#include "cli/help.h"
#include "cli/workspace.h"

namespace {

// Returns the status as well as printing, so that a caller can leave main with `return
// usage(command)`. Without a command the usage of all of them is shown.
int usage(std::string_view command = {}) {
    melox::printUsage(command, std::cerr);
    return melox::kExitUsage;
}

}  // namespace

// The general options count only as the first argument, and the help and step lists of a command
// are handled before its own arguments are parsed. dump, formats and convert are parsed here,
// whereas apply and workspace receive their arguments unparsed.
int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        melox::printToolHelp(std::cout);
        return melox::kExitOk;
    }
    if (command == "--version") {
        std::cout << "melox-cli " << melox::toolVersion() << '\n';
        return melox::kExitOk;
    }
    if (command == "--man") {
        melox::printManPage(std::cout);
        return melox::kExitOk;
    }
    const std::vector<std::string> rest(argv + 2, argv + argc);
    const auto given = [&](std::string_view option) {
        return std::find(rest.begin(), rest.end(), option) != rest.end();
    };
    // Asked for help, a command does nothing else, whatever else is given.
    if ((given("--help") || given("-h")) && melox::printCommandHelp(command, std::cout))
        return melox::kExitOk;
    if ((command == "apply" || command == "workspace") && given("--steps")) {
        melox::printSteps(command, std::cout);
        return melox::kExitOk;
    }
    if (command == "dump") {
        melox::DumpOptions opt;
        const char* file = nullptr;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--letter-limit" && i + 1 < argc) {
                try {
                    size_t used = 0;
                    const int v = std::stoi(argv[++i], &used);
                    // stoi stops at the first character it cannot use: "40x" gives 40 with `used`
                    // at 2 against a length of 3, and is refused. The throw joins the path that
                    // stoi's own exceptions take, so every bad value gets the same message.
                    if (used != std::strlen(argv[i]) || v < 10 || v > 99)
                        throw std::out_of_range("");
                    opt.letterLimit = v;
                } catch (const std::exception&) {
                    std::cerr << "melox-cli: --letter-limit takes a whole number from 10 to 99\n";
                    return melox::kExitUsage;
                }
            } else if (a == "--remove-leading-breaks") {
                opt.removeLeadingBreaks = true;
            } else if (!file && (a.empty() || a[0] != '-')) {
                // The first argument without a leading dash is the file. A second one ends in the
                // usage branch, as does --letter-limit with no value after it.
                file = argv[i];
            } else {
                return usage(command);
            }
        }
        if (!file) return usage(command);
        return melox::dumpCommand(file, opt, std::cout, std::cerr);
    }
    if (command == "formats") {
        if (argc != 2) return usage(command);
        return melox::formatsCommand(std::cout);
    }
    if (command == "convert") {
        melox::ConvertOptions opt;
        const char* in = nullptr;
        const char* out = nullptr;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            // A second -o fails the `!out` test and ends in the usage branch, while a repeated
            // --format or --fps replaces the value given before.
            if (a == "-o" && i + 1 < argc && !out) {
                out = argv[++i];
            } else if (a == "--format" && i + 1 < argc) {
                opt.format = argv[++i];
            } else if (a == "--fps" && i + 1 < argc) {
                opt.fps = argv[++i];
            } else if (!in && (a.empty() || a[0] != '-')) {
                in = argv[i];
            } else {
                return usage(command);
            }
        }
        // Checked after the loop because the input and -o may come in either order.
        if (!in || !out) return usage(command);
        return melox::convertCommand(in, out, opt, std::cerr);
    }
    if (command == "apply") return melox::applyCommand(rest, std::cout, std::cerr);
    if (command == "workspace") return melox::workspaceCommand(rest, std::cout, std::cerr);
    std::cerr << "melox-cli: no command is called \"" << command << "\"\n";
    return usage();
}
