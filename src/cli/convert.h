#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace melox {

/// Exit statuses of melox-cli.
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,        ///< nothing written: no subtitle kind found, or the write failed
    kExitUnreadable = 2,    ///< the file could not be opened or read at all
    kExitNotWritten = 3,    ///< the format is not written by Melox yet
    kExitStoppedEarly = 4,  ///< the reading stopped before the end; the rest is missing
    kExitUsage = 64,
};

struct ConvertOptions {
    std::optional<std::string> format;  ///< catalogue name, exactly
    std::string fps = "25";             ///< frame rate, decimal comma or point
};

/// Reads `in` as the editor would and writes `out` in the document's own kind
/// or in an export format. Returns the process exit status.
int convertCommand(const std::filesystem::path& in, const std::filesystem::path& out,
                   const ConvertOptions& opt, std::ostream& err);

/// The catalogue: number, name, extension and whether Melox writes it.
int formatsCommand(std::ostream& out);

}  // namespace melox
