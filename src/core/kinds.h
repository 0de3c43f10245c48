// What the code decides on where the program's texts are only words: the
// document mode, the kind of a subtitle file and the side a file belongs to.
// The words themselves stay where a control or a file shows them, and each is
// turned into its enum (and back) by one function here.
#pragma once

#include <cstdint>
#include <optional>

#include "core/text.h"

namespace melox {

/// How a document counts: frame numbers or time codes ("Frame" / "Time" in
/// the document mode box).
enum class DocumentMode : std::uint8_t { Frame, Time };

/// The box text of a mode.
TextView modeText(DocumentMode mode);
/// The mode a box text means, or none for a text that is neither (a box the
/// user can type into, or one not yet filled). Where the program takes any
/// other text as frames, the caller says so with `value_or`.
std::optional<DocumentMode> modeFromText(TextView text);

/// The kind of a subtitle file, found by the kind detection.
enum class FileKind : std::uint8_t {
    None,       ///< no line gave a kind
    MicroDvd,   ///< "{start}{end}text" lines, frame-based
    SubRip,     ///< number, time line, text rows, empty line
    SubViewer,  ///< "00:00:01.00,00:00:04.00", a text line, a separator line
};

/// The kind code the reading reports and the command line prints: "1"
/// MicroDVD, "2" SubRip, "4" SubViewer-style, "" none.
TextView kindCode(FileKind kind);
FileKind kindFromCode(TextView code);
/// The document mode a file of this kind is read in (not asked for `None`).
DocumentMode modeOfKind(FileKind kind);

/// Which of the editor's two subtitles a file belongs to: the document itself
/// or the second subtitle held beside it (subtitle selector "1" / "2").
enum class Side : std::uint8_t { Main, Second };

}  // namespace melox
