#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "io/load.h"

namespace melox {

struct DumpOptions {
    int letterLimit = 37;
    bool removeLeadingBreaks = false;
};

/// The document as the load left it (kind, mode, encoding, lines, counters,
/// read errors, modified state) and the message-box messages shown so far.
nlohmann::json dumpJson(const Session& s, const LoadResult& r, const RecordingInteraction& ui);
/// The message-box messages shown so far: title, kind and both lines each.
nlohmann::json messagesJson(const RecordingInteraction& ui);

/// `j` as indented text. A file name that is not UTF-8 (Linux allows any
/// bytes) shows with replacement characters instead of stopping the output.
std::string jsonText(const nlohmann::json& j);

/// Loads `file` as the editor would and writes the result as UTF-8 JSON to `out`.
/// Returns the process exit status; problems go to `err`.
int dumpCommand(const std::filesystem::path& file, const DumpOptions& opt, std::ostream& out,
                std::ostream& err);

}  // namespace melox
