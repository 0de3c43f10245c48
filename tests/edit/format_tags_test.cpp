// Format tags on whole lines and selections, the line clipboard and undo, on
// a two-line document whose first line is current.
#include "edit/format_tags.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "edit/edit_support.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::ReversionCheck;

// A row whose after equals its before also claims that the change log stays empty, so an unchanged
// text has to be written the same way in both fields.
struct TagCase {
    const char* name;
    Text before;
    std::function<Outcome(Session&)> command;
    Text after;
    Text clipboard;  ///< the line clipboard afterwards
};

void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}

class Tags : public ::testing::TestWithParam<TagCase> {};

TEST_P(Tags, TextClipboardAndUndo) {
    const TagCase& c = GetParam();
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", c.before},
              {u"00:00:03,000", u"00:00:04,000", u"másik"}},
             1);
    // The clipboard starts filled, so a row that expects régi back shows that the command left it
    // alone, and a row that expects an empty one shows that a selection outside the text or of no
    // length clears it.
    e.s.lineClipboard = u"régi";
    ReversionCheck undo(e.s.doc);
    c.command(e.s);
    EXPECT_EQ(e.texts()[0], c.after);
    EXPECT_EQ(e.texts()[1], u"másik");
    EXPECT_EQ(e.s.lineClipboard, c.clipboard);
    // An unchanged text must not cost an undo step: copying, a refused cut and a tag that would
    // not fit leave no entry and no modified mark.
    if (c.after == c.before) {
        EXPECT_EQ(e.s.doc.changeCount(), 0U);
        EXPECT_FALSE(e.s.doc.modified());
    } else {
        EXPECT_TRUE(e.s.doc.modified());
        EXPECT_TRUE(undo.undoRestores());
    }
}

// The makers from here on return lambdas that hold their arguments by value, because the table
// calls them after the maker has returned.
auto toggle(Format f) {
    return [f](Session& s) { return toggleFormat(s, f); };
}
/// The selection from the 1-based `start`, `length` characters long.
auto selection(long start, long length, Format f) {
    return [start, length, f](Session& s) {
        return formatSelection(s, {.start = start, .length = length}, f);
    };
}
// Characters are counted from 1 and a break counts as one, so in ab|cd start 4 with length 2 is
// cd.
auto cutSel(long start, long length) {
    return
        [start, length](Session& s) { return cutSelection(s, {.start = start, .length = length}); };
}
auto copySel(long start, long length) {
    return [start, length](Session& s) {
        return copySelection(s, {.start = start, .length = length});
    };
}
// The caret is the number of characters that stand before the pasted text: 3 in ab|cd gives
// ab|régicd. A caret past the end, such as 99, appends.
auto paste(size_t caret) {
    return [caret](Session& s) { return pasteSelection(s, caret); };
}

// The bold pair adds 7 characters, so 218 would grow to 225 and pass the 220 that the field holds;
// the toggle then leaves the text as it was.
const Text kFull(218, u'x');

// Cutting goes further than the selection in two rows: ab|cd without cd also loses the break left
// at its end, and a closing italic tag whose opening tag was cut is removed. The clipboard still
// gets just the selected characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tags,
    ::testing::Values(
        TagCase{"ItalicOn", u"abc", toggle(Format::Italic), u"<i>abc</i>", u"régi"},
        TagCase{"ItalicOff", u"<i>abc</i>", toggle(Format::Italic), u"abc", u"régi"},
        TagCase{"Italic2On", u"abc", toggle(Format::Italic2), u"<i>abc", u"régi"},
        TagCase{"Italic2Off", u"<i>abc", toggle(Format::Italic2), u"abc", u"régi"},
        TagCase{"BoldOn", u"abc", toggle(Format::Bold), u"<b>abc</b>", u"régi"},
        TagCase{"UnderlineOffEveryPair", u"<u>a</u> <u>b</u>", toggle(Format::Underline), u"a b",
                u"régi"},
        TagCase{"BoldWouldBeCut", kFull, toggle(Format::Bold), kFull, u"régi"},
        TagCase{"RemoveAll", u"<b><i>x</i></b>", removeFormats, u"x", u"régi"},
        TagCase{"SelectionItalic", u"ab|cd", selection(4, 2, Format::Italic), u"ab|<i>cd</i>",
                u"cd"},
        TagCase{"SelectionAcrossRows", u"ab|cd", selection(2, 4, Format::Bold), u"a<b>b|cd</b>",
                u"b|cd"},
        // The characters selected, not the first place the same characters stand.
        TagCase{"SelectionTheSecondOfTwo", u"ab ab", selection(4, 2, Format::Bold), u"ab <b>ab</b>",
                u"ab"},
        TagCase{"SelectionUnderlineAtTheStart", u"ab ab", selection(1, 2, Format::Underline),
                u"<u>ab</u> ab", u"ab"},
        TagCase{"SelectionOutsideTheText", u"abc", selection(3, 2, Format::Underline), u"abc", u""},
        TagCase{"SelectionEmpty", u"abc", selection(2, 0, Format::Italic), u"abc", u""},
        TagCase{"CutLine", u"abc", cutLine, u"", u"abc"},
        TagCase{"CopyLine", u"abc", copyLine, u"abc", u"abc"},
        TagCase{"PasteLine", u"abc", pasteLine, u"régi", u"régi"},
        TagCase{"CutSelectionTakesTheTrailingBreak", u"ab|cd", cutSel(4, 2), u"ab", u"cd"},
        TagCase{"CutSelectionRepairsTheItalicEnd", u"<i>ab</i>", cutSel(1, 5), u"", u"<i>ab"},
        TagCase{"CutSelectionTheSecondOfTwo", u"ab ab", cutSel(4, 2), u"ab ", u"ab"},
        TagCase{"CutSelectionOutsideTheText", u"abc", cutSel(0, 2), u"abc", u""},
        TagCase{"CopySelectionTheSecondOfTwo", u"ab|ab", copySel(3, 3), u"ab|ab", u"|ab"},
        TagCase{"CopySelectionOutsideTheText", u"abc", copySel(3, 2), u"abc", u""},
        TagCase{"PasteAtTheCaret", u"ab|cd", paste(3), u"ab|régicd", u"régi"},
        TagCase{"PastePastTheEnd", u"ab", paste(99), u"abrégi", u"régi"}),
    [](const ::testing::TestParamInfo<TagCase>& row) { return std::string(row.param.name); });

// Plain italic needs the closing tag; an opening tag without one is the second italic form, and a
// closing tag alone sets no mark.
TEST(FormatMarks, ByTheTagsTheTextHolds) {
    EXPECT_EQ(formatMarks(u"<i>a</i>"), (FormatMarks{.italic = true}));
    EXPECT_EQ(formatMarks(u"<i>a"), (FormatMarks{.italic2 = true}));
    EXPECT_EQ(formatMarks(u"<b><u>a</u></b>"), (FormatMarks{.bold = true, .underline = true}));
    EXPECT_EQ(formatMarks(u"a</b>"), FormatMarks{});
}

TEST(LineClipboard, CutIntoANewLineAfterTheCurrent) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"<i>ab</i>"},
              {u"00:00:05,000", u"00:00:06,000", u"másik"}},
             1);
    // Five characters are the opening tag and ab. The closing tag that would be left over goes
    // too, so the first line ends up empty, and the new line becomes current.
    cutSelectionIntoNewLine(e.s, e.p, {.start = 1, .length = 5});
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"", u"<i>ab", u"másik"}));
    EXPECT_EQ(e.s.doc.position(), 2U);
}

TEST(LineClipboard, CutIntoANewLineTakesTheSelectedCharacters) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"ab-ab"},
              {u"00:00:05,000", u"00:00:06,000", u"másik"}},
             1);
    cutSelectionIntoNewLine(e.s, e.p, {.start = 4, .length = 2});
    EXPECT_EQ(e.texts(), (std::vector<Text>{u"ab-", u"ab", u"másik"}));
}

TEST(LineClipboard, EmptyDocumentIsLeftAlone) {
    Editor e(u"Time");
    e.s.lineClipboard = u"x";
    // Each of these has no current line to work on here and must report done as false, with
    // neither a line added nor the clipboard replaced.
    for (const auto& command : std::vector<std::function<Outcome(Session&)>>{
             cutLine, copyLine, pasteLine, toggle(Format::Italic), removeFormats, paste(0)})
        EXPECT_FALSE(command(e.s).done);
    EXPECT_EQ(e.s.doc.lineCount(), 0U);
    EXPECT_EQ(e.s.lineClipboard, u"x");
}

TEST(Undo, TakesBackOneStepAndItsCounters) {
    Editor e(u"Time",
             {{u"00:00:01,000", u"00:00:02,000", u"rövid"},
              {u"00:00:03,000", u"00:00:04,000", u"másik"}},
             1);
    toggleFormat(e.s, Format::Italic);
    // The toggle and the cut touch the same line but are separate steps, so the first undo brings
    // back the tagged text, not the plain one.
    cutLine(e.s);
    EXPECT_EQ(e.texts()[0], u"");
    EXPECT_TRUE(undoLastChange(e.s).done);
    EXPECT_EQ(e.texts()[0], u"<i>rövid</i>");
    EXPECT_TRUE(undoLastChange(e.s).done);
    EXPECT_EQ(e.texts()[0], u"rövid");
    // Both steps are taken back by now, so a further undo finds an empty log and reports done as
    // false.
    EXPECT_FALSE(undoLastChange(e.s).done) << "nothing left to undo";
}

}  // namespace
}  // namespace melox
