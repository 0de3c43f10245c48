// Which file a subtitle came from and goes back to: the document has one, the
// second subtitle another, and the translation workspace will hold one per side.
#pragma once

#include <filesystem>

#include "core/encoding.h"
#include "core/text.h"

namespace melox {

/// Text of a path (or of its last part), and a path from typed text, on any platform.
Text pathText(const std::filesystem::path& p);
std::filesystem::path textPath(TextView t);

struct FileIdentity {
    /// The full path: what a save writes and a load reads. Empty while the
    /// subtitle was never opened or saved.
    std::filesystem::path path;
    /// Where the file-name dialog opens. The open dialog may move it to a
    /// folder the file does not lie in, so it is kept apart from `path`.
    std::filesystem::path folder;
    /// Name with extension, no folder, as the name box shows it. Set when the
    /// file is chosen or saved; a file read by path alone leaves it as it was.
    Text name;
    /// How the file was read (with its byte-order mark), so that a save keeps it.
    FileEncoding encoding;

    /// A file chosen or written by its full path: the path, its folder and its name.
    static FileIdentity fromPath(const std::filesystem::path& p, FileEncoding encoding = {});
    /// Points this identity at `p` (path, folder, name); the encoding stays.
    void moveTo(const std::filesystem::path& p);

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace melox
