/*
 * Turns mode texts and kind codes into enum values and back by exact, case-sensitive comparison. A
 * mode text that matches neither word gives no value, so the caller picks the fallback, while an
 * unknown kind code becomes `None`, whose own code is the empty text.
 */
#include "core/kinds.h"

namespace melox {

TextView modeText(DocumentMode mode) {
    return mode == DocumentMode::Time ? u"Time" : u"Frame";
}

std::optional<DocumentMode> modeFromText(TextView text) {
    if (text == u"Time") return DocumentMode::Time;
    if (text == u"Frame") return DocumentMode::Frame;
    return std::nullopt;
}

TextView kindCode(FileKind kind) {
    switch (kind) {
        case FileKind::MicroDvd:
            return u"1";
        case FileKind::SubRip:
            return u"2";
        case FileKind::SubViewer:
            return u"4";
        case FileKind::None:
            break;
    }
    return u"";
}

FileKind kindFromCode(TextView code) {
    if (code == u"1") return FileKind::MicroDvd;
    if (code == u"2") return FileKind::SubRip;
    if (code == u"4") return FileKind::SubViewer;
    return FileKind::None;
}

// `None` also lands on Time here, because the test singles out MicroDVD.
DocumentMode modeOfKind(FileKind kind) {
    return kind == FileKind::MicroDvd ? DocumentMode::Frame : DocumentMode::Time;
}

}  // namespace melox
