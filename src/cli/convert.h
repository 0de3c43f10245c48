#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace melox {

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
