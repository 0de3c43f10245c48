// "Mentés másként" from the chosen format to the file on disk: the name
// question, the engine, the encoding and the safe write.
#pragma once

#include "io/export.h"
#include "io/save.h"

namespace melox {

struct ExportCommandResult {
    /// Nothing also when the name was not given or the text was refused.
    ExportAction action = ExportAction::Nothing;
    SaveResult save;        ///< the file written or tried; Failed for a refusal
    FileEncoding encoding;  ///< what a written format was written in
    /// The character that kept a Windows-1250-only format from being written.
    std::optional<Unencodable> refused;
};

/// The whole command for one catalogue entry. A format not written answers
/// with the plain notice before anything is asked. A Windows-1250-only format
/// whose texts hold a character that code page lacks is refused through the
/// message box ("Kódlap!"), also before anything is asked, and nothing is
/// written. A write failure is reported as "Írásvédett file!" and leaves the
/// editor usable.
/// `ctx` gives the frame rate, the document mode and the date, as the
/// editor's boxes hold them.
ExportCommandResult exportCommand(Session& s, const CatalogueEntry& format,
                                  const ExportContext& ctx);

/// Writes an export that `produce` streams into the sink it is given, through
/// the safe write, in Windows-1250 unless the document holds a character the
/// code page lacks (then UTF-8 with its mark). Should a piece still fail to
/// encode, the file is written again as UTF-8: nothing is ever replaced.
/// A Windows-1250-only format is always written in Windows-1250; when one of
/// its texts holds a character the code page lacks, nothing is written and
/// the result is Failed with the refusal as its error.
/// `produce` returns false when it wrote nothing to keep; the target is then untouched.
SaveResult streamExportFile(const std::filesystem::path& target, const Document& doc,
                            const std::function<bool(const TextSink&)>& produce,
                            FileEncoding* used = nullptr, bool* produced = nullptr);

}  // namespace melox
