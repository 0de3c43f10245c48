// melox-cli: the editor's file handling without its windows.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/apply.h"
#include "cli/convert.h"
#include "cli/dump.h"
#include "cli/workspace.h"

namespace {

int usage() {
    std::cerr
        << "usage: melox-cli dump FILE [--letter-limit N] [--remove-leading-breaks]\n"
           "       melox-cli convert IN -o OUT [--format NAME] [--fps RATE]\n"
           "       melox-cli formats\n"
           "       melox-cli apply IN [-o OUT] [--json] [--letter-limit N] [--fps RATE]\n"
           "                       [--answer BUTTON]... (--script FILE | STEP...)\n"
           "         STEP is NAME or NAME=VALUE, such as goto=3 'text=Első|sor' delete=false;\n"
           "         a --script FILE is a JSON array of {\"do\": NAME, ...parameters}\n"
           "       melox-cli workspace SOURCE (TRANSLATION | --empty) [--json]\n"
           "                       [--answer BUTTON]... (--script FILE | STEP...)\n"
           "exit status:\n"
           "   0  done\n"
           "   1  nothing written: no subtitle kind found in the file, or the writing failed;\n"
           "      workspace: a step could not be carried out\n"
           "   2  the file cannot be opened or read\n"
           "   3  the format is not written by Melox yet\n"
           "   4  the reading stopped before the end of the file; the reports are on\n"
           "      standard error and the output holds only the part read before the stop\n"
           "   5  apply, workspace: a question of the message box had no answer left\n"
           "  64  wrong usage\n";
    return melox::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string command = argv[1];
    if (command == "dump") {
        melox::DumpOptions opt;
        const char* file = nullptr;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--letter-limit" && i + 1 < argc) {
                try {
                    size_t used = 0;
                    const int v = std::stoi(argv[++i], &used);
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
                file = argv[i];
            } else {
                return usage();
            }
        }
        if (!file) return usage();
        return melox::dumpCommand(file, opt, std::cout, std::cerr);
    }
    if (command == "formats") {
        if (argc != 2) return usage();
        return melox::formatsCommand(std::cout);
    }
    if (command == "convert") {
        melox::ConvertOptions opt;
        const char* in = nullptr;
        const char* out = nullptr;
        for (int i = 2; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "-o" && i + 1 < argc && !out) {
                out = argv[++i];
            } else if (a == "--format" && i + 1 < argc) {
                opt.format = argv[++i];
            } else if (a == "--fps" && i + 1 < argc) {
                opt.fps = argv[++i];
            } else if (!in && (a.empty() || a[0] != '-')) {
                in = argv[i];
            } else {
                return usage();
            }
        }
        if (!in || !out) return usage();
        return melox::convertCommand(in, out, opt, std::cerr);
    }
    if (command == "apply") {
        return melox::applyCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                   std::cerr);
    }
    if (command == "workspace") {
        return melox::workspaceCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                       std::cerr);
    }
    return usage();
}
