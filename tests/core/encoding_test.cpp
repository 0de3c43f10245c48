#include "core/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melox {
namespace {

TEST(Encoding, EveryWindows1250ByteComesBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const Text text = decode(all, Encoding::Windows1250);
    ASSERT_EQ(text.size(), 256u);  // one character a byte
    std::string back;
    EXPECT_EQ(encodeCp1250(text, back), std::nullopt);
    EXPECT_EQ(back, all);
}

TEST(Encoding, Windows1250Letters) {
    EXPECT_EQ(cp1250ToUnicode(0xF5), u'ő');
    EXPECT_EQ(cp1250ToUnicode(0xFB), u'ű');
    EXPECT_EQ(cp1250ToUnicode(0xA0), u'\u00A0');
    EXPECT_EQ(cp1250ToUnicode(0x85), u'…');
    EXPECT_EQ(cp1250ToUnicode(0x84), u'„');
    EXPECT_EQ(cp1250ToUnicode(0x81), u'\u0081');  // undefined byte, kept reversible
    EXPECT_EQ(unicodeToCp1250(u'Ő'), 0xD5);
    EXPECT_EQ(unicodeToCp1250(u'€'), 0x80);
    EXPECT_EQ(unicodeToCp1250(u'♪'), std::nullopt);
}

TEST(Encoding, Cp1250ReportsTheFirstCharacterItCannotHold) {
    std::string out;
    EXPECT_EQ(encodeCp1250(u"ab♪c", out), 2u);
}

TEST(Encoding, Utf8RoundTripIncludingAstralCharacters) {
    const std::string bytes = "Árvíztűrő ♪ 😀";
    const Text t = fromUtf8(bytes);
    EXPECT_EQ(t.size(), 14u);  // the emoji is a surrogate pair
    EXPECT_EQ(toUtf8(t), bytes);
}

TEST(Encoding, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(fromUtf8("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(fromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");  // no encoded surrogates
}

// The conversions take runs of ASCII several units at a time; a run that
// ends next to a multi-byte sequence, a bad byte or a lone surrogate at any
// offset must come out as the plain one-unit-at-a-time rules give it.
namespace reference {

Text decode(std::string_view bytes) {
    Text out;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        int len = b < 0x80             ? 1
                  : (b & 0xE0) == 0xC0 ? 2
                  : (b & 0xF0) == 0xE0 ? 3
                  : (b & 0xF8) == 0xF0 ? 4
                                       : 0;
        char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
        const char32_t min = len == 2 ? 0x80 : len == 3 ? 0x800 : len == 4 ? 0x10000 : 0;
        bool ok = len > 0 && end - p >= len;
        for (int i = 1; ok && i < len; ++i) {
            ok = (p[i] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        ok = ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            ++p;
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
            p += len;
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
            p += len;
        }
    }
    return out;
}

std::string encode(TextView text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isSurrogatePairAt(text, i)) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        const int len = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (len == 1) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
        out.push_back(static_cast<char>(kLead[len] | (c >> (6 * (len - 1)))));
        for (int k = len - 2; k >= 0; --k)
            out.push_back(static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F)));
    }
    return out;
}

}  // namespace reference

TEST(Encoding, Utf8ConversionsAgreeWithTheRulesAtEveryOffset) {
    // Pieces that end an ASCII run: accented letters, a three- and a
    // four-byte character, bad and cut-off bytes, an encoded surrogate.
    const std::vector<std::string> pieces = {"Árvíztűrő",    "♪", "😀", "\xC3", "\xFF", "\xE2\x99",
                                             "\xED\xA0\x80", "|"};
    for (size_t lead = 0; lead <= 9; ++lead) {
        for (const std::string& piece : pieces) {
            const std::string bytes =
                std::string(lead, 'a') + piece + std::string(lead % 5, 'b') + piece + "tail";
            const Text decoded = fromUtf8(bytes);
            EXPECT_EQ(decoded, reference::decode(bytes)) << lead << ' ' << piece;
            EXPECT_EQ(toUtf8(decoded), reference::encode(decoded)) << lead << ' ' << piece;
        }
        // Units no decoding gives: lone surrogates at each offset of a run.
        for (char16_t lone : {u'\xD800', u'\xDFFF'}) {
            Text t(lead, u'x');
            t += lone;
            t += u"yz";
            t += Text(lead % 4, u'q');
            t += u"\xD83D\xDE00";  // a whole pair after it
            EXPECT_EQ(toUtf8(t), reference::encode(t)) << lead;
        }
    }
    // Appending keeps what the string held.
    std::string out = "kezdet ";
    encodeUtf8(u"ő", out);
    EXPECT_EQ(out, "kezdet ő");
    Text text = u"eleje ";
    decodeUtf8("ű", text);
    EXPECT_EQ(text, u"eleje ű");
}

struct CutCase {
    Text text;
    size_t limit;
    Text byUnits;       ///< cutUnits(text, limit)
    Text byCharacters;  ///< cutCharacters(text, limit)
    size_t characters;  ///< characterCount(text)
};

// A character beyond the Basic Multilingual Plane is two units and one
// character; neither kind of cut keeps half of it.
TEST(Encoding, CutsNeverKeepHalfASurrogatePair) {
    const Text s = u"\U0001F600";
    const Text lone = u"\xD83D";  // a high half with nothing after it
    const CutCase cases[] = {
        {u"abc", 2, u"ab", u"ab", 3},
        {u"abc", 5, u"abc", u"abc", 3},
        {u"", 3, u"", u"", 0},
        {u"ab" + s, 3, u"ab", u"ab" + s, 3},
        {u"ab" + s, 4, u"ab" + s, u"ab" + s, 3},
        {s + s + u"x", 1, u"", s, 3},
        {s + s + u"x", 2, s, s + s, 3},
        {s + s + u"x", 0, u"", u"", 3},
        {u"a" + lone + u"b", 2, u"a" + lone, u"a" + lone, 3},
        {lone + lone + s, 3, lone + lone, lone + lone + s, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.text) + " limit " + std::to_string(c.limit));
        EXPECT_EQ(cutUnits(c.text, c.limit), c.byUnits);
        EXPECT_EQ(cutCharacters(c.text, c.limit), c.byCharacters);
        EXPECT_EQ(characterCount(c.text), c.characters);
    }
}

TEST(Encoding, CodePageLineTakesTheArticleOfTheSpokenNumber) {
    EXPECT_EQ(codePageLacksLine(2, u"☺"), u"A 2. sor „☺” karakterét a Windows-1250 nem ismeri!");
    EXPECT_EQ(codePageLacksLine(1, u"\U0001F600"),
              u"Az 1. sor „\U0001F600” karakterét a Windows-1250 nem ismeri!");
    const std::pair<size_t, const char16_t*> articles[] = {
        {5, u"Az"},    {10, u"A"},    {12, u"A"},    {50, u"Az"},   {100, u"A"},
        {1000, u"Az"}, {1500, u"Az"}, {10000, u"A"}, {5000, u"Az"}, {1000000, u"Az"},
    };
    for (const auto& [n, article] : articles) {
        const Text line = codePageLacksLine(n, u"x");
        EXPECT_EQ(line.substr(0, line.find(u' ')), article) << n;
    }
}

TEST(Encoding, ValidatorAcrossChunks) {
    Utf8Validator v;
    v.feed("abc\xC5");
    EXPECT_FALSE(v.valid());  // a sequence is still open
    v.feed("\x91 ok");
    EXPECT_TRUE(v.valid());
    EXPECT_TRUE(v.sawMultiByte());

    Utf8Validator ascii;
    ascii.feed("plain text only");
    EXPECT_TRUE(ascii.valid());
    EXPECT_FALSE(ascii.sawMultiByte());

    for (const char* bad : {"\xC0\x80", "\xF5\x80\x80\x80", "\xE0\x80\x80", "\x80",
                            "\xF0\x8F\xBF\xBF", "caf\xE9 Windows-1250"}) {
        Utf8Validator b;
        b.feed(bad);
        EXPECT_FALSE(b.valid()) << bad;
    }
}

}  // namespace
}  // namespace melox
