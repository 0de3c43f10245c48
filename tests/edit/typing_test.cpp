/*
 * Runs the editing text box, the line-jump box and drag and drop against small documents built
 * afresh for each test. Box text goes into the current line through storeTypedText, which turns
 * line breaks into "|", and showCurrentLine brings it back the other way. A key-down either marks
 * the document modified at once or leaves pendingEdit for the following key press to act on.
 * Dragging keeps its progress in a DragState passed from call to call, and the drop functions read
 * the text and the pointed line from it. Where undo is checked, the ReversionCheck is created
 * before the command so that it knows the earlier state.
 */
#include <gtest/gtest.h>

#include "edit/edit_support.h"
#include "edit/line_edit.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;
using testing_support::ReversionCheck;

// One box content and what the line must hold after storing it. The flags are judged with a letter
// limit of 10, which the test sets itself.
struct StoreCase {
    const char16_t* box;
    bool removeBreaks;  // "Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése"
    const char16_t* stored;
    // Set by a row longer than the limit: "0123456789x" has 11 letters.
    bool overLimit;
    // Set from three rows on: "a|b|c" has it, while "|abc", with an empty first row, counts as two
    // rows and does not.
    bool manyRows;
};

class StoreTypedTextTest : public ::testing::TestWithParam<StoreCase> {};

// Starts from a line holding "old", so even the empty box is a real change and each case must add
// exactly one undo step.
TEST_P(StoreTypedTextTest, BoxRowsBecomeTheLineTextWithItsFlags) {
    const StoreCase& c = GetParam();
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"old"}}, 1);
    e.s.doc.setLetterLimit(10);
    e.s.doc.setRemoveLeadingBreaks(c.removeBreaks);
    ReversionCheck undo(e.s.doc);

    const Outcome out = storeTypedText(e.s, e.p, c.box);

    EXPECT_TRUE(out.done);
    EXPECT_EQ(e.s.doc.read(Field::Words), c.stored);
    EXPECT_EQ(e.s.doc.lineAt(1).overLimit, c.overLimit);
    EXPECT_EQ(e.s.doc.lineAt(1).manyRows, c.manyRows);
    // The document has a single line, so each counter can only be 1 or 0 and has to agree with
    // that line's flag.
    EXPECT_EQ(e.s.doc.overLimitCount(), c.overLimit ? 1 : 0);
    EXPECT_EQ(e.s.doc.manyRowsCount(), c.manyRows ? 1 : 0);
    EXPECT_EQ(e.s.doc.changeCount(), 1u);
    // Storing must leave neither the quiet state nor an open change behind once it returns.
    EXPECT_FALSE(e.s.doc.quiet());
    EXPECT_FALSE(e.s.doc.isOpen());
    EXPECT_TRUE(e.s.doc.modified());  // the stored text is not what the file holds
    // Undo puts the old text and its flags back, and the counters with them.
    EXPECT_TRUE(undo.undoRestores({.steps = 1}));
}

// With removal on, at most two leading breaks go: three breaks before "abc" leave "|abc", one
// leaves "abc". With removal off all three stay and the text has four rows. A "\r\n" pair becomes
// one "|", not two.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTypedTextTest,
    ::testing::Values(StoreCase{u"abc\r\ndef", false, u"abc|def", false, false},
                      StoreCase{u"a\nb\nc", false, u"a|b|c", false, true},
                      StoreCase{u"0123456789x\nb", false, u"0123456789x|b", true, false},
                      StoreCase{u"\n\n\nabc", true, u"|abc", false, false},
                      StoreCase{u"\n\n\nabc", false, u"|||abc", false, true},
                      StoreCase{u"\nabc", true, u"abc", false, false},
                      StoreCase{u"", false, u"", false, false}));

// The two stores take the text from "a" to "ab" to "abc", one step each. The first undo returns to
// "ab", and storing that same text must be refused; otherwise the second undo would merely take
// back the repeated store and never reach "a".
TEST(StoreTypedText, AReleaseThatChangesNothingAddsNoUndoStep) {
    Editor e(u"Time", {{u"", u"", u"a"}}, 1);
    storeTypedText(e.s, e.p, u"ab");
    storeTypedText(e.s, e.p, u"abc");
    EXPECT_EQ(e.s.doc.changeCount(), 2u);

    // Ctrl+U while typing: the undo shows the older text, then the release of
    // U stores the box again. The next undo must still reach further back.
    e.s.doc.undoLast();
    // Refills the box from the line, so that the store below gets "ab", the text the undo has just
    // put back.
    showCurrentLine(e.s, e.p);
    EXPECT_FALSE(storeTypedText(e.s, e.p, e.p.szoveg).done);
    e.s.doc.undoLast();
    EXPECT_EQ(e.s.doc.read(Field::Words), u"a");
}

// With no line to write to, the store reports not done, creates no line and still leaves the quiet
// state off.
TEST(StoreTypedText, NoLineNoStore) {
    Editor e(u"Time");
    ReversionCheck undo(e.s.doc);
    EXPECT_FALSE(storeTypedText(e.s, e.p, u"x").done);
    EXPECT_TRUE(undo.unchanged());
    EXPECT_EQ(e.s.doc.lineCount(), 0u);
    EXPECT_FALSE(e.s.doc.quiet());
}

// One key press with its modifiers and expected effect. In the table, modified and pending are
// never both true: a key marks the document at once, leaves it to the key press, or does neither.
struct KeyDownCase {
    const char* name;
    Modifiers mods;
    Key key;
    bool selection;
    bool modified;  // right away
    bool pending;   // the key press will mark it
    bool copy;
};

class SzovegKeyDownTest : public ::testing::TestWithParam<KeyDownCase> {};

// Letter shows the two-stage path: key-down leaves modified false and sets pendingEdit, then
// szovegKeyPress marks the document. Delete is marked on key-down already, and Arrow must stay
// unmarked after both calls.
TEST_P(SzovegKeyDownTest, MarksModifiedNowOrAtTheKeyPress) {
    const KeyDownCase& c = GetParam();
    Editor e(u"Time", {{u"", u"", u"a"}, {u"", u"", u"b"}}, 1);
    // Starting from true makes the cases that expect false meaningful; with the flag already clear
    // they would pass even if key-down never reset it.
    e.p.pendingEdit = true;  // left over from an earlier key: cleared first

    const Outcome out = szovegKeyDown(e.s, e.p, c.key, c.mods, c.selection);

    EXPECT_EQ(e.s.doc.modified(), c.modified);
    EXPECT_EQ(e.p.pendingEdit, c.pending);
    EXPECT_EQ(out.copySelection, c.copy);
    EXPECT_EQ(out.focus, Focus::Keep);
    EXPECT_EQ(e.s.doc.position(), 1u);
    // Called in every case, including those with nothing pending, where it must not mark the
    // document.
    szovegKeyPress(e.s, e.p);
    EXPECT_EQ(e.s.doc.modified(), c.modified || c.pending);
}

constexpr Modifiers kNone{};
constexpr Modifiers kCtrl{.ctrl = true};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};
constexpr Modifiers kAlt{.alt = true};

// Ctrl+X and Ctrl+C have an effect only with a selection, and only the copy sets copySelection.
// Ctrl outranks Shift: CtrlShiftV waits for the key press like CtrlV, whereas ShiftLetter marks
// the document at once. Shift pressed alone marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SzovegKeyDownTest,
    ::testing::Values(
        KeyDownCase{"Letter", kNone, Key::Other, false, false, true, false},
        KeyDownCase{"Arrow", kNone, Key::Left, false, false, false, false},
        KeyDownCase{"Home", kNone, Key::Home, false, false, false, false},
        KeyDownCase{"LeftWindows", kNone, Key::LeftWindows, false, false, false, false},
        KeyDownCase{"Delete", kNone, Key::Delete, false, true, false, false},
        KeyDownCase{"Space", kNone, Key::Space, false, true, false, false},
        KeyDownCase{"Backspace", kNone, Key::Backspace, false, false, true, false},
        KeyDownCase{"CtrlV", kCtrl, Key::V, false, false, true, false},
        KeyDownCase{"CtrlXSelection", kCtrl, Key::X, true, false, true, false},
        KeyDownCase{"CtrlXNoSelection", kCtrl, Key::X, false, false, false, false},
        KeyDownCase{"CtrlCSelection", kCtrl, Key::C, true, false, false, true},
        KeyDownCase{"CtrlInsertNoSelection", kCtrl, Key::Insert, false, false, false, false},
        KeyDownCase{"CtrlOtherLetter", kCtrl, Key::Other, false, false, false, false},
        KeyDownCase{"ShiftLetter", kShift, Key::Other, false, true, false, false},
        KeyDownCase{"ShiftEnd", kShift, Key::End, false, true, false, false},
        KeyDownCase{"ShiftItself", kShift, Key::Shift, false, false, false, false},
        KeyDownCase{"ShiftArrow", kShift, Key::Up, false, false, false, false},
        KeyDownCase{"CtrlShiftV", kCtrlShift, Key::V, false, false, true, false},
        KeyDownCase{"AltDelete", kAlt, Key::Delete, false, true, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SzovegKeyDown, CtrlUpAndDownMoveTheLineAndGiveTheGridTheFocus) {
    Editor e(u"Time", {{u"", u"", u"a"}, {u"", u"", u"b"}, {u"", u"", u"c"}}, 2);
    EXPECT_EQ(szovegKeyDown(e.s, e.p, Key::Down, kCtrl, false).focus, Focus::Grid);
    EXPECT_EQ(e.s.doc.position(), 3u);
    szovegKeyDown(e.s, e.p, Key::Up, kCtrl, false);
    szovegKeyDown(e.s, e.p, Key::Up, kCtrl, false);
    EXPECT_EQ(e.s.doc.position(), 1u);
    EXPECT_FALSE(e.s.doc.modified());
}

// The stored "a|b|" ends in a break, which would show as an empty third row; the box gets "a\nb"
// instead. The duration is 3,500 less 1,000, that is 2,500.
TEST(ShowCurrentLine, RowsWithoutAnEmptyLastRowAndTheDuration) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:03,500", u"a|b|"}}, 1);
    // A caret away from the start, so that the 0 expected below proves it was reset.
    e.p.szovegCaret = 4;
    showCurrentLine(e.s, e.p);
    EXPECT_EQ(e.p.kezdes, u"00:00:01,000");
    EXPECT_EQ(e.p.befejezes, u"00:00:03,500");
    EXPECT_EQ(e.p.kulonbseg, u"00:00:02,500");
    EXPECT_EQ(e.p.szoveg, u"a\nb");
    EXPECT_EQ(e.p.szovegCaret, 0);
    EXPECT_FALSE(e.s.doc.quiet());
}

// --- jump ------------------------------------------------------------------------

struct JumpCase {
    const char16_t* text;
    size_t lines;
    size_t expected;  // 0: nothing happens
};

class JumpTest : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpTest, SelectsTheLineClampedToTheDocument) {
    const JumpCase& c = GetParam();
    Editor e(u"Frame");
    for (size_t i = 0; i < c.lines; ++i) {
        e.s.doc.append();
        e.s.doc.storeText(u"x");
    }
    if (c.lines) e.s.doc.setPosition(7);
    const size_t before = e.s.doc.position();
    e.p.eugras = c.text;
    const Outcome out = jumpToLine(e.s, e.p);
    EXPECT_EQ(out.done, c.expected != 0);
    EXPECT_EQ(out.focus, c.expected ? Focus::Grid : Focus::Keep);
    EXPECT_EQ(e.s.doc.position(), c.expected ? c.expected : before);
    EXPECT_FALSE(e.s.doc.inBulk());
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpTest,
                         ::testing::Values(JumpCase{u"5", 20, 5}, JumpCase{u"999", 20, 20},
                                           JumpCase{u"99999999", 20, 20}, JumpCase{u"0", 20, 1},
                                           JumpCase{u"20", 20, 20}, JumpCase{u"", 20, 0},
                                           JumpCase{u"1x", 20, 0}, JumpCase{u"3", 0, 0}));

// The filter sees one character at a time. Backspace has to pass or typed digits could not be
// deleted; the minus sign, the space and Enter are among those held back.
TEST(JumpBox, OnlyDigitsAndBackspace) {
    for (char16_t ch : Text(u"0123456789\b")) EXPECT_TRUE(jumpBoxKeyPasses(ch)) << char(ch);
    for (char16_t ch : Text(u"-+ a:,\r")) EXPECT_FALSE(jumpBoxKeyPasses(ch)) << char(ch);
}

// --- drag -----------------------------------------------------------------------

TEST(Drag, OnlyAnArmedLeftDragFromTheSecondColumnOpensTheDropMenu) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000", u"a"}}, 1);
    e.s.doc.storeText2(u"masik", {.openFirst = true});
    DragState d;

    // Not armed yet: the first mouse-up of the grid arms it.
    EXPECT_EQ(dragMouseMove(e.s, d, 1, u"Szoveg2", true, true), GridPointer::Unchanged);
    EXPECT_FALSE(dragMouseUp(d));

    // The same move as before the arming now picks up the line's second text and sets the marker
    // that the later mouse-up checks.
    EXPECT_EQ(dragMouseMove(e.s, d, 1, u"Szoveg2", true, true), GridPointer::MultiDrag);
    EXPECT_EQ(d.text, u"masik");
    EXPECT_EQ(d.marker, u"Sz2");
    EXPECT_EQ(dragMouseMove(e.s, d, 1, u"Szoveg", true, true), GridPointer::Unchanged);
    EXPECT_TRUE(dragMouseUp(d));
    EXPECT_EQ(d.marker, u"");
    EXPECT_FALSE(dragMouseUp(d));  // the marker is spent

    // Started in another column: no drop menu.
    EXPECT_EQ(dragMouseMove(e.s, d, 1, u"Kezdes", true, true), GridPointer::Normal);
    dragMouseMove(e.s, d, 1, u"Szoveg", true, true);
    // Passing over Szoveg is not enough: the drag began in Kezdes, so no marker was set.
    EXPECT_FALSE(dragMouseUp(d));

    // The multi-drag pointer goes when the left button is no longer held.
    dragMouseMove(e.s, d, 1, u"Szoveg2", true, true);
    EXPECT_EQ(dragMouseMove(e.s, d, 1, u"Szoveg2", false, false), GridPointer::Normal);
}

// A drop described by its side and pointed line, with the texts and times of the whole document
// afterwards. A pointerLine of 0 means the pointer was outside the rows, and nothing may change.
struct DropCase {
    const char* name;
    bool after;
    size_t pointerLine;
    std::vector<Text> texts;
    testing_support::Times times;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, NewLineTakesThePointedLinesStartAndTheDraggedText) {
    const DropCase& c = GetParam();
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"a"}, {u"00:00:05,000", u"00:00:06,000", u"b"}},
             1);
    // Filled in by hand instead of through mouse moves, as the drop functions need only the text
    // and the pointed line here.
    DragState d;
    d.text = u"uj";
    d.pointerLine = c.pointerLine;
    ReversionCheck undo(e.s.doc);
    const Outcome out = c.after ? dropAfter(e.s, e.p, d) : dropBefore(e.s, e.p, d);
    EXPECT_EQ(e.texts(), c.texts);
    EXPECT_EQ(e.times(), c.times);
    // The document begins with two lines, so three means that the drop inserted one.
    EXPECT_EQ(out.done, e.s.doc.lineCount() == 3);
    EXPECT_EQ(e.s.doc.modified(), out.done);
    // The drop first makes the pointed line current; undo ends below the new line.
    if (out.done)
        EXPECT_TRUE(undo.undoRestores({.steps = 1, .positionRestored = false}));
    else
        EXPECT_TRUE(undo.unchanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, DropTest,
                         ::testing::Values(DropCase{"BeforeSecond",
                                                    false,
                                                    2,
                                                    {u"a", u"uj", u"b"},
                                                    {{u"00:00:01,000", u"00:00:02,000"},
                                                     {u"00:00:05,000", u"00:00:05,000"},
                                                     {u"00:00:05,000", u"00:00:06,000"}}},
                                           DropCase{"AfterFirst",
                                                    true,
                                                    1,
                                                    {u"a", u"uj", u"b"},
                                                    {{u"00:00:01,000", u"00:00:02,000"},
                                                     {u"00:00:01,000", u"00:00:01,000"},
                                                     {u"00:00:05,000", u"00:00:06,000"}}},
                                           DropCase{"AfterLast",
                                                    true,
                                                    2,
                                                    {u"a", u"b", u"uj"},
                                                    {{u"00:00:01,000", u"00:00:02,000"},
                                                     {u"00:00:05,000", u"00:00:06,000"},
                                                     {u"00:00:05,000", u"00:00:05,000"}}},
                                           DropCase{"OutsideTheRows",
                                                    false,
                                                    0,
                                                    {u"a", u"b"},
                                                    {{u"00:00:01,000", u"00:00:02,000"},
                                                     {u"00:00:05,000", u"00:00:06,000"}}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace melox
