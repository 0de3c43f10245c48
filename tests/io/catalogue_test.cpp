/*
 * Pins down the format table in two ways: passes over the whole list check numbering, layouts and
 * writers, and lookups by name or extension check single rows. The expected counts depend on each
 * other, so adding or removing a format means adjusting several of them together.
 */
#include "io/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/encoding.h"

namespace melox {
namespace {

TEST(Catalogue, FiftySixFormatsNumberedInListOrder) {
    const auto& c = catalogue();
    ASSERT_EQ(c.size(), 56u);
    for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(c.front().name, u"Adobe Encore DVD");
    EXPECT_EQ(c.back().name, u"ZeroG");
}

// The families account for the full list: 11 not written, 24 by line, 20 by block, and SubRip
// alone with the save driver make 56. Without the 11, 45 are written.
TEST(Catalogue, ElevenAreNotWrittenAndSubRipGoesToTheSaveDriver) {
    const std::vector<Text> notWritten = {u"AQtitle",
                                          u"I-Author Script",
                                          u"MacSUB",
                                          u"MicroDVD",
                                          u"MPlayer",
                                          u"MPSub",
                                          u"Phoenix Japanimation on Society",
                                          u"Softitler RTF",
                                          u"Stream SubText Player",
                                          u"SubSonic",
                                          u"TMPlayer"};
    int written = 0, line = 0, block = 0;
    for (const auto& e : catalogue()) {
        const bool listed =
            std::find(notWritten.begin(), notWritten.end(), e.name) != notWritten.end();
        EXPECT_EQ(e.written, !listed) << std::string(e.name.begin(), e.name.end());
        EXPECT_EQ(e.layout == LayoutFamily::NotWritten, listed);
        // A bool adds as 0 or 1, so these sums count rows.
        written += e.written;
        line += e.layout == LayoutFamily::Line;
        block += e.layout == LayoutFamily::Block;
    }
    EXPECT_EQ(written, 45);
    EXPECT_EQ(line, 24);
    EXPECT_EQ(block, 20);
    ASSERT_NE(findFormat(u"SubRip"), nullptr);
    EXPECT_EQ(findFormat(u"SubRip")->layout, LayoutFamily::SaveDriver);
}

TEST(Catalogue, EachRowCarriesItsWriter) {
    std::vector<Text> windows1250Only;
    for (const auto& e : catalogue()) {
        // SubRip is written but has no writer of its own, so 44 rows carry one and 12 have a null
        // pointer; check it before calling.
        const bool engineWrites = e.written && e.layout != LayoutFamily::SaveDriver;
        EXPECT_EQ(e.writer != nullptr, engineWrites) << toUtf8(e.name);
        if (e.windows1250Only) windows1250Only.push_back(e.name);
    }
    // Vector equality includes order, so the two names must appear as they do in the catalogue.
    EXPECT_EQ(windows1250Only, (std::vector<Text>{u"Captions DAT", u"CPC-600"}));
}

struct FilterCase {
    const char16_t* name;
    int number;
    const char16_t* filter;
};

// The filter repeats the pattern, once for display in brackets after the name and once after the
// bar for matching.
TEST(Catalogue, EntriesCarryNumberExtensionAndFilter) {
    const FilterCase cases[] = {
        {u"SubRip", 47, u"SubRip (*.srt)|*.srt"},
        {u"Captions Inc.", 7, u"Captions Inc. (*.txt)|*.txt"},
        {u"JACOSub 2.7+", 17, u"JACOSub 2.7+ (*.js)|*.js"},
        {u"Stream SubText Script", 45, u"Stream SubText Script (*.ssts)|*.ssts"},
        {u"Philips SVCD Designer 1.5-2.0", 28, u"Philips SVCD Designer 1.5-2.0 (*.sub)|*.sub"},
    };
    for (const auto& c : cases) {
        const CatalogueEntry* e = findFormat(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->number, c.number);
        EXPECT_EQ(e->filter, c.filter);
    }
}

// A name must match in case and spacing, while .SST finds the .sst rows. Several formats may share
// an extension and come back in list order; an unknown one gives an empty list, an unknown name a
// null pointer.
TEST(Catalogue, LookupIsExactByNameAndLowerCaseByExtension) {
    EXPECT_EQ(findFormat(u"subrip"), nullptr);
    EXPECT_EQ(findFormat(u"SubRip "), nullptr);
    const auto sst = formatsWithExtension(u".SST");
    ASSERT_EQ(sst.size(), 2u);
    EXPECT_EQ(sst[0]->name, u"Sonic Scenarist");
    EXPECT_EQ(sst[1]->name, u"Stream SubText Player");
    EXPECT_EQ(formatsWithExtension(u".sub").size(), 9u);
    EXPECT_TRUE(formatsWithExtension(u".xyz").empty());
}

}  // namespace
}  // namespace melox
