#include "core/change_list.h"

#include <gtest/gtest.h>

namespace melox {
namespace {

using Lines = std::vector<Text>;

TEST(ChangeList, KeepsLinesInOrderWhateverWayTheyAreWritten) {
    ChangeList l;
    l.emplace_back();
    l.push_back(u"Melyik sorban volt: 7");
    l.push_back({u"Miből: ", u"", u"árvíz|tűrő"});
    l.push_back({});
    l.push_back(TextView(u"ő"));
    EXPECT_EQ(l, (Lines{u"", u"Melyik sorban volt: 7", u"Miből: árvíz|tűrő", u"", u"ő"}));
    EXPECT_EQ(l.back(), u"ő");
    EXPECT_EQ(std::distance(l.begin(), l.end()), 5);
}

// Replacing lines must never touch a neighbour's characters: shorter and
// longer replacements in the middle, and the last line replaced again and
// again (the "N" entries rewrite it after a pop).
TEST(ChangeList, ReplacingALineLeavesTheOthersAlone) {
    ChangeList l{u"egy", u"kettő", u"három"};
    l.set(0, u"X");
    l.set(1, u"sokkal hosszabb sor");
    EXPECT_EQ(l, (Lines{u"X", u"sokkal hosszabb sor", u"három"}));
    for (int i = 0; i < 1000; ++i) {
        l.pop_back();
        l.push_back(u"négy");
        l.setBack(u"Törölve: négy");
    }
    EXPECT_EQ(l, (Lines{u"X", u"sokkal hosszabb sor", u"Törölve: négy"}));
    l.setBack(u"");
    EXPECT_EQ(l.back(), u"");
}

TEST(ChangeList, ManyLinesAndALineLongerThanABlock) {
    ChangeList l;
    const Text huge(3'000'000, u'x');
    for (int i = 0; i < 200'000; ++i) {
        if (i == 100'000) l.push_back(huge);
        l.push_back({u"Sor száma: ", number(i)});
    }
    ASSERT_EQ(l.size(), 200'001u);
    EXPECT_EQ(l[0], u"Sor száma: 0");
    EXPECT_EQ(l[100'000], huge);
    EXPECT_EQ(l[100'001], u"Sor száma: 100000");
    EXPECT_EQ(l.back(), u"Sor száma: 199999");
}

TEST(ChangeList, CopiesAppendsAndClears) {
    ChangeList a{u"első", u""};
    ChangeList b = a;
    b.append(b);
    EXPECT_EQ(b, (Lines{u"első", u"", u"első", u""}));
    a.append(ChangeList(Lines{u"második"}));
    EXPECT_EQ(a.lines(), (Lines{u"első", u"", u"második"}));
    ChangeList moved = std::move(a);
    EXPECT_EQ(moved.size(), 3u);
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.push_back(u"új");
    EXPECT_EQ(moved, (Lines{u"új"}));
    EXPECT_FALSE(moved == b);
}

}  // namespace
}  // namespace melox
