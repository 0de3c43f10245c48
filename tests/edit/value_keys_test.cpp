#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "edit/line_edit.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;

enum class Box { Kezdes, Befejezes, Emodositas };

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

struct DownCase {
    Box box;
    const char16_t* mode;
    Key key;
    Modifiers mods;
    int caret;
    bool swallow;
    bool bertek;
};

class ValueKeyDownTest : public ::testing::TestWithParam<DownCase> {};

TEST_P(ValueKeyDownTest, ShiftArrowsAndSeparatorDeletesAreIgnored) {
    const DownCase& c = GetParam();
    Editor e(c.mode);
    Outcome out;
    switch (c.box) {
        case Box::Kezdes:
            out = kezdesKeyDown(e.s, c.key, c.mods, c.caret);
            break;
        case Box::Befejezes:
            out = befejezesKeyDown(e.s, c.key, c.mods, c.caret);
            break;
        case Box::Emodositas:
            out = emodositasKeyDown(e.s, c.key, c.mods, c.caret);
            break;
    }
    EXPECT_EQ(out.swallowKey, c.swallow);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueKeyDownTest,
    ::testing::Values(DownCase{Box::Kezdes, u"Time", Key::Left, kShift, 4, true, false},
                      DownCase{Box::Kezdes, u"Frame", Key::Down, kCtrlShift, 0, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Left, kNone, 4, false, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 2, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 8, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 3, false, true},
                      DownCase{Box::Kezdes, u"Frame", Key::Delete, kNone, 2, false, true},
                      DownCase{Box::Kezdes, u"Time", Key::Backspace, kNone, 3, false, false},
                      DownCase{Box::Befejezes, u"Time", Key::Delete, kNone, 5, true, false},
                      DownCase{Box::Befejezes, u"Time", Key::Delete, kNone, 0, false, true},
                      DownCase{Box::Befejezes, u"Frame", Key::Backspace, kNone, 1, false, true},
                      DownCase{Box::Befejezes, u"Time", Key::Right, kShift, 1, true, false},
                      DownCase{Box::Emodositas, u"Frame", Key::Delete, kNone, 5, true, false},
                      DownCase{Box::Emodositas, u"Time", Key::Delete, kNone, 6, false, false},
                      DownCase{Box::Emodositas, u"Time", Key::Up, kShift, 6, true, false}));

struct PressCase {
    const char* name;
    Box box;
    const char16_t* mode;
    const char16_t* text;  // the box before the key
    int caret;
    char16_t ch;
    bool swallow;
    const char16_t* textAfter;
    bool bertek;
};

class ValueKeyPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(ValueKeyPressTest, FilterOfTheDocumentMode) {
    const PressCase& c = GetParam();
    const bool time = c.mode == Text(u"Time");
    Editor e(c.mode, {time ? L{u"00:00:01,000", u"00:00:02,000"} : L{u"25", u"40"}}, 1);
    Text* box = nullptr;
    Outcome out;
    switch (c.box) {
        case Box::Kezdes:
            e.p.kezdes = c.text;
            out = kezdesKeyPress(e.s, e.p, c.ch, c.caret);
            box = &e.p.kezdes;
            break;
        case Box::Befejezes:
            e.p.befejezes = c.text;
            out = befejezesKeyPress(e.s, e.p, c.ch, c.caret);
            box = &e.p.befejezes;
            break;
        case Box::Emodositas:
            e.s.editor.emodositas = c.text;
            out = emodositasKeyPress(e.s, c.ch, c.caret);
            box = &e.s.editor.emodositas;
            break;
    }
    EXPECT_EQ(out.swallowKey, c.swallow);
    EXPECT_EQ(*box, c.textAfter);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
    EXPECT_FALSE(out.runShift);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueKeyPressTest,
    ::testing::Values(
        PressCase{"TimeDigit", Box::Kezdes, u"Time", u"00:00:0", 7, u'5', false, u"00:00:0", true},
        PressCase{"TimeColon", Box::Kezdes, u"Time", u"00", 2, u':', false, u"00", true},
        PressCase{"TimeLetterPutsTheStoredStartBack", Box::Kezdes, u"Time", u"00:0", 4, u'a', true,
                  u"00:00:01,000", false},
        PressCase{"TimeBackspaceAfterSeparator", Box::Kezdes, u"Time", u"00:", 3, kBackspace, true,
                  u"00:00:01,000", false},
        PressCase{"TimeBackspaceElsewhere", Box::Kezdes, u"Time", u"00:1", 4, kBackspace, false,
                  u"00:1", true},
        PressCase{"FrameColonRefused", Box::Kezdes, u"Frame", u"2", 1, u':', true, u"25", false},
        PressCase{"FrameDigit", Box::Kezdes, u"Frame", u"2", 1, u'7', false, u"2", true},
        PressCase{"EndLetterDroppedOnly", Box::Befejezes, u"Time", u"00:0", 4, u'x', true, u"00:0",
                  false},
        PressCase{"EndDigitEnablesStoring", Box::Befejezes, u"Frame", u"4", 1, u'5', false, u"4",
                  true},
        PressCase{"AmountTimeBackspaceAfterSeparator", Box::Emodositas, u"Time", u"00:00:", 6,
                  kBackspace, true, u"00:00:", false},
        PressCase{"AmountFrameComma", Box::Emodositas, u"Frame", u"1", 1, u',', true, u"1", false},
        PressCase{"AmountTimeComma", Box::Emodositas, u"Time", u"00:00:01", 8, u',', false,
                  u"00:00:01", false}),
    [](const auto& test) { return std::string(test.param.name); });

struct EnterCase {
    const char* name;
    const char16_t* start;
    const char16_t* end;
    const char16_t* startAfter;
    const char16_t* endAfter;
    bool bertek;
};

class KezdesEnterTest : public ::testing::TestWithParam<EnterCase> {};

TEST_P(KezdesEnterTest, CompletesTheStartAndPushesTheEndBehindIt) {
    const EnterCase& c = GetParam();
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000"}}, 1);
    e.p.kezdes = c.start;
    e.p.befejezes = c.end;
    const Outcome out = kezdesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_TRUE(out.swallowKey);
    EXPECT_EQ(out.focus, Focus::Befejezes);
    EXPECT_EQ(e.p.kezdes, c.startAfter);
    EXPECT_EQ(e.p.befejezes, c.endAfter);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KezdesEnterTest,
    ::testing::Values(EnterCase{"ElevenLaterThanEnd", u"00:00:05,00", u"00:00:03,000",
                                u"00:00:05,000", u"00:00:05,000", true},
                      EnterCase{"EarlierThanEnd", u"00:00:01,000", u"00:00:03,000", u"00:00:01,000",
                                u"00:00:03,000", false},
                      EnterCase{"Equal", u"00:00:03,000", u"00:00:03,000", u"00:00:03,000",
                                u"00:00:03,000", false},
                      EnterCase{"ShortIsLeftAlone", u"00:00:05", u"00:00:03,000", u"00:00:05",
                                u"00:00:03,000", false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(BefejezesEnter, GoesToTheButtonOnlyWhenThereIsSomethingToStore) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000"}}, 1);
    e.p.befejezes = u"00:00:09,00";
    Outcome out = befejezesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_EQ(out.focus, Focus::Szoveg);
    EXPECT_EQ(e.p.befejezes, u"00:00:09,00");

    e.s.editor.bertekEnabled = true;
    out = befejezesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_EQ(out.focus, Focus::Bertek);
    EXPECT_EQ(e.p.befejezes, u"00:00:09,000");
    EXPECT_TRUE(out.swallowKey);
}

TEST(EmodositasEnter, AsksForTheShiftAndTheGrid) {
    Editor e(u"Frame");
    const Outcome out = emodositasKeyPress(e.s, u'\r', 0);
    EXPECT_TRUE(out.runShift && out.swallowKey);
    EXPECT_EQ(out.focus, Focus::Grid);
}

// --- "Értékek beállítása" -------------------------------------------------------

struct StoreCase {
    const char* name;
    const char16_t* mode;
    const char16_t* start;
    const char16_t* end;
    const char16_t* message;  // nothing: stored
    const char16_t* duration;
};

class StoreStartEndTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreStartEndTest, StoresOnlyCheckedValues) {
    const StoreCase& c = GetParam();
    const bool time = c.mode == Text(u"Time");
    Editor e(c.mode, {time ? L{u"00:00:01,000", u"00:00:02,000", u"x"} : L{u"25", u"40", u"x"}}, 1);
    const auto before = e.times();
    e.s.editor.bertekEnabled = true;
    e.p.kezdes = c.start;
    e.p.befejezes = c.end;
    testing_support::ReversionCheck undo(e.s.doc);

    const Outcome out = storeStartEnd(e.s, e.p);

    EXPECT_EQ(out.focus, Focus::Grid);
    EXPECT_EQ(e.p.kulonbseg, c.duration);
    EXPECT_FALSE(e.s.doc.quiet());
    if (!c.message) {
        EXPECT_TRUE(e.ui.messages.empty());
        EXPECT_EQ(e.times(), (testing_support::Times{{c.start, c.end}}));
        EXPECT_TRUE(e.s.editor.modified);
        EXPECT_FALSE(e.s.editor.bertekEnabled);
        EXPECT_EQ(e.texts(), std::vector<Text>{u"x"});
        EXPECT_TRUE(undo.undoRestores({.steps = 1}));
    } else {
        ASSERT_EQ(e.ui.messages.size(), 1u);
        EXPECT_EQ(e.ui.messages[0].message.line1, c.message);
        EXPECT_EQ(e.times(), before);
        EXPECT_FALSE(e.s.editor.modified);
        EXPECT_TRUE(e.s.editor.bertekEnabled);
        EXPECT_TRUE(undo.unchanged());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreStartEndTest,
    ::testing::Values(
        StoreCase{"TimeValid", u"Time", u"00:00:03,000", u"00:00:04,250", nullptr, u"00:00:01,250"},
        StoreCase{"TimeBadStartHour", u"Time", u"24:00:00,000", u"00:00:04,250",
                  u"Túl nagy időt ütött be!", u"00:00:01,000"},
        StoreCase{"TimeMalformedEnd", u"Time", u"00:00:03,000", u"00:00:04",
                  u"Hiba az /egyik/ intervallumban!", u"00:00:01,000"},
        StoreCase{"FrameValid", u"Frame", u"30", u"45", nullptr, u"15"},
        StoreCase{"FrameLeadingZero", u"Frame", u"030", u"45", u"Hiba az első értékben!", u"15"},
        StoreCase{"FrameEmptyEnd", u"Frame", u"30", u"",
                  u"Hiba a második értékben! Nem ütött be semmit!", u""},
        StoreCase{"FramePastedLetters", u"Frame", u"3a", u"45", u"Hiba az értékben!", u""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace melox
