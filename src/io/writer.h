// The SubRip and MicroDVD writers: the document in its own kind, byte for byte.
#pragma once

#include <optional>

#include "core/document.h"
#include "core/encoding.h"
#include "io/safe_write.h"

namespace melox {

/// Which text a writer takes from each line: `Szoveg` ('1') or `Szoveg2` ('2').
enum class TextColumn { First, Second };

struct SubRipOptions {
    bool skipEmpty = false;  ///< "Üres sort ne mentsen ki"
    bool noTimes = false;    ///< hidden `CBn`
    bool noText = false;     ///< hidden `CBu`
};

/// Walks the committed lines in order; the caller has committed any pending line.
/// Every line ends with CR LF except the document's last one. Returns false
/// when the sink failed or a character does not fit `encoding` (which the
/// caller rules out beforehand with `firstUnencodable`). `progress`, when
/// given, sees the gauge values for documents of 100 lines or more.
bool writeSubRip(const Document& doc, TextColumn column, const SubRipOptions& opt,
                 const FileEncoding& encoding, ByteSink& out, Progress* progress = nullptr);
bool writeMicroDvd(const Document& doc, TextColumn column, const FileEncoding& encoding,
                   ByteSink& out, Progress* progress = nullptr);

/// A character of the document that Windows-1250 cannot hold.
struct Unencodable {
    size_t line = 0;  ///< 1-based
    Text character;   ///< one character (two units for a surrogate pair)
};

/// The first line, in document order, whose text in `column` holds a character
/// Windows-1250 lacks, considering only lines a writer would write.
std::optional<Unencodable> firstUnencodable(const Document& doc, TextColumn column);

/// The same for any text; `line` counts from 1 at the first "\n"-separated line.
std::optional<Unencodable> firstUnencodable(TextView text);

/// Encodes `text` as a file in `encoding` (with the UTF-8 mark when asked for).
/// False when Windows-1250 cannot hold a character; `out` is then incomplete.
bool encodeText(TextView text, const FileEncoding& encoding, std::string& out);

}  // namespace melox
