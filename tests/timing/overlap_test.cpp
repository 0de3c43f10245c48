/*
 * Runs the overlap check, its window object and the half-second list over small hand-written
 * documents and compares what comes out: counters, entry texts, line values, undo steps and
 * notices. The walk cases go to checkOverlaps through one parameterised test, so a new rule is
 * usually a new table row there. The report cases go through OverlapCheck::run, which turns the
 * same counters into a sentence for the user and into button states. Entries land in the session's
 * readErrors, and a walk that takes place replaces what was there. Expected texts are compared
 * character by character, which is why small builders assemble them.
 */
#include "timing/overlap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "edit/edit_support.h"
#include "support/reversion.h"
#include "timing/limits.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;
using testing_support::Times;

// The tail shared by the reports that point to the list. ReportsAndEnables searches the whole
// report for the word Lista to decide whether focusLista is due, so this text takes part in that
// decision as well as in the comparison.
const Text kMore = u"További információt a \"Lista\" gomb alatt találsz!";

// Time code for s seconds plus ms milliseconds: at(10, 501) is the text for 10,501 ms. limitedMs
// applies the value limits, so a time past one day cannot be built here; the ValueLimits row
// therefore spells out 99:59:59,999 as a literal.
Text at(int s, int ms = 0) {
    return limitedMs(s * 1000LL + ms);
}

// Fields left out of a row keep their defaults: an omitted counter is an expected 0, and an
// omitted list means that readErrors must be empty after the run. undoSteps has to agree with
// after, since a row with changed values and undoSteps 0 would fail on modified and on the change
// count.
struct WalkCase {
    const char* name;
    std::vector<L> lines;
    OverlapOptions options;
    OverlapCounts counts;
    Times after;  // empty: every value as it was
    std::vector<Text> list;
    size_t undoSteps = 0;  // lines rewritten
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapWalkTest : public ::testing::TestWithParam<WalkCase> {};

// Counters, entries and values of one run; the rewritten lines are one undo
// step each and undoing them gives the document back.
TEST_P(OverlapWalkTest, CountsListsAndRepairs) {
    const WalkCase& c = GetParam();
    Editor e(u"Time", std::span(c.lines), 0);
    // A leftover entry: rows with an empty list pass only if the run clears it, and rows with
    // entries only if nothing is appended to it.
    e.s.readErrors = {u"left from before"};
    const Times before = e.times();
    // Has to be built before the run. undoRestores later receives just a step count and a flag, so
    // the state to compare with must come from here.
    ReversionCheck undo(e.s.doc);

    const OverlapCounts got = checkOverlaps(e.s, c.options);

    EXPECT_EQ(got.problems, c.counts.problems);
    EXPECT_EQ(got.earlyStarts, c.counts.earlyStarts);
    EXPECT_EQ(got.halfChanges, c.counts.halfChanges);
    EXPECT_EQ(got.stats.under0, c.counts.stats.under0);
    EXPECT_EQ(got.stats.shortLines, c.counts.stats.shortLines);
    EXPECT_EQ(got.stats.half, c.counts.stats.half);
    // Derived from the step count because modified covers a line rewritten by lengthening as well
    // as by repair. The kCheckHalf rows show a check without repair that still sets it.
    EXPECT_EQ(got.modified, c.undoSteps > 0);
    EXPECT_EQ(e.times(), c.after.empty() ? before : c.after);
    EXPECT_EQ(e.s.readErrors, c.list);
    EXPECT_EQ(e.s.doc.position(), size_t(1));
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_FALSE(e.s.doc.inBulk());
    if (c.undoSteps == 0) {
        EXPECT_EQ(e.s.doc.changeCount(), size_t(0));
    } else {
        EXPECT_EQ(e.s.doc.changeCount(), c.undoSteps);
        e.s.doc.first();  // the check leaves the first line current; undo moves it
        EXPECT_TRUE(undo.undoRestores({.steps = c.undoSteps, .positionRestored = false}));
    }
}

// stats is on by default in OverlapOptions, so these two turn it off. That keeps the duration
// counters at 0 and lets a row speak about overlaps alone.
const OverlapOptions kCheck{.stats = false};
const OverlapOptions kRepair{.repair = true, .stats = false};
// Lengthening depends on stats: the row StatisticsOffCountsNothing sets half without stats and
// expects its lines of 249 and 250 ms to stay as they are. Both half sets therefore switch stats
// on. Durations are counted after lengthening, so a 200 ms line stretched to 500 ms appears in
// halfChanges and not in shortLines.
const OverlapOptions kCheckHalf{.stats = true, .half = true};
const OverlapOptions kRepairHalf{.repair = true, .stats = true, .half = true};

// One value line of an entry, with its exact spacing, since lists are compared whole. Entries
// about lengthening put the line number on a row of its own and so do not use this.
Text row(int n, const Text& start, const Text& end) {
    return u"Sor száma: " + number(n) + u"      Érték: " + start + u"-->" + end;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapWalkTest,
    ::testing::Values(
        WalkCase{.name = "OneLineCountedNeverLengthened",
                 .lines = {{at(1), at(1, 200)}},
                 .options = kRepairHalf,
                 .counts = {.stats = {.shortLines = 1}}},
        WalkCase{.name = "EqualStartCheckOnly",
                 .lines = {{at(1), at(3)}, {at(3), at(4)}},
                 .options = kCheck,
                 .counts = {.problems = 1},
                 .list = {u"", row(1, at(1), at(3)), row(2, at(3), at(4)), u"Átfedés"}},
        WalkCase{.name = "EqualStartErrorsOnlyCountsWithoutEntry",
                 .lines = {{at(1), at(3)}, {at(3), at(4)}},
                 .options = {.errorsOnly = true, .stats = false},
                 .counts = {.problems = 1}},
        WalkCase{.name = "EqualStartRepaired",
                 .lines = {{at(1), at(3)}, {at(3), at(4)}},
                 .options = kRepair,
                 .counts = {.problems = 1},
                 .after = {{at(1), at(3)}, {at(3, 1), at(4)}},
                 .list = {u"", row(1, at(1), at(3)), row(2, at(3, 1), at(4)), u"Javítás"},
                 .undoSteps = 1},
        WalkCase{.name = "EarlyStartCheckOnlyListedEvenWithErrorsOnly",
                 .lines = {{at(1), at(3)}, {at(2, 500), at(4)}},
                 .options = {.errorsOnly = true, .stats = false},
                 .counts = {.earlyStarts = 1},
                 .list = {u"", row(1, at(1), at(3)), row(2, at(2, 500), at(4)),
                          u"A 2. sor kezdő értéke kisebb, mint az 1. sor befejező értéke!"}},
        WalkCase{.name = "EarlyStartRepaired",
                 .lines = {{at(1), at(3)}, {at(2, 500), at(4)}},
                 .options = kRepair,
                 .counts = {.problems = 1},
                 .after = {{at(1), at(3)}, {at(3, 1), at(4)}},
                 .list = {u"", row(1, at(1), at(3)), row(2, at(3, 1), at(4)), u"Javítás"},
                 .undoSteps = 1},
        WalkCase{.name = "EarlyAndInvertedLeftAlone",
                 .lines = {{at(1), at(3)}, {at(2, 500), at(2)}},
                 .options = kRepair},
        WalkCase{.name = "InvertedListedNotRepaired",
                 .lines = {{at(1), at(3)}, {at(5), at(4)}},
                 .options = kRepair,
                 .counts = {.problems = 1},
                 .list = {u"", row(2, at(5), at(4)),
                          u"A 2. sor kezdő értéke nagyobb, mint a befejező értéke!"}},
        WalkCase{.name = "InvertedInCheckOnly",
                 .lines = {{at(1), at(3)}, {at(5), at(4)}},
                 .options = kCheck,
                 .counts = {.problems = 1},
                 .list = {u"", row(2, at(5), at(4)),
                          u"A 2. sor kezdő értéke nagyobb, mint a befejező értéke!"}},
        // The previous line's texts in an entry are those after its own repair.
        WalkCase{.name = "ChainSeesRepairedPreviousLine",
                 .lines = {{at(1), at(3)}, {at(2), at(2, 500)}, {at(2, 400), at(5)}},
                 .options = kRepair,
                 .counts = {.problems = 2},
                 .after = {{at(1), at(3)}, {at(3, 1), at(2, 500)}, {at(2, 501), at(5)}},
                 .list = {u"", row(1, at(1), at(3)), row(2, at(3, 1), at(2, 500)), u"Javítás", u"",
                          row(2, at(3, 1), at(2, 500)), row(3, at(2, 501), at(5)), u"Javítás"},
                 .undoSteps = 2},
        WalkCase{.name = "HalfSecondMovesTheNextStart",
                 .lines = {{at(10), at(10, 200)}, {at(10, 400), at(12)}},
                 .options = kCheckHalf,
                 .counts = {.halfChanges = 1},
                 .after = {{at(10), at(10, 500)}, {at(10, 501), at(12)}},
                 .list = {u"", u"Sor száma: 1", u"Miről:  Érték: " + at(10) + u"-->" + at(10, 200),
                          u"Mire:   Érték: " + at(10) + u"-->" + at(10, 500), u"0,5 mp-re állítás"},
                 .undoSteps = 2},
        // A next start exactly at the new end is moved too.
        WalkCase{.name = "HalfSecondNextStartAtTheNewEnd",
                 .lines = {{at(10), at(10, 200)}, {at(10, 500), at(12)}},
                 .options = kCheckHalf,
                 .counts = {.halfChanges = 1},
                 .after = {{at(10), at(10, 500)}, {at(10, 501), at(12)}},
                 .list = {u"", u"Sor száma: 1", u"Miről:  Érték: " + at(10) + u"-->" + at(10, 200),
                          u"Mire:   Érték: " + at(10) + u"-->" + at(10, 500), u"0,5 mp-re állítás"},
                 .undoSteps = 2},
        // A line whose start the previous line moved and which is then
        // lengthened itself is still written once: one undo step.
        WalkCase{
            .name = "MovedAndLengthenedLineIsOneStep",
            .lines = {{at(10), at(10, 200)}, {at(10, 300), at(10, 900)}, {at(12), at(13)}},
            .options = kCheckHalf,
            .counts = {.halfChanges = 2},
            .after = {{at(10), at(10, 500)}, {at(10, 501), at(11, 1)}, {at(12), at(13)}},
            .list = {u"", u"Sor száma: 1", u"Miről:  Érték: " + at(10) + u"-->" + at(10, 200),
                     u"Mire:   Érték: " + at(10) + u"-->" + at(10, 500), u"0,5 mp-re állítás", u"",
                     u"Sor száma: 2", u"Miről:  Érték: " + at(10, 501) + u"-->" + at(10, 900),
                     u"Mire:   Érték: " + at(10, 501) + u"-->" + at(11, 1), u"0,5 mp-re állítás"},
            .undoSteps = 2},
        WalkCase{.name = "HalfSecondWithRoomOnlyTheEnd",
                 .lines = {{at(10), at(10, 200)}, {at(11), at(12)}},
                 .options = kCheckHalf,
                 .counts = {.halfChanges = 1},
                 .after = {{at(10), at(10, 500)}, {at(11), at(12)}},
                 .list = {u"", u"Sor száma: 1", u"Miről:  Érték: " + at(10) + u"-->" + at(10, 200),
                          u"Mire:   Érték: " + at(10) + u"-->" + at(10, 500), u"0,5 mp-re állítás"},
                 .undoSteps = 1},
        // 500 ms is neither lengthened nor counted; 249 is short, 250 half.
        WalkCase{.name = "StatisticsBounds",
                 .lines = {{at(1), at(1, 500)},
                           {at(2), at(2, 249)},
                           {at(3), at(3, 250)},
                           {at(4), at(4, 499)},
                           {at(5), at(5)},
                           {at(6), at(6, 1)},
                           {at(7), at(8)}},
                 .options = {.stats = true},
                 .counts = {.stats = {.under0 = 1, .shortLines = 2, .half = 2}}},
        WalkCase{.name = "StatisticsOffCountsNothing",
                 .lines = {{at(2), at(2, 249)}, {at(3), at(3, 250)}},
                 .options = {.stats = false, .half = true}},
        // Lengthening pushes the next start past that line's own end: it is
        // then an inverted line, counted below zero and never lengthened.
        WalkCase{
            .name = "MovedStartMakesAnInvertedLine",
            .lines = {{at(10), at(10, 200)}, {at(10, 300), at(10, 400)}, {at(10, 450), at(12)}},
            .options = kRepairHalf,
            .counts = {.problems = 1, .halfChanges = 1, .stats = {.under0 = 1}},
            .after = {{at(10), at(10, 500)}, {at(10, 501), at(10, 400)}, {at(10, 450), at(12)}},
            .list = {u"", u"Sor száma: 1", u"Miről:  Érték: " + at(10) + u"-->" + at(10, 200),
                     u"Mire:   Érték: " + at(10) + u"-->" + at(10, 500), u"0,5 mp-re állítás", u"",
                     row(2, at(10, 501), at(10, 400)),
                     u"A 2. sor kezdő értéke nagyobb, mint a befejező értéke!"},
            .undoSteps = 2},
        // Nothing is written past one day, however far the sums go.
        WalkCase{.name = "ValueLimits",
                 .lines = {{at(86399, 800), at(86399, 900)},
                           {at(86399, 950), at(86399, 990)},
                           {at(86399, 995), u"99:59:59,999"},
                           {at(86399, 996), u"99:59:59,999"}},
                 .options = kRepairHalf,
                 .counts = {.problems = 2, .halfChanges = 1, .stats = {.under0 = 1}},
                 .after = {{at(86399, 800), u"24:00:00,000"},
                           {u"24:00:00,000", at(86399, 990)},
                           {at(86399, 995), u"99:59:59,999"},
                           {u"24:00:00,000", u"99:59:59,999"}},
                 .list = {u"", u"Sor száma: 1",
                          u"Miről:  Érték: " + at(86399, 800) + u"-->" + at(86399, 900),
                          u"Mire:   Érték: " + at(86399, 800) + u"-->24:00:00,000",
                          u"0,5 mp-re állítás", u"", row(1, at(86399, 800), u"24:00:00,000"),
                          row(2, u"24:00:00,000", at(86399, 990)), u"Javítás", u"",
                          row(3, at(86399, 995), u"99:59:59,999"),
                          row(4, u"24:00:00,000", u"99:59:59,999"), u"Javítás"},
                 .undoSteps = 3}));

// A new line left untouched in the middle is dropped before the walk, as a
// move would drop it, and every line is still compared, the last included.
TEST(OverlapOpenLine, AnUntouchedNewLineIsSettledFirst) {
    // Both rounds contain the same overlap, a start of 5,500 against an end of 6,000, so one
    // problem is expected either way. What differs is whether the inserted line is filled in and
    // therefore kept.
    for (const bool written : {false, true}) {
        Editor e(u"Time", {{at(1), at(3)}, {at(5), at(6)}, {at(5, 500), at(7)}}, 2);
        e.s.doc.insert();
        if (written) {
            // 4,000 to 4,500 fits the gap between the neighbours' 3,000 and 5,000, so the written
            // line raises the line count without adding an overlap.
            e.s.doc.write(Field::Start, at(4));
            e.s.doc.write(Field::End, at(4, 500));
        }
        const OverlapCounts c = checkOverlaps(e.s, {.repair = true, .stats = false});
        EXPECT_FALSE(e.s.doc.isOpen());
        EXPECT_EQ(e.s.doc.lineCount(), written ? size_t(4) : size_t(3));
        EXPECT_EQ(c.problems, 1) << written;
        // Addressed through lineCount because the overlapping line is number 3 or 4, depending on
        // the round. A walk that stopped one line short would leave 5,500 here instead of 6,001.
        EXPECT_EQ(e.s.doc.lineAt(e.s.doc.lineCount()).start.view(), at(6, 1)) << written;
    }
    // The half-second list settles an open line in the same way. After the drop, the line that was
    // current before the insert is number 2 and current again.
    Editor e(u"Time", {{at(1), at(1, 500)}, {at(2), at(3)}}, 2);
    e.s.doc.insert();
    EXPECT_EQ(listHalfSecondLines(e.s), 1);
    EXPECT_EQ(e.s.doc.lineCount(), size_t(2));
    EXPECT_EQ(e.s.doc.position(), size_t(2));
}

// limitedMs takes whole milliseconds, limitedTime takes seconds in a double. Both have to write
// the same text, or a value would differ by a millisecond depending on which of them wrote it.
TEST(OverlapLimits, WholeMillisecondsAsTheSecondsConversionWritesThem) {
    // The edges: below zero, the last millisecond of the day, the day itself, one millisecond past
    // it, and 99:59:59,999 expressed in milliseconds.
    for (long long ms : {-5LL, 86'399'999LL, 86'400'000LL, 86'400'001LL, 359'999'999LL})
        EXPECT_EQ(limitedMs(ms), limitedTime(static_cast<double>(ms) / 1000.0)) << ms;
    // Single steps through the first five seconds, then steps of 997. As 997 and 1000 share no
    // factor, the millisecond part keeps changing: 5,000, 5,997, 6,994 and so on up to one day.
    // ASSERT stops at the first mismatch, so a systematic difference does not flood the output.
    for (long long ms = 0; ms <= 86'400'000; ms += (ms < 5000 ? 1 : 997))
        ASSERT_EQ(limitedMs(ms), limitedTime(static_cast<double>(ms) / 1000.0)) << ms;
}

// A frame-based document: frame numbers read as time codes would overlap
// here ("150" reads as the hour 15, before "200"), so a walk that read them
// would rewrite them.
TEST(OverlapFrameMode, NothingIsReadOrWritten) {
    Editor e(u"Frame", {{u"100", u"200"}, {u"150", u"300"}, {u"300", u"312"}});
    e.s.readErrors = {u"kept"};
    const Times before = e.times();
    OverlapCheck check;
    // Repair, statistics and lengthening are all on, so that a walk taking place by mistake would
    // leave a trace in the values, the list or the button state.
    check.options = {.repair = true, .stats = true, .half = true};
    const OverlapCheck::Run r = check.run(e.s);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(e.times(), before);
    // The old entry is still there, so the run turns back before it clears the list.
    EXPECT_EQ(e.s.readErrors, std::vector<Text>{u"kept"});
    EXPECT_TRUE(e.ui.notices.empty());
    EXPECT_EQ(e.s.doc.changeCount(), size_t(0));
    EXPECT_FALSE(e.s.doc.modified());
    EXPECT_FALSE(check.statEnabled);

    EXPECT_EQ(listHalfSecondLines(e.s), 0);
    EXPECT_EQ(e.times(), before);
    // Where run stays silent in a frame document, halfSecondList answers with the same notice that
    // a time document without matches gets.
    halfSecondList(e.s);
    EXPECT_EQ(e.ui.notices, std::vector<Text>{u"Nem találtam ilyen sort!"});
}

// The rows below fill these fields by position, so their order matters. lista is the expected
// state of listaEnabled after the run.
struct ReportCase {
    const char* name;
    std::vector<L> lines;
    OverlapOptions options;
    Text report;
    bool modified = false;
    bool lista = false;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlapReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(OverlapReportTest, ReportsAndEnables) {
    const ReportCase& c = GetParam();
    Editor e(u"Time", std::span(c.lines), 0);
    OverlapCheck check;
    check.options = c.options;
    // Called after the options are set, which it has to leave alone. It switches the enabled flags
    // off, so a flag found on later was set by the run.
    check.activate();
    // The callback pins the order inside run: the state of the Lista button is already final when
    // it is called, and the notice comes after it. Starting from false, the flag also fails the
    // test if the callback is never called.
    bool reportedLater = false;
    const OverlapCheck::Run r = check.run(
        e.s, [&] { reportedLater = e.ui.notices.empty() && check.listaEnabled == c.lista; });
    EXPECT_TRUE(r.ran);
    EXPECT_TRUE(reportedLater);
    EXPECT_EQ(e.ui.notices, std::vector<Text>{c.report});
    EXPECT_EQ(e.s.doc.modified(), c.modified);
    EXPECT_EQ(check.listaEnabled, c.lista);
    // The row OnlyHalfSecondChanges separates the two conditions: its list is enabled, but its
    // report does not mention Lista, so the focus must not go there.
    EXPECT_EQ(r.focusLista, c.lista && c.report.find(u"Lista") != Text::npos);
    EXPECT_EQ(check.statEnabled, c.options.stats);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapReportTest,
    ::testing::Values(
        ReportCase{"CheckOnly",
                   {{at(1), at(3)}, {at(3), at(4)}, {at(3, 500), at(5)}},
                   {.stats = false},
                   u"Ennyi átfedést/hibát találtam összesen: 1/1\n" + kMore,
                   false,
                   true},
        ReportCase{"Repaired",
                   {{at(1), at(3)}, {at(2), at(4)}},
                   {.repair = true},
                   u"Ennyi átfedést javítottam ki: 1\n" + kMore,
                   true,
                   true},
        ReportCase{
            "RepairedWithHalfSecondChanges",
            {{at(1), at(1, 100)}, {at(1, 50), at(4)}, {at(3), at(5)}},
            {.repair = true, .half = true},
            u"Ennyi átfedést javítottam ki: 1\nEbből ennyi 0,5mp-es változtatás: 1\n" + kMore,
            true,
            true},
        // Lengthening in check-only mode modifies the document all the same.
        ReportCase{"CheckOnlyWithHalfSecondChanges",
                   {{at(1), at(1, 100)}, {at(2), at(4)}, {at(3), at(5)}},
                   {.half = true},
                   u"Ennyi átfedést/hibát találtam összesen: 0/1\n" + kMore,
                   true,
                   true},
        ReportCase{"OnlyHalfSecondChanges",
                   {{at(1), at(1, 100)}, {at(2), at(4)}},
                   {.half = true},
                   u"Ennyi 0,5 mp alatti időt javítottam: 1",
                   true,
                   true},
        ReportCase{"NothingFound",
                   {{at(1), at(2)}, {at(3), at(4)}},
                   {.repair = true},
                   u"Nem találtam átfedést/hibát!",
                   false,
                   false},
        ReportCase{"EmptyDocument", {}, {}, u"Nem találtam átfedést/hibát!", false, false}));

TEST(OverlapWindowState, KeysBoxesAndStatistics) {
    OverlapCheck check;
    EXPECT_FALSE(check.options.repair);
    EXPECT_TRUE(check.options.stats);
    EXPECT_FALSE(check.options.half);

    struct KeyCase {
        OverlapCheck::Key key;
        bool repair;
        bool half;
    };
    // One object goes through the three keys in turn, so F1 after F2 has to clear both boxes
    // rather than find them clear.
    for (const KeyCase& k :
         {KeyCase{OverlapCheck::Key::F2, true, true}, KeyCase{OverlapCheck::Key::F1, false, false},
          KeyCase{OverlapCheck::Key::F3, true, false}}) {
        check.options.errorsOnly = true;
        check.key(k.key);
        EXPECT_EQ(check.options.repair, k.repair);
        EXPECT_EQ(check.options.half, k.half);
        EXPECT_TRUE(check.options.errorsOnly);  // the keys leave the other boxes
        EXPECT_TRUE(check.options.stats);
    }

    // The statistics survive until the next run, which starts them from 0.
    Editor e(u"Time", {{at(1), at(1, 100)}, {at(2), at(2, 300)}, {at(3), at(2)}, {at(5), at(9)}});
    // Assigning a whole options value also drops the repair and errorsOnly settings left by the
    // key loop, so this run neither repairs nor suppresses entries.
    check.options = {.stats = true};
    check.run(e.s);
    // 100 ms is short, 300 ms is half, and the line running from 3,000 back to 2,000 is below
    // zero. The last line, four seconds long, falls in no class.
    EXPECT_EQ(check.stats, (DurationStats{.under0 = 1, .shortLines = 1, .half = 1}));
    EXPECT_EQ(statisticsText(check.stats), u"0 mp alatt: 1\n0 - 0.249 mp: 1\n0.250 - 0.499 mp: 1");
    // Buttons and counters live separately: activation switches the buttons off without touching
    // the counters, while the later run with stats off zeroes the counters and leaves the
    // statistics button off.
    check.activate();
    EXPECT_FALSE(check.listaEnabled);
    EXPECT_FALSE(check.statEnabled);
    EXPECT_EQ(check.stats.half, 1);
    check.options.stats = false;
    check.run(e.s);
    EXPECT_EQ(check.stats, DurationStats{});
    EXPECT_FALSE(check.statEnabled);
    EXPECT_TRUE(check.listaEnabled);  // the inverted line
    // Ticking the box switches the Lista button off, and unticking it below does not bring the
    // button back.
    check.cbHibaClicked(true);
    EXPECT_FALSE(check.listaEnabled);
    EXPECT_TRUE(check.options.errorsOnly);
    check.cbHibaClicked(false);
    EXPECT_FALSE(check.listaEnabled);
}

TEST(HalfSecondList, ListsExactlyHalfSecondLinesAndKeepsTheCurrentLine) {
    // 499 and 501 ms lie on either side of the wanted length. The fourth line crosses a minute
    // boundary, from 59,750 to 60,250, so its length has to come from the full times and not from
    // their seconds parts.
    Editor e(
        u"Time",
        {{at(1), at(1, 500)}, {at(2), at(2, 499)}, {at(3), at(3, 501)}, {at(59, 750), at(60, 250)}},
        3);
    e.s.readErrors = {u"old"};
    EXPECT_EQ(listHalfSecondLines(e.s), 2);
    EXPECT_EQ(
        e.s.readErrors,
        (std::vector<Text>{u"", u"Sor száma: 1", at(1) + u"-->" + at(1, 500), u"0,5 mp-es sor", u"",
                           u"Sor száma: 4", at(59, 750) + u"-->" + at(60, 250), u"0,5 mp-es sor"}));
    EXPECT_EQ(e.s.doc.position(), size_t(3));
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_EQ(e.s.doc.changeCount(), size_t(0));

    // The single notice checked below belongs to this call; listHalfSecondLines above filled the
    // list without telling the user anything.
    const Outcome out = halfSecondList(e.s);
    EXPECT_EQ(out.focus, Focus::Grid);
    EXPECT_EQ(e.ui.notices, std::vector<Text>{u"Ennyit találtam: 2\nA \"Lista\" gomb alatt több "
                                              u"információt találsz!"});

    Editor none(u"Time", {{at(1), at(2)}});
    halfSecondList(none.s);
    EXPECT_EQ(none.ui.notices, std::vector<Text>{u"Nem találtam ilyen sort!"});
    EXPECT_TRUE(none.s.readErrors.empty());
}

// Keeps the values it is given in order, so that the first value, the growth and the final reset
// can be checked after the run.
class GaugeRecorder : public Progress {
  public:
    void progressShow() override { shown = true; }
    void progressSet(int v) override { values.push_back(v); }
    void progressHide() override { shown = false; }
    bool shown = false;
    std::vector<int> values;
};

// The gauge shows the line number over the N div 100 step from the second
// line on, held at 100 where the quotient goes past it.
TEST(OverlapProgress, GaugeSteps) {
    std::vector<L> lines;
    // One-second lines with one-second gaps: nothing overlaps and nothing is short, so the walk
    // has no entries to write and the gauge can be watched alone.
    for (int i = 0; i < 250; ++i) lines.push_back({at(i * 2), at(i * 2 + 1)});
    Editor e(u"Time", std::span(lines), 0);
    GaugeRecorder gauge;
    e.s.doc.setProgress(&gauge);
    checkOverlaps(e.s, {});
    const auto& v = gauge.values;
    ASSERT_GE(v.size(), size_t(3));
    EXPECT_EQ(v.front(), 0);  // shown at 0
    EXPECT_EQ(v[1], 1);       // line 2 over the step of 2
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), 100);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end() - 1));
    EXPECT_EQ(v.back(), 0);  // back to 0 and hidden
    EXPECT_FALSE(gauge.shown);
}

}  // namespace
}  // namespace melox
