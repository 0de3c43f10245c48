// Text inside Melox is UTF-16: one unit per character for everything the
// Windows-1250 code page holds, so lengths and positions count characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace melox {

using Text = std::u16string;
using TextView = std::u16string_view;

/// ASCII-only conversion for literals and numbers; never for file or user text.
Text ascii(std::string_view s);

/// Decimal text of a number.
Text number(long long n);

/// Lowers only "A".."Z", as the program's case-insensitive comparisons do.
Text lowerAscii(TextView s);

/// The character at 1-based position `pos`, or 0 (the empty character)
/// outside 1..length: the clean-up rules look one place before the first
/// and after the last character and must find nothing there.
constexpr char16_t charAt(TextView text, long pos) {
    return pos >= 1 && static_cast<unsigned long>(pos) <= text.size()
               ? text[static_cast<size_t>(pos - 1)]
               : char16_t{0};
}

}  // namespace melox
