/*
 * Converts paths to and from the program's text, through wide strings on Windows and UTF-8
 * elsewhere, and derives a file's folder and name from its full path.
 */
#include "core/file_identity.h"

namespace melox {

Text pathText(const std::filesystem::path& p) {
#ifdef _WIN32
    const std::wstring w = p.native();
    return Text(w.begin(), w.end());
#else
    return fromUtf8(p.native());
#endif
}

std::filesystem::path textPath(TextView t) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(t.begin(), t.end()));
#else
    return std::filesystem::path(toUtf8(t));
#endif
}

FileIdentity FileIdentity::fromPath(const std::filesystem::path& p, FileEncoding encoding) {
    FileIdentity id;
    id.moveTo(p);
    // Set separately because `moveTo` leaves the encoding alone.
    id.encoding = encoding;
    return id;
}

void FileIdentity::moveTo(const std::filesystem::path& p) {
    path = p;
    folder = p.parent_path();
    name = pathText(p.filename());
}

}  // namespace melox
