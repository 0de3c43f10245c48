/*
 * Exercises the two ways of moving start and end values by an amount: shiftDocument over the whole
 * document and DetailedShift over a range that begins at the current line. Each has a window form,
 * with the amount in an edit box, and a command form, shiftDocumentBy and shiftDetailed, which
 * takes a signed amount. A Desk supplies a session whose messages and gauge values are recorded,
 * buildDocument fills it, and a ReversionCheck made before the run confirms that undo restores the
 * lines. The amount is checked before a line is touched: the whole-document form answers with one
 * message, the detailed form with one from each failing check.
 */
#include "timing/shift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/recording_interaction.h"
#include "core/encoding.h"
#include "support/document_builder.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::buildDocument;
using testing_support::LineSpec;
using testing_support::ReversionCheck;
using testing_support::Times;

// ui has to stay declared before s: members are initialised in declaration order, and the session
// is constructed with the recorder.
struct Desk {
    RecordingInteraction ui;
    Session s{ui};
    explicit Desk(DocumentMode mode) { s.editor.applyMode(mode); }

    // First lines of the recorded messages in the order they were shown, so one comparison checks
    // number, order and wording together.
    [[nodiscard]] std::vector<std::string> lines1() const {
        std::vector<std::string> out;
        for (const auto& m : ui.messages) out.push_back(toUtf8(m.message.line1));
        return out;
    }
};

// Comparisons go through UTF-8 so that they can be made against narrow literals and a failure
// prints readable text.
std::string u8(TextView t) {
    return toUtf8(t);
}

/// Lines i = 1..n with start i*10 and end i*10 + 5 (frames).
std::vector<LineSpec> frameLines(int n) {
    std::vector<LineSpec> out;
    for (int i = 1; i <= n; ++i) out.push_back({number(i * 10), number(i * 10 + 5), number(i)});
    return out;
}

// First lines of messages. kBigger is expected for an empty or zero end line, and when a downward
// range does not end below the current line; kSmaller when an upward range would end below it.
// Upwards to the current line itself is allowed and moves that one line.
constexpr const char* kZeroNote = "0-val nem lenne értelme módosítani!";
constexpr const char* kBigger = "Kérem nagyobb számot üssön be a darabhoz!";
constexpr const char* kSmaller = "Kérem kisebb számot üssön be a darabhoz!";

// --- the whole-document shift ---------------------------------------------------

struct LimitCase {
    // Describes a document of one line: the amount, the two values before the run and the two
    // after it.
    const char* name;
    DocumentMode mode;
    const char16_t* amount;  // with its sign
    const char16_t* start;
    const char16_t* end;
    const char16_t* newStart;
    const char16_t* newEnd;
};

TEST(WholeDocumentShift, WritesEveryValueUnderTheLimits) {
    const DocumentMode F = DocumentMode::Frame;
    const DocumentMode T = DocumentMode::Time;
    // Frame results are held between 0 and 999999, times between zero and one day. Start and end
    // are limited separately: with -15, 10 becomes 0 while 20 becomes 5, so a clamped line can
    // change its length. An empty value stays empty in frames but counts as zero in time. Two rows
    // together pin the conversion to milliseconds: in doubles 0,300 - 0,100 falls just below 0,2
    // and must still give 200, while 2,021 - 1,972 must give 48. A change of rounding has to
    // satisfy both.
    const LimitCase cases[] = {
        {"only the negative result is clamped", F, u"-15", u"10", u"20", u"0", u"5"},
        {"both stay positive", F, u"-15", u"50", u"60", u"35", u"45"},
        {"a million or more is 999999", F, u"+5", u"999990", u"999996", u"999995", u"999999"},
        {"a huge amount", F, u"+1000000", u"0", u"5", u"999999", u"999999"},
        {"zero stays zero going down", F, u"-3", u"0", u"2", u"0", u"0"},
        {"an empty frame value stays empty", F, u"+2", u"", u"7", u"", u"9"},
        {"below zero", T, u"-00:00:05,000", u"00:00:02,000", u"00:00:07,500", u"00:00:00,000",
         u"00:00:02,500"},
        {"past a day", T, u"+00:00:02,000", u"23:59:58,000", u"23:59:59,000", u"24:00:00,000",
         u"24:00:00,000"},
        {"an empty time counts as zero", T, u"+00:00:01,500", u"", u"", u"00:00:01,500",
         u"00:00:01,500"},
        {"a float sum keeps its milliseconds", T, u"+00:00:00,100", u"00:00:00,200",
         u"00:00:01,200", u"00:00:00,300", u"00:00:01,300"},
        {"a float difference keeps its milliseconds", T, u"-00:00:00,100", u"00:00:00,300",
         u"00:00:01,300", u"00:00:00,200", u"00:00:01,200"},
        // 2,021 - 1,972 is 0,04899999999999993 in real seconds: cut, not rounded.
        {"a small difference keeps its float error", T, u"-00:00:01,972", u"00:00:02,021",
         u"00:00:03,021", u"00:00:00,048", u"00:00:01,049"},
        {"carries over the hour", T, u"+01:00:00,001", u"00:59:59,999", u"22:59:59,999",
         u"02:00:00,000", u"24:00:00,000"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(c.mode);
        buildDocument(d.s.doc, {{c.start, c.end, u"a"}});
        // Built after the document is filled, so that the baseline is the finished document and
        // the filling does not count as something to undo.
        ReversionCheck undo(d.s.doc);

        const Outcome out = shiftDocumentBy(d.s, c.amount);

        EXPECT_TRUE(out.done);
        EXPECT_EQ(u8(d.s.doc.lineAt(1).start.view()), u8(c.newStart));
        EXPECT_EQ(u8(d.s.doc.lineAt(1).end.view()), u8(c.newEnd));
        EXPECT_TRUE(d.ui.messages.empty());
        // Start and end of a line are taken back together in one step, even when both were
        // rewritten.
        EXPECT_TRUE(undo.undoRestores({.steps = 1}));
    }
}

// A line the amount cannot move leaves no undo step, and the run still
// counts as a change of the document.
TEST(WholeDocumentShift, LineThatStaysLeavesNoUndoStep) {
    // Two ways of not moving: 999999 + 7 is held at 999999, and empty frame values stay empty.
    for (const LineSpec& line : {LineSpec{u"999999", u"999999"}, LineSpec{u"", u""}}) {
        Desk d(DocumentMode::Frame);
        buildDocument(d.s.doc, {line});
        EXPECT_TRUE(shiftDocumentBy(d.s, u"+7").done);
        EXPECT_EQ(u8(d.s.doc.lineAt(1).start.view()), u8(line.start));
        // changeCount and modified part ways here, so neither can be derived from the other: no
        // step is recorded, yet the document is marked as modified.
        EXPECT_EQ(d.s.doc.changeCount(), 0u);
        EXPECT_TRUE(d.s.doc.modified());
    }
}

TEST(WholeDocumentShift, WalksEveryLineKeepsTheCurrentLineAndResetsTheAmount) {
    struct ModeCase {
        DocumentMode mode;
        const char16_t* amount;
        const char16_t* zero;
    };
    // zero is the text the amount box must hold afterwards. It depends on the mode, so a reset to
    // one fixed text would fail in one of the two rounds.
    for (const ModeCase& c : {ModeCase{DocumentMode::Frame, u"10", u"0"},
                              ModeCase{DocumentMode::Time, u"00:00:10,000", u"00:00:00,000"}}) {
        Desk d(c.mode);
        const bool frames = c.mode == DocumentMode::Frame;
        std::vector<LineSpec> lines;
        for (int i = 1; i <= 5; ++i)
            lines.push_back({frames ? number(i) : secondsToTimeCode(i),
                             frames ? number(i + 1) : secondsToTimeCode(i + 1), number(i)});
        buildDocument(d.s.doc, lines, {.current = 3});
        ReversionCheck undo(d.s.doc);
        // The window form reads the amount from this box and takes the sign as a separate
        // argument, unlike shiftDocumentBy, where the sign is part of the amount.
        d.s.editor.emodositas = c.amount;

        const Outcome out = shiftDocument(d.s, u"+");

        EXPECT_EQ(out.focus, Focus::Grid);
        for (size_t i = 1; i <= 5; ++i) {
            const int k = static_cast<int>(i);
            EXPECT_EQ(u8(d.s.doc.lineAt(i).start.view()),
                      u8(frames ? number(k + 10) : secondsToTimeCode(k + 10)));
            EXPECT_EQ(u8(d.s.doc.lineAt(i).end.view()),
                      u8(frames ? number(k + 11) : secondsToTimeCode(k + 11)));
        }
        EXPECT_EQ(d.s.doc.position(), 3u);
        EXPECT_FALSE(d.s.doc.quiet());
        EXPECT_TRUE(d.s.doc.modified());
        EXPECT_EQ(u8(d.s.editor.emodositas), u8(c.zero));
        EXPECT_FALSE(d.ui.progressVisible);
        // Undo makes the line it takes back current; the walk began at line 1.
        EXPECT_TRUE(undo.undoRestores({.steps = 5, .positionRestored = false}));
    }
}

struct RefusalCase {
    const char* name;
    // The mode decides which form of amount is accepted, which is why the same zero appears below
    // in both spellings for both modes.
    DocumentMode mode;
    const char16_t* amount;
    const char* title;
    const char* line1;
    const char* line2;
};

// A refused amount changes nothing and stays in the box for correcting.
TEST(WholeDocumentShift, RefusesZeroAndInvalidAmounts) {
    const DocumentMode F = DocumentMode::Frame;
    const DocumentMode T = DocumentMode::Time;
    // A zero in either spelling gets the note about zero in both modes and no complaint about its
    // form. DetailedShift differs here: for a zero in the other mode's spelling it shows the
    // format error as well.
    const RefusalCase cases[] = {
        {"frame zero", F, u"0", "Felhívás", kZeroNote, ""},
        {"time zero", T, u"00:00:00,000", "Felhívás", kZeroNote, ""},
        {"time zero in a frame document", F, u"00:00:00,000", "Felhívás", kZeroNote, ""},
        {"frame zero in a time document", T, u"0", "Felhívás", kZeroNote, ""},
        {"nothing typed", F, u"", "Hiba!", "Hiba az értékben! Nem ütött be semmit!",
         "Üss be egy számot!"},
        {"leading zero", F, u"015", "Hiba!", "Hiba az értékben!", "0-val nem kezdődhet az érték!"},
        {"letter after digits", F, u"1a", "Hiba!", "Hiba az értékben!", "Üss be egy számot!"},
        {"sign inside the amount", F, u"-5", "Hiba!", "Hiba az értékben!", "Üss be egy számot!"},
        {"hexadecimal", F, u"$10", "Hiba!", "Hiba az értékben!", "Üss be egy számot!"},
        {"short time code", T, u"1:00:00,000", "Hiba!", "Hiba az /egyik/ intervallumban!",
         "Helyes megadás pl: 01:10:34,567"},
        {"hour 24", T, u"24:00:00,000", "Hiba!", "Túl nagy időt ütött be!",
         "Az óra kisebb legyen mint 24!"},
        {"minute 60", T, u"00:60:00,000", "Hiba!", "Túl nagy időt ütött be!",
         "A perc időintervalluma: 0-59!"},
        {"second 60", T, u"00:00:60,000", "Hiba!", "Túl nagy időt ütött be!",
         "A másodperc időintervalluma: 0-59!"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(c.mode);
        // One line holds frame numbers and the other time codes, so the same document serves the
        // rows of both modes. Refusal comes before the walk, so the mixture does not matter.
        buildDocument(d.s.doc, {{u"10", u"20"}, {u"00:00:01,000", u"00:00:02,000"}},
                      {.current = 1});
        const auto before = testing_support::capture(d.s.doc);
        d.s.editor.emodositas = c.amount;

        const Outcome out = shiftDocument(d.s, u"+");

        EXPECT_FALSE(out.done);
        // ASSERT, because the next line indexes the first message. The size also shows that the
        // checks stop at the first failure.
        ASSERT_EQ(d.ui.messages.size(), 1u);
        const Message& m = d.ui.messages[0].message;
        EXPECT_EQ(u8(m.title), c.title);
        EXPECT_EQ(u8(m.line1), c.line1);
        EXPECT_EQ(u8(m.line2), c.line2);
        // The kind follows from the title: a zero is a notice of kind info, the other refusals are
        // errors.
        EXPECT_EQ(u8(m.kind), std::string(c.title) == "Felhívás" ? "info" : "hiba");
        EXPECT_EQ(testing_support::capture(d.s.doc), before);
        EXPECT_FALSE(d.s.doc.modified());
        EXPECT_EQ(u8(d.s.editor.emodositas), u8(c.amount));
        // No gauge value at all, not even a 0: the refusal has to come before the gauge is
        // started.
        EXPECT_TRUE(d.ui.progressValues.empty());
    }
}

// The gauge moves in steps of lines ÷ 100 and never shows more than 100.
TEST(WholeDocumentShift, GaugeStaysWithinItsRangeAndReachesTheEnd) {
    // With 50 lines the quotient lines ÷ 100 is 0, and the gauge has to stay at 0 instead of
    // dividing by it. 100 lines give a step of 1 and end at 100; 250 and 399 give steps of 2 and
    // 3, whose last values of 125 and 133 have to be held at 100.
    for (int lines : {50, 100, 250, 399}) {
        SCOPED_TRACE(lines);
        Desk d(DocumentMode::Frame);
        buildDocument(d.s.doc, frameLines(lines));
        d.s.editor.emodositas = u"1";
        shiftDocument(d.s, u"+");
        const std::vector<int>& v = d.ui.progressValues;
        ASSERT_GE(v.size(), 2u);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x >= 0 && x <= 100; }));
        EXPECT_EQ(*std::max_element(v.begin(), v.end()), lines < 100 ? 0 : 100);
        // The walk ends by setting the gauge back to 0, so the highest value has to be looked for
        // in the whole record and not at its end.
        EXPECT_EQ(v.back(), 0);
        EXPECT_FALSE(d.ui.progressVisible);
    }
}

// --- the detailed shift --------------------------------------------------------

struct RangeCase {
    const char* name;
    size_t current;
    ShiftDirection direction;
    // A null pointer leaves the range at its default, all lines in the chosen direction, and the
    // test then does not call chooseUpTo.
    const char16_t* upTo;  // nullptr: "Az összeset"
    bool start;
    bool end;
    const char16_t* sign;
    // Both ends are included, so the number of changed lines, and of undo steps, is to - from + 1.
    size_t from, to;  // the lines that change
};

// Twenty frame lines, amount 3; every line outside from..to stays, every
// line inside moves the checked values.
TEST(DetailedShift, MovesTheChosenValuesOfTheChosenLines) {
    using enum ShiftDirection;
    const RangeCase cases[] = {
        {"upwards to the current line", 10, Up, u"10", true, true, u"+", 10, 10},
        {"upwards to the first line", 10, Up, nullptr, true, true, u"+", 1, 10},
        {"upwards to line 4", 10, Up, u"4", true, true, u"+", 4, 10},
        {"upwards to line 1 by number", 10, Up, u"1", true, true, u"-", 1, 10},
        {"downwards to the last line, end only", 10, Down, nullptr, false, true, u"+", 10, 20},
        {"downwards to line 12, start only", 10, Down, u"12", true, false, u"-", 10, 12},
        {"downwards past the last line", 10, Down, u"500", true, true, u"+", 10, 20},
        {"upwards from line 1", 1, Up, nullptr, true, true, u"+", 1, 1},
        {"downwards from the last line", 20, Down, nullptr, true, true, u"+", 20, 20},
        {"any other sign subtracts", 5, Down, u"6", true, true, u"x", 5, 6},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(DocumentMode::Frame);
        buildDocument(d.s.doc, frameLines(20), {.current = c.current});
        ReversionCheck undo(d.s.doc);
        DetailedShift w;
        // activate comes first because it sets direction and range back to their defaults. For the
        // same reason chooseDirection precedes chooseUpTo and edit2: choosing a direction returns
        // the range to all lines and empties edit2.
        w.activate(d.s);
        w.cbPMR = c.sign;
        w.emodositas2 = u"3";
        w.chooseDirection(c.direction);
        if (c.upTo) {
            w.chooseUpTo();
            w.edit2 = c.upTo;
        }
        w.cbKezdo = c.start;
        w.cbBefejezo = c.end;

        const Outcome out = w.run(d.s);

        EXPECT_TRUE(out.done);
        // The window form leaves the focus where it is; shiftDetailed, the command form, sends it
        // to the grid, as the next test checks.
        EXPECT_EQ(out.focus, Focus::Keep);
        EXPECT_TRUE(d.ui.messages.empty());
        // Mirrors the rule for signs: "+" adds, and any other text, such as the "x" of the last
        // row, subtracts.
        const int delta = std::u16string_view(c.sign) == u"+" ? 3 : -3;
        for (size_t i = 1; i <= 20; ++i) {
            const bool in = i >= c.from && i <= c.to;
            const int k = static_cast<int>(i) * 10;
            EXPECT_EQ(u8(d.s.doc.lineAt(i).start.view()), u8(number(in && c.start ? k + delta : k)))
                << "line " << i;
            EXPECT_EQ(u8(d.s.doc.lineAt(i).end.view()),
                      u8(number(in && c.end ? k + 5 + delta : k + 5)))
                << "line " << i;
        }
        EXPECT_EQ(d.s.doc.position(), c.current);
        EXPECT_TRUE(d.s.doc.modified());
        EXPECT_FALSE(d.s.doc.quiet());
        EXPECT_TRUE(undo.undoRestores({.steps = c.to - c.from + 1}));
    }
}

TEST(DetailedShift, TimeValuesMoveUnderTheLimitsAndTheGridGetsTheFocus) {
    Desk d(DocumentMode::Time);
    // The third start is empty to show that the detailed shift, too, reads an empty time as zero
    // and writes it out. The fourth line lies below the current one and must stay as it is.
    buildDocument(d.s.doc,
                  {{u"00:00:01,000", u"00:00:01,500"},
                   {u"00:00:02,000", u"00:00:02,500"},
                   {u"", u"00:00:03,500"},
                   {u"00:00:04,000", u"00:00:04,500"}},
                  {.current = 3});
    ReversionCheck undo(d.s.doc);

    const Outcome out = shiftDetailed(
        d.s, {.amount = u"-00:00:02,000", .direction = ShiftDirection::Up, .upTo = std::nullopt});

    EXPECT_TRUE(out.done);
    EXPECT_EQ(out.focus, Focus::Grid);
    const Times expected = {{u"00:00:00,000", u"00:00:00,000"},
                            {u"00:00:00,000", u"00:00:00,500"},
                            {u"00:00:00,000", u"00:00:01,500"},
                            {u"00:00:04,000", u"00:00:04,500"}};
    EXPECT_EQ(testing_support::times(d.s.doc), expected);
    EXPECT_EQ(d.s.doc.position(), 3u);
    EXPECT_TRUE(undo.undoRestores({.steps = 3}));
}

struct CheckCase {
    const char* name;
    DocumentMode mode;
    const char16_t* amount;
    ShiftDirection direction;
    const char16_t* upTo;  // nullptr: "Az összeset"
    // The expected messages in order. A row with several of them shows that one failing check does
    // not hide the next.
    std::vector<std::string> lines1;
};

// Every check runs, each failing one shows its message, and nothing changes;
// the current line is 10 of 20.
TEST(DetailedShift, EveryFailingCheckReportsAndNothingChanges) {
    using enum ShiftDirection;
    const DocumentMode F = DocumentMode::Frame;
    const DocumentMode T = DocumentMode::Time;
    const CheckCase cases[] = {
        {"downwards to the current line", F, u"5", Down, u"10", {kBigger}},
        {"downwards to a line above", F, u"5", Down, u"3", {kBigger}},
        {"upwards to a line below", F, u"5", Up, u"11", {kSmaller}},
        {"no end line typed", F, u"5", Up, u"", {kBigger}},
        {"end line 0 upwards", F, u"5", Up, u"0", {kBigger}},
        {"end line 0 downwards", F, u"5", Down, u"0", {kBigger}},
        {"end line 00", F, u"5", Up, u"00", {kBigger}},
        {"zero amount", F, u"0", Down, nullptr, {kZeroNote}},
        {"time zero in a frame document",
         F,
         u"00:00:00,000",
         Down,
         nullptr,
         {"Hiba az értékben!", kZeroNote}},
        {"frame zero in a time document with a bad end line",
         T,
         u"0",
         Down,
         u"2",
         {"Hiba az /egyik/ intervallumban!", kZeroNote, kBigger}},
        {"letter in a frame amount", F, u"5x", Down, nullptr, {"Hiba az értékben!"}},
        {"sign in a frame amount", F, u"+5", Down, nullptr, {"Hiba az értékben!"}},
        {"empty frame amount",
         F,
         u"",
         Up,
         u"12",
         {"Hiba az értékben! Nem ütött be semmit!", kSmaller}},
        {"seconds out of range", T, u"00:00:61,000", Up, nullptr, {"Túl nagy időt ütött be!"}},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(c.mode);
        // Frame lines serve the time rows as well, since a refused run does not get as far as
        // moving a value.
        buildDocument(d.s.doc, frameLines(20), {.current = 10});
        const auto before = testing_support::capture(d.s.doc);
        DetailedShift w;
        w.activate(d.s);
        w.emodositas2 = c.amount;
        w.chooseDirection(c.direction);
        if (c.upTo) {
            w.chooseUpTo();
            w.edit2 = c.upTo;
        }

        const Outcome out = w.run(d.s);

        EXPECT_FALSE(out.done);
        // Compares the whole vector, so an extra, missing or reordered message fails the row.
        EXPECT_EQ(d.lines1(), c.lines1);
        EXPECT_EQ(testing_support::capture(d.s.doc), before);
        EXPECT_FALSE(d.s.doc.modified());
        EXPECT_TRUE(d.ui.progressValues.empty());
    }
}

// The unnamed namespace keeps this class apart from others of the same name in the test program.
// It is handed to run as the window's own gauge, separate from the one that Desk records.
class GaugeRecorder : public Progress {
  public:
    void progressShow() override { shown = true; }
    void progressSet(int v) override { values.push_back(v); }
    void progressHide() override { shown = false; }
    bool shown = false;
    std::vector<int> values;
};

struct GaugeCase {
    const char* name;
    int lines;
    size_t current;
    ShiftDirection direction;
    const char16_t* upTo;
    // The highest value expected: 100 once at least 100 lines are walked, and 0 below that,
    // because the step is then 0.
    int highest;
};

// The gauge counts the lines actually walked: upwards over most of a long
// document it neither stays at 0 nor runs past 100.
TEST(DetailedShift, GaugeCountsTheLinesWalked) {
    using enum ShiftDirection;
    const GaugeCase cases[] = {
        {"upwards, far from the end", 400, 300, Up, nullptr, 100},
        {"upwards, near the end", 200, 150, Up, nullptr, 100},
        {"downwards to the last line", 250, 10, Down, nullptr, 100},
        {"downwards past the last line", 250, 10, Down, u"9999", 100},
        {"upwards to a line", 300, 250, Up, u"101", 100},
        {"fewer than 100 lines walked", 300, 250, Down, nullptr, 0},
    };
    for (const GaugeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desk d(DocumentMode::Frame);
        buildDocument(d.s.doc, frameLines(c.lines), {.current = c.current});
        DetailedShift w;
        w.activate(d.s);
        w.emodositas2 = u"1";
        w.chooseDirection(c.direction);
        if (c.upTo) {
            w.chooseUpTo();
            w.edit2 = c.upTo;
        }
        GaugeRecorder gauge;

        ASSERT_TRUE(w.run(d.s, &gauge).done);

        const std::vector<int>& v = gauge.values;
        // ASSERT guards the access to the last but one element below.
        ASSERT_GE(v.size(), 2u);
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](int x) { return x >= 0 && x <= 100; }));
        EXPECT_EQ(*std::max_element(v.begin(), v.end()), c.highest);
        EXPECT_EQ(v[v.size() - 2], c.highest);  // the last line walked, before the reset
        EXPECT_EQ(v.back(), 0);
        EXPECT_FALSE(gauge.shown);
        // The editor's gauge is left alone, and the document gets it back.
        EXPECT_TRUE(d.ui.progressValues.empty());
        EXPECT_EQ(d.s.doc.progress(), &d.ui);
    }
}

TEST(DetailedShift, ActivationAndOptionRules) {
    Desk d(DocumentMode::Time);
    buildDocument(d.s.doc, {{u"00:00:01,000", u"00:00:02,000", u"első|sor"}, {u"a", u"b", u"c"}},
                  {.current = 1});
    DetailedShift w;
    // Settings changed before activation, each away from the value expected or possible after a
    // reset, so that the checks below can tell which ones activate resets and which ones it keeps.
    w.cbPMR = u"-";
    w.cbKezdo = false;
    w.chooseDirection(ShiftDirection::Up);
    w.chooseUpTo();
    w.edit2 = u"7";

    w.activate(d.s);
    EXPECT_EQ(w.direction, ShiftDirection::Down);
    EXPECT_EQ(w.range, ShiftRange::All);
    EXPECT_EQ(u8(w.edit2), "");
    EXPECT_FALSE(w.edit2Enabled);
    // The boxes edit3 to edit6 are filled from the session: the mode's name, then start, end and
    // text of the current line.
    EXPECT_EQ(u8(w.edit3), "Time");
    EXPECT_EQ(u8(w.edit4), "00:00:01,000");
    EXPECT_EQ(u8(w.edit5), "00:00:02,000");
    EXPECT_EQ(u8(w.edit6), "első|sor");
    EXPECT_EQ(u8(w.cbPMR), "-");  // kept, as the check boxes are
    EXPECT_FALSE(w.cbKezdo);
    EXPECT_TRUE(w.cbBefejezo);

    w.chooseUpTo();
    EXPECT_TRUE(w.edit2Enabled);
    w.edit2 = u"2";
    w.chooseDirection(ShiftDirection::Up);  // a direction resets the range
    EXPECT_EQ(w.range, ShiftRange::All);
    EXPECT_EQ(u8(w.edit2), "");
    EXPECT_FALSE(w.edit2Enabled);
    w.chooseUpTo();
    w.edit2 = u"2";
    w.chooseAll();
    EXPECT_EQ(u8(w.edit2), "");
    EXPECT_FALSE(w.edit2Enabled);

    struct Boxes {
        bool kezdo, befejezo, enabled;
    };
    // The button needs at least one of the two boxes. The row with neither comes last on purpose
    // of the check that follows the loop, which relies on both boxes still being clear.
    for (const Boxes& b : {Boxes{true, true, true}, Boxes{true, false, true},
                           Boxes{false, true, true}, Boxes{false, false, false}}) {
        w.cbKezdo = b.kezdo;
        w.cbBefejezo = b.befejezo;
        EXPECT_EQ(w.modositasEnabled(), b.enabled);
    }
    // With neither box checked the button is off and a run does nothing.
    w.emodositas2 = u"00:00:01,000";
    EXPECT_FALSE(w.run(d.s).done);
    EXPECT_EQ(d.s.doc.changeCount(), 0u);
}

TEST(DetailedShift, OpeningFixesATimeAmountAndCopiesIt) {
    struct OpenCase {
        DocumentMode mode;
        const char16_t* amount;
        const char16_t* copied;
    };
    // Opening checks the shape of a time amount and not its ranges: 00:00:01 lacks the
    // milliseconds and becomes zero, while 99:99:99,999 has the right shape and passes. Its ranges
    // are left to the check at run time. A frame amount is copied as it is, even when empty.
    for (const OpenCase& c :
         {OpenCase{DocumentMode::Time, u"00:00:01", u"00:00:00,000"},
          OpenCase{DocumentMode::Time, u"", u"00:00:00,000"},
          OpenCase{DocumentMode::Time, u"99:99:99,999", u"99:99:99,999"},
          OpenCase{DocumentMode::Frame, u"15", u"15"}, OpenCase{DocumentMode::Frame, u"", u""}}) {
        Desk d(c.mode);
        d.s.editor.emodositas = c.amount;
        DetailedShift w;
        w.open(d.s);
        EXPECT_EQ(u8(w.emodositas2), u8(c.copied)) << u8(c.amount);
        // The correction is written back to the editor's own box too, so both boxes show the same
        // amount after opening.
        EXPECT_EQ(u8(d.s.editor.emodositas), u8(c.copied)) << u8(c.amount);
    }
}

// What the command line runs: the sign comes off the amount.
TEST(ShiftCommands, SignedAmountsFromTheCommandLine) {
    Desk d(DocumentMode::Frame);
    buildDocument(d.s.doc, frameLines(4), {.current = 2});
    EXPECT_TRUE(shiftDocumentBy(d.s, u"-5").done);
    EXPECT_TRUE(shiftDocumentBy(d.s, u"2").done);
    EXPECT_TRUE(
        shiftDetailed(
            d.s,
            {.amount = u"+100", .direction = ShiftDirection::Down, .upTo = u"3", .start = false})
            .done);
    const Times expected = {{u"7", u"12"}, {u"17", u"122"}, {u"27", u"132"}, {u"37", u"42"}};
    EXPECT_EQ(testing_support::times(d.s.doc), expected);
    EXPECT_TRUE(d.ui.messages.empty());
}

}  // namespace
}  // namespace melox
