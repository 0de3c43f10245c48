// melox-cli: the editor's file handling without its windows.
#include <cstring>
#include <iostream>
#include <string>

#include "cli/dump.h"

namespace {

int usage() {
    std::cerr << "usage: melox-cli dump FILE [--letter-limit N] [--remove-leading-breaks]\n";
    return 64;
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
                    if (used != std::strlen(argv[i]) || v < 10 || v > 99) throw std::out_of_range("");
                    opt.letterLimit = v;
                } catch (const std::exception&) {
                    std::cerr << "melox-cli: --letter-limit takes a whole number from 10 to 99\n";
                    return 64;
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
    return usage();
}
