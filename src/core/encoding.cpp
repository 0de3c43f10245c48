/*
 * Converts between file bytes and the program's UTF-16 text in both directions, for Windows-1250
 * and UTF-8, and measures or cuts text without splitting surrogate pairs. The Windows-1250 side
 * rests on one table for the upper 128 bytes and a reverse table derived from it. Decoders and
 * encoders append to the caller's buffer: they grow it to the worst case, write through a raw
 * pointer and, where the result may be shorter, trim it at the end. The validator checks UTF-8
 * chunk by chunk, carrying an unfinished sequence from one call to the next.
 */
#include "core/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace melox {
namespace {

// Indexed by byte minus 0x80: byte 0x8A is entry 10, U+0160. The reverse table is filled from
// these entries, so a changed value alters both directions, and one above U+2122 would need a
// larger kReverseSize.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Reverse lookup built once over every character up to U+2122, the highest
// one the code page holds: -1 marks a character it lacks.
constexpr char16_t kReverseSize = 0x2123;
struct ReverseTable {
    // Sixteen bits wide because an entry must hold 0 to 255 and also -1.
    std::array<std::int16_t, kReverseSize> byte{};
    ReverseTable() {
        byte.fill(-1);
        for (int b = 0; b < 128; ++b) byte[b] = static_cast<std::int16_t>(b);
        for (int i = 0; i < 128; ++i) byte[kCp1250High[i]] = static_cast<std::int16_t>(0x80 + i);
    }
};

const ReverseTable kReverse;

}  // namespace

std::string encodingName(const FileEncoding& e) {
    if (e.encoding == Encoding::Windows1250) return "windows-1250";
    return e.byteOrderMark ? "utf-8-bom" : "utf-8";
}

char16_t cp1250ToUnicode(unsigned char b) {
    return b < 0x80 ? static_cast<char16_t>(b) : kCp1250High[b - 0x80];
}

std::optional<unsigned char> unicodeToCp1250(char16_t c) {
    // The range test must come first, since it guards the array index.
    if (c >= kReverseSize || kReverse.byte[c] < 0) return std::nullopt;
    return static_cast<unsigned char>(kReverse.byte[c]);
}

void decodeCp1250(std::string_view bytes, Text& out) {
    const size_t base = out.size();
    out.resize(base + bytes.size());
    char16_t* dst = out.data() + base;
    // One lookup a byte, no branch: the loop stays short for accented text too.
    static const std::array<char16_t, 256> table = [] {
        // Filled on the first call only; later calls reuse it.
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = cp1250ToUnicode(static_cast<unsigned char>(b));
        return t;
    }();
    for (unsigned char b : bytes) *dst++ = table[b];
}

// A leading byte order mark is not stripped here: EF BB BF decodes to U+FEFF like any other
// character.
void decodeUtf8(std::string_view bytes, Text& out) {
    // No sequence gives more units than it has bytes (a four-byte one gives
    // two, a bad byte one), so the text is written in place and cut to size
    // once: a push per unit was a tenth of reading a large file.
    const size_t base = out.size();
    out.resize(base + bytes.size());
    char16_t* dst = out.data() + base;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Subtitle text is mostly ASCII: eight bytes without a high bit at once.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL) break;
            // Widening eight units cannot overrun the buffer, because no more units have been
            // written than bytes consumed.
            for (int i = 0; i < 8; ++i) dst[i] = p[i];
            dst += 8;
            p += 8;
        }
        if (p == end) break;
        unsigned char b = *p;
        if (b < 0x80) {
            *dst++ = b;
            ++p;
            continue;
        }
        int len = 0;
        char32_t cp = 0;
        // Smallest value that needs this length. It catches overlong forms: C0 80 yields 0, below
        // 0x80, and is refused.
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4, cp = b & 0x07, min = 0x10000;
        }
        // A stray continuation byte leaves len at 0, and a sequence cut off by the end of input
        // fails the length test, so the loop below never reads past `end`.
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            *dst++ = 0xFFFD;
            // Only one byte is skipped, so a good character right after a broken lead survives: C3
            // 41 gives U+FFFD and then "A".
            ++p;
            continue;
        }
        p += len;
        if (cp < 0x10000) {
            *dst++ = static_cast<char16_t>(cp);
        } else {
            // U+1F600 becomes 0xF600 here; its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            cp -= 0x10000;
            *dst++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *dst++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    // Measured from the start of `out`, so the text that was there before the call is kept.
    out.resize(static_cast<size_t>(dst - out.data()));
}

void decode(std::string_view bytes, Encoding e, Text& out) {
    if (e == Encoding::Utf8)
        decodeUtf8(bytes, out);
    else
        decodeCp1250(bytes, out);
}

Text decode(std::string_view bytes, Encoding e) {
    Text out;
    decode(bytes, e, out);
    return out;
}

std::optional<size_t> encodeCp1250(TextView text, std::string& out) {
    const size_t base = out.size();
    out.resize(base + text.size());
    char* dst = out.data() + base;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const std::int16_t b = c < kReverseSize ? kReverse.byte[c] : -1;
        if (b < 0) {
            // Keeps the earlier contents and the `i` bytes already encoded, dropping the unwritten
            // rest.
            out.resize(base + i);
            return i;
        }
        dst[i] = static_cast<char>(b);
    }
    return std::nullopt;
}

void encodeUtf8(TextView text, std::string& out) {
    // A unit takes at most three bytes (a pair four for its two units), so
    // the bytes are written in place and cut to size once.
    const size_t base = out.size();
    out.resize(base + 3 * text.size());
    char* dst = out.data() + base;
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    while (p < end) {
        // Runs of ASCII, four units at a time.
        while (end - p >= 4 && ((p[0] | p[1] | p[2] | p[3]) & 0xFF80) == 0) {
            // The mask test above let through only units below 0x80, so each fits one byte.
            for (int i = 0; i < 4; ++i) dst[i] = static_cast<char>(p[i]);
            dst += 4;
            p += 4;
        }
        if (p == end) break;
        char32_t c = *p++;
        if (c < 0x80) {
            *dst++ = static_cast<char>(c);
            continue;
        }
        // `p` already points past the first half, so `p < end` is what makes reading the second
        // half legal.
        if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (*p - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // The replacement takes three bytes, still within the room reserved per unit.
            c = 0xFFFD;
        }
        if (c < 0x800) {
            *dst++ = static_cast<char>(0xC0 | (c >> 6));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *dst++ = static_cast<char>(0xE0 | (c >> 12));
            *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *dst++ = static_cast<char>(0xF0 | (c >> 18));
            *dst++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *dst++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *dst++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    out.resize(static_cast<size_t>(dst - out.data()));
}

std::string toUtf8(TextView text) {
    std::string out;
    encodeUtf8(text, out);
    return out;
}

Text fromUtf8(std::string_view bytes) {
    Text out;
    decodeUtf8(bytes, out);
    return out;
}

bool isSurrogatePairAt(TextView text, size_t i) {
    return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

TextView cutUnits(TextView text, size_t units) {
    if (units >= text.size()) return text;
    // Looks at the last unit that would be kept: cutting a lone pair to one unit yields empty
    // text.
    if (units > 0 && isSurrogatePairAt(text, units - 1)) --units;
    return text.substr(0, units);
}

TextView cutCharacters(TextView text, size_t characters) {
    size_t i = 0;
    for (; i < text.size() && characters > 0; --characters) i += isSurrogatePairAt(text, i) ? 2 : 1;
    return text.substr(0, i);
}

size_t characterCount(TextView text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) i += isSurrogatePairAt(text, i) ? 2 : 1;
    return n;
}

Text codePageLacksLine(size_t line, TextView character) {
    const std::string digits = std::to_string(line);
    // "egy", "öt", "ezer", "egymillió": spoken with a vowel first.
    const bool vowel = digits[0] == '5' || (digits[0] == '1' && digits.size() % 3 == 1);
    return Text(vowel ? u"Az " : u"A ") + number(static_cast<long long>(line)) + u". sor „" +
           Text(character) + u"” karakterét a Windows-1250 nem ismeri!";
}

void Utf8Validator::feed(std::string_view bytes) {
    // A failure is final; later chunks cannot make the stream valid again.
    if (!valid_) return;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // Subtitle text is mostly ASCII: between sequences, eight bytes without a
        // high bit can be passed over at once.
        if (need_ == 0) {
            // Skipped while a sequence is open, because an ASCII byte there is an error that must
            // reach the range check.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ULL) break;
                p += 8;
            }
            if (p == end) break;
        }
        const auto b = static_cast<unsigned char>(*p++);
        if (need_ > 0) {
            if (b < lo_ || b > hi_) {
                valid_ = false;
                return;
            }
            // A narrowed range applies only to the first continuation byte; those after it may be
            // anything from 0x80 to 0xBF.
            lo_ = 0x80;
            hi_ = 0xBF;
            --need_;
            continue;
        }
        if (b < 0x80) continue;
        multiByte_ = true;
        // C0 and C1 are left out, as they could only start overlong forms.
        if (b >= 0xC2 && b <= 0xDF) {
            need_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need_ = 2;
            // E0 followed by 80 to 9F would encode a value below 0x800, which fits two bytes.
            if (b == 0xE0) lo_ = 0xA0;
            if (b == 0xED) hi_ = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            need_ = 3;
            if (b == 0xF0) lo_ = 0x90;
            // F4 90 would already begin U+110000, past the last code point.
            if (b == 0xF4) hi_ = 0x8F;
        } else {
            valid_ = false;
            return;
        }
    }
}

}  // namespace melox
