#pragma once

#include <filesystem>
#include <ostream>

namespace melox {

struct DumpOptions {
    int letterLimit = 37;
    bool removeLeadingBreaks = false;
};

/// Loads `file` as the editor would and writes the result as UTF-8 JSON to `out`.
/// Returns the process exit status; problems go to `err`.
int dumpCommand(const std::filesystem::path& file, const DumpOptions& opt, std::ostream& out,
                std::ostream& err);

}  // namespace melox
