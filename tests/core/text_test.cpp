#include "core/text.h"

#include <gtest/gtest.h>

namespace melox {
namespace {

struct CharAtCase {
    const char16_t* text;
    long pos;
    char16_t expected;
};

// Positions count from 1; one place before the first and after the last
// character, and anywhere on an empty text, hold the empty character.
TEST(Text, CharAtGivesTheEmptyCharacterOutsideTheText) {
    const CharAtCase cases[] = {
        {u"abc", 1, u'a'}, {u"abc", 2, u'b'}, {u"abc", 3, u'c'},     {u"abc", 0, 0},
        {u"abc", 4, 0},    {u"abc", -1, 0},   {u"abc", 1L << 40, 0}, {u"", 1, 0},
        {u"", 0, 0},       {u"|x|", 3, u'|'}, {u"őű", 2, u'ű'},      {u"a\U0001F600", 2, u'\xD83D'},
    };
    for (const CharAtCase& c : cases)
        EXPECT_EQ(charAt(c.text, c.pos), c.expected)
            << "text of " << TextView(c.text).size() << " at " << c.pos;
}

}  // namespace
}  // namespace melox
