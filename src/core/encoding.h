// The one place where bytes become text and text becomes bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

namespace melox {

enum class Encoding { Windows1250, Utf8 };

/// How a file's bytes are to be read, decided once per file.
struct FileEncoding {
    Encoding encoding = Encoding::Windows1250;
    bool byteOrderMark = false;  ///< the file began with the UTF-8 mark
    bool operator==(const FileEncoding&) const = default;
};

/// Name used in reports and the command-line output: "windows-1250", "utf-8", "utf-8-bom".
std::string encodingName(const FileEncoding& e);

/// Windows-1250 byte to its character. The five bytes the code page leaves
/// undefined map to U+0081, U+0083, U+0088, U+0090, U+0098 so they survive a round trip.
char16_t cp1250ToUnicode(unsigned char b);

/// Character to its Windows-1250 byte, or nothing when the code page lacks it.
std::optional<unsigned char> unicodeToCp1250(char16_t c);

/// Appends the decoded bytes to `out`.
void decodeCp1250(std::string_view bytes, Text& out);

/// Appends the decoded bytes to `out`. Invalid sequences (which the caller
/// normally ruled out) become U+FFFD; characters beyond the BMP become surrogate pairs.
void decodeUtf8(std::string_view bytes, Text& out);

void decode(std::string_view bytes, Encoding e, Text& out);
Text decode(std::string_view bytes, Encoding e);

/// Encodes into Windows-1250. Returns the index of the first character the
/// code page cannot hold, leaving `out` incomplete, or nothing on success.
std::optional<size_t> encodeCp1250(TextView text, std::string& out);

/// Encodes into UTF-8 (lone surrogates become U+FFFD).
void encodeUtf8(TextView text, std::string& out);
std::string toUtf8(TextView text);
Text fromUtf8(std::string_view bytes);

// Fields and layouts measure text in one of two ways: the document's fields in
// UTF-16 units, the export layouts in characters (code points, a lone
// surrogate counting as one). Neither ever keeps half of a surrogate pair.

/// True when `text[i]` and `text[i + 1]` are the two halves of one character.
bool isSurrogatePairAt(TextView text, size_t i);

/// At most `units` UTF-16 units of `text`, one fewer when the cut would fall
/// inside a surrogate pair.
TextView cutUnits(TextView text, size_t units);

/// The first `characters` characters of `text` (all of it when it has fewer).
TextView cutCharacters(TextView text, size_t characters);

/// How many characters `text` holds.
size_t characterCount(TextView text);

/// The report line for a character Windows-1250 lacks, «A 2. sor „☺”
/// karakterét a Windows-1250 nem ismeri!», with "Az" before the numbers
/// whose spoken form begins with a vowel (1, 5, 1000, 5000, ...).
Text codePageLacksLine(size_t line, TextView character);

/// Incremental UTF-8 check over a stream of chunks.
class Utf8Validator {
  public:
    void feed(std::string_view bytes);
    /// Valid so far, with no sequence left open.
    [[nodiscard]] bool valid() const { return valid_ && need_ == 0; }
    [[nodiscard]] bool sawMultiByte() const { return multiByte_; }

  private:
    bool valid_ = true;
    bool multiByte_ = false;
    int need_ = 0;             // continuation bytes still expected
    unsigned char lo_ = 0x80;  // allowed range of the next continuation byte
    unsigned char hi_ = 0xBF;
};

}  // namespace melox
