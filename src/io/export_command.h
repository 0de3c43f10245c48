// "Mentés másként" from the chosen format to the file on disk: the name
// question, the engine, the encoding and the safe write.
#pragma once

#include "io/export.h"
#include "io/save.h"

namespace melox {

struct ExportCommandResult {
    ExportAction action = ExportAction::Nothing;  ///< Nothing also when the name was not given
    SaveResult save;                              ///< the file written or tried
    FileEncoding encoding;                        ///< what a written format was written in
};

/// The whole command for one catalogue entry. A format not written answers
/// with the plain notice before anything is asked. A write failure is
/// reported as "Írásvédett file!" and leaves the editor usable.
ExportCommandResult exportCommand(Session& s, const CatalogueEntry& format,
                                  ExportDate today = localToday());

/// Writes an export that `produce` streams into the sink it is given, through
/// the safe write, in Windows-1250 unless the document holds a character the
/// code page lacks (then UTF-8 with its mark). Should a piece still fail to
/// encode, the file is written again as UTF-8: nothing is ever replaced.
/// `produce` returns false when it wrote nothing to keep; the target is then untouched.
SaveResult streamExportFile(const std::filesystem::path& target, const Document& doc,
                            const std::function<bool(const TextSink&)>& produce,
                            FileEncoding* used = nullptr, bool* produced = nullptr);

}  // namespace melox
