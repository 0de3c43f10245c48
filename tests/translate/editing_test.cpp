// Changing lines in the workspace: the line boxes, typing in a grid,
// inserting and deleting, tags, the row break, the line clipboard and search.
#include <gtest/gtest.h>

#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::WorkspaceTest;

// Exercises every way a line changes in the workspace: values go into a box, and Enter checks and
// stores them or leaves the line alone with a message. Typing in a grid opens the box of the
// selected column, so the tests follow focus, selected column and box contents from one key to the
// next. Rows are compared as start, end and text joined by bars. The later tests change whole
// lines, tags and the clipboard shared through the session, then search from the current line.
const std::string kTimeFile =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n2\r\n00:00:03,000 --> "
    "00:00:04,000\r\nKettő\r\n";
const std::string kFrameFile = "{10}{20}Egy\r\n{30}{40}Kettő\r\n{50}{60}Három\r\n";

class Editing : public WorkspaceTest {
  protected:
    void time() { loadSource(kTimeFile, "t.srt"); }
    void frame() { loadSource(kFrameFile, "f.sub"); }
    /// Types `value` into a box of the source and presses Enter there.
    void enter(LineBox b, TextView value) {
        // Setting the box alone does not touch the stored line; only the Enter that follows does.
        // The key press returns false because the box consumes Enter instead of taking it as a
        // character.
        ws.setBoxText(WorkSide::Source, b, value);
        EXPECT_FALSE(ws.boxKeyPress(WorkSide::Source, b, kEnterKey));
    }
    // Reads the line at the side's current index, so the side must not be empty.
    [[nodiscard]] std::string current(WorkSide s = WorkSide::Source) const {
        const SideTable& t = ws.side(s);
        return testing_support::row(t.lines[t.current]);
    }
};

// --- line boxes -------------------------------------------------------------------

struct BoxEnterCase {
    const char* name;
    bool frame;
    LineBox box;
    std::u16string value;
    std::string line;  ///< the current line afterwards
    // After a stored value this is the next stop, from start to end to text to grid; after a
    // refused one it is the same box again.
    FocusControl focus;
    std::vector<std::string> messages;
};

void PrintTo(const BoxEnterCase& c, std::ostream* os) {
    *os << c.name;
}

// Entering a time is stricter than the side check: 24:00:00,000 has the right form but is refused
// for its hour, whereas the side check judges form only. A refused value leaves the old line in
// place, so 020 does not replace 20 although the numbers are equal. Cases without messages expect
// silence.
const std::vector<BoxEnterCase> kBoxEnterCases = {
    {"TimeStartStoredThenEnd", false, LineBox::Start, u"00:00:00,500",
     "00:00:00,500|00:00:02,000|Egy", FocusControl::EndBox},
    {"TimeEndStoredThenText", false, LineBox::End, u"00:00:02,500", "00:00:01,000|00:00:02,500|Egy",
     FocusControl::TextBox},
    {"TimeStartOutOfRange",
     false,
     LineBox::Start,
     u"24:00:00,000",
     "00:00:01,000|00:00:02,000|Egy",
     FocusControl::StartBox,
     {"Túl nagy időt ütött be! / Az óra kisebb legyen mint 24!"}},
    {"TimeEndBadForm",
     false,
     LineBox::End,
     u"1:00:00,000",
     "00:00:01,000|00:00:02,000|Egy",
     FocusControl::EndBox,
     {"Hiba az /egyik/ intervallumban! / Helyes megadás pl: 01:10:34,567"}},
    {"FrameStartStored", true, LineBox::Start, u"15", "15|20|Egy", FocusControl::EndBox},
    {"FrameEndLeadingZero",
     true,
     LineBox::End,
     u"020",
     "10|20|Egy",
     FocusControl::EndBox,
     {"Hiba az értékben! / 0-val nem kezdődhet az érték!"}},
    {"FrameStartEmpty",
     true,
     LineBox::Start,
     u"",
     "10|20|Egy",
     FocusControl::StartBox,
     {"Hiba az értékben! Nem ütött be semmit! / Üss be egy számot!"}},
    {"TextIsStoredAsTyped", true, LineBox::Words, u"Új szöveg 12:00", "10|20|Új szöveg 12:00",
     FocusControl::Grid},
};

class BoxEnter : public Editing, public ::testing::WithParamInterface<BoxEnterCase> {};

TEST_P(BoxEnter, StoresAfterTheChecksOrKeepsTheLine) {
    const BoxEnterCase& c = GetParam();
    c.frame ? frame() : time();
    enter(c.box, c.value);
    EXPECT_EQ(current(), c.line);
    EXPECT_EQ(ws.focus().control, c.focus);
    // Holds for refused values too: Enter sets this column whether or not anything was stored.
    EXPECT_EQ(ws.selectedColumn(), kColumnAfterEnter);
    EXPECT_EQ(shown(), c.messages);
    EXPECT_FALSE(ws.quiet());
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxEnter, ::testing::ValuesIn(kBoxEnterCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Editing, TextBoxEnterFocusesTheGridsTextColumn) {
    frame();
    enter(LineBox::Words, u"x");
    // The focus names the text column, while the selected column after the same Enter is
    // kColumnAfterEnter. The two are separate state, and the grid typing cases depend on both.
    EXPECT_EQ(ws.focus(), (FocusTarget{WorkSide::Source, FocusControl::Grid, false, kColumnText}));
}

TEST_F(Editing, EscapePutsTheStoredValueBack) {
    frame();
    // 99 lives only in the box, so Escape can refill it from the line, which still holds 20.
    ws.setBoxText(WorkSide::Source, LineBox::End, u"99");
    EXPECT_FALSE(ws.boxKeyPress(WorkSide::Source, LineBox::End, kEscapeKey));
    EXPECT_EQ(ws.boxes(WorkSide::Source).end, u"20");
    EXPECT_EQ(current(), "10|20|Egy");
    EXPECT_EQ(ws.focus().control, FocusControl::Grid);
}

TEST_F(Editing, TextBoxTakesAWholeFieldAndTimeBoxesTwelve) {
    EXPECT_EQ(Workspace::boxMaxLength(LineBox::Words), kTextFieldSize);
    // Twelve characters fit a full time such as 01:10:34,567 exactly.
    EXPECT_EQ(Workspace::boxMaxLength(LineBox::Start), 12u);
    EXPECT_EQ(Workspace::boxMaxLength(LineBox::End), 12u);
    frame();
    const Text longText(100, u'a');
    enter(LineBox::Words, longText);
    EXPECT_EQ(ws.side(WorkSide::Source).lines[0].text.view(), longText);
}

struct KeyCase {
    bool frame;
    LineBox box;
    char16_t key;
    // True means the character goes on into the box; false means it is swallowed.
    bool passes;
};

TEST_F(Editing, BoxKeyFiltersFollowTheSideMode) {
    const std::vector<KeyCase> cases = {
        {false, LineBox::Start, u'5', true},  {false, LineBox::Start, u':', true},
        {false, LineBox::End, u',', true},    {false, LineBox::End, u'a', false},
        {false, LineBox::Start, u'\b', true}, {true, LineBox::Start, u'7', true},
        {true, LineBox::Start, u':', false},  {true, LineBox::End, u'\b', true},
        {true, LineBox::Words, u':', true},   {false, LineBox::Words, u'ő', true},
    };
    // The source is in time mode and the translation in frame mode at once, so a filter that kept
    // one mode for the whole workspace would fail. The colon shows the difference: it passes in a
    // time box, not in a frame box, and the text box takes it in either mode. Backspace must pass
    // everywhere, or a value could not be corrected.
    time();
    ws.loadTranslation(file("f.sub", kFrameFile));
    for (const KeyCase& c : cases) {
        const WorkSide s = c.frame ? WorkSide::Translation : WorkSide::Source;
        EXPECT_EQ(ws.boxKeyPress(s, c.box, c.key), c.passes)
            << (c.frame ? "frame " : "time ") << static_cast<int>(c.box) << " "
            << static_cast<int>(c.key);
    }
}

// --- typing in a grid ---------------------------------------------------------------

struct GridTypeCase {
    const char* name;
    bool frame;
    int column;
    char16_t key;
    FocusControl focus;  ///< None: nothing happens
    // Left empty in the cases where nothing opens, since the test then compares with the earlier
    // boxes instead.
    std::u16string box;  ///< what the opened box holds
};

void PrintTo(const GridTypeCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<GridTypeCase> kGridTypeCases = {
    {"DigitOpensTheStartBox", false, kColumnStart, u'5', FocusControl::StartBox, u"5"},
    {"LetterInTheStartColumnDoesNothing", false, kColumnStart, u'a', FocusControl::None},
    {"ColonInATimeEndColumn", false, kColumnEnd, u':', FocusControl::EndBox, u":"},
    {"ColonInAFrameEndColumnDoesNothing", true, kColumnEnd, u':', FocusControl::None},
    {"AnyCharacterOpensTheTextBox", true, kColumnText, u'ű', FocusControl::TextBox, u"ű"},
    // The text box's Enter hands the focus to the grid on the text column,
    // which takes the next character as a click on it would.
    {"AfterATextBoxEnterTheTextColumnTakesIt", true, kColumnAfterEnter, u'x', FocusControl::TextBox,
     u"x"},
    {"EscapeDoesNothing", true, kColumnText, kEscapeKey, FocusControl::None},
};

class GridTyping : public Editing, public ::testing::WithParamInterface<GridTypeCase> {};

TEST_P(GridTyping, OpensTheBoxOfTheSelectedColumn) {
    const GridTypeCase& c = GetParam();
    c.frame ? frame() : time();
    // kColumnAfterEnter is reached by a real Enter in the text box rather than by a click. The
    // text entered equals the stored one, so the line itself does not change.
    if (c.column == kColumnAfterEnter)
        enter(LineBox::Words, u"Egy");
    else
        ws.gridClick(WorkSide::Source, 0, c.column);
    // Taken after the click or Enter, because those already set focus and boxes; only the key
    // press may be measured against it.
    const LineBoxTexts before = ws.boxes(WorkSide::Source);
    const FocusTarget focusBefore = ws.focus();
    ws.gridKeyPress(WorkSide::Source, c.key);
    if (c.focus == FocusControl::None) {
        EXPECT_EQ(ws.focus(), focusBefore);
        EXPECT_EQ(ws.boxes(WorkSide::Source).start, before.start);
        EXPECT_EQ(ws.boxes(WorkSide::Source).end, before.end);
        EXPECT_EQ(ws.boxes(WorkSide::Source).text, before.text);
        return;
    }
    // The true puts the caret at the end, so that the next character lands behind the first one
    // instead of before it.
    EXPECT_EQ(ws.focus(), (FocusTarget{WorkSide::Source, c.focus, true}));
    // kColumnAfterEnter falls through to the text box, like kColumnText.
    const LineBox b = c.column == kColumnStart ? LineBox::Start
                      : c.column == kColumnEnd ? LineBox::End
                                               : LineBox::Words;
    // The typed character replaces the old content: 5 typed over a start of 10 gives 5, not 105.
    EXPECT_EQ(ws.boxes(WorkSide::Source)[b], c.box);
    EXPECT_EQ(ws.lastTyped(), c.key);
}

INSTANTIATE_TEST_SUITE_P(Keys, GridTyping, ::testing::ValuesIn(kGridTypeCases),
                         [](const auto& test) { return std::string(test.param.name); });

// However a grid's cursor reached its cell, the next character typed in that
// grid opens the box of the cursor's column, and Enter stores what was typed.
struct ReachCase {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture anything and work through the
    // workspace alone.
    void (*reach)(Workspace&);
    WorkSide typedIn;
    char16_t key;
    std::string line;  ///< the line the cursor is on, after the key and Enter
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

/// Types "Egy" into the translation's first text, by the grid, and presses Enter.
void typedAndEntered(Workspace& ws) {
    // The order matters: the key opens the box holding only E, the box text is then completed to
    // Egy!, and Enter stores it. This leaves the selected column at kColumnAfterEnter, the state
    // from which the cases built on this helper must recover.
    ws.gridClick(WorkSide::Translation, 0, kColumnText);
    ws.gridKeyPress(WorkSide::Translation, u'E');
    ws.setBoxText(WorkSide::Translation, LineBox::Words, u"Egy!");
    ws.boxKeyPress(WorkSide::Translation, LineBox::Words, kEnterKey);
}

// Each expected line shows both the row reached and the column typed in, because the single
// character replaces just that field. For example, 7 on the third row's start turns 50|60|Három
// into 7|60|Három.
const std::vector<ReachCase> kReachCases = {
    {"Click", [](Workspace& ws) { ws.gridClick(WorkSide::Translation, 1, kColumnText); },
     WorkSide::Translation, u'q', "30|40|q"},
    {"DownArrowAfterATextBoxEnter",
     [](Workspace& ws) {
         typedAndEntered(ws);
         ws.gridCursor(WorkSide::Translation, 1, kColumnText);
     },
     WorkSide::Translation, u'q', "30|40|q"},
    {"NoMoveAfterATextBoxEnter", typedAndEntered, WorkSide::Translation, u'q', "10|20|q"},
    {"HomeKeyOnTheStartColumn",
     [](Workspace& ws) {
         typedAndEntered(ws);
         ws.gridCursor(WorkSide::Translation, 2, kColumnStart);
     },
     WorkSide::Translation, u'7', "7|60|Három"},
    {"UpArrowInTheEndBox",
     [](Workspace& ws) {
         ws.gridClick(WorkSide::Source, 2, kColumnEnd);
         // Up moves from the third row to the second but keeps the end column, so 9 replaces 40.
         // An end of 9 below the start of 30 is stored without a message: Enter does not compare
         // the two values.
         ws.boxKeyDown(WorkSide::Source, LineBox::End, NavKey::Up);
     },
     WorkSide::Source, u'9', "30|9|Kettő"},
    {"LastLineButton",
     [](Workspace& ws) {
         typedAndEntered(ws);
         ws.last(WorkSide::Translation);
     },
     WorkSide::Translation, u'q', "50|60|q"},
    {"FirstLineButtonOfTheOtherSide",
     [](Workspace& ws) {
         typedAndEntered(ws);
         ws.moveTo(WorkSide::Translation, 2);
         // Going to the first line from the source side must also bring the translation back from
         // its third row.
         ws.first(WorkSide::Source);
     },
     WorkSide::Translation, u'q', "10|20|q"},
    {"MovedInStepWithTheSource",
     [](Workspace& ws) {
         typedAndEntered(ws);
         // The translation is moved only through the link between the sides, which is on by
         // default.
         ws.moveTo(WorkSide::Source, 2);
     },
     WorkSide::Translation, u'q', "50|60|q"},
    {"FoundBySearch",
     [](Workspace& ws) {
         typedAndEntered(ws);
         // Starts after the first row and finds Kettő by ignoring the case of ASCII letters; the
         // accented letter is left out of the search text.
         ws.find(WorkSide::Translation, u"KETT");
     },
     WorkSide::Translation, u'q', "30|40|q"},
};

class ReachedCell : public Editing, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachedCell, TakesTypingInTheCursorsColumn) {
    const ReachCase& c = GetParam();
    // Both sides get the same rows, so a case may type in either and expect the same texts.
    ws.loadProject(file("e.sub", kFrameFile), file("f.sub", kFrameFile));
    c.reach(ws);
    // Read before the key press, so the expected box comes from the cursor's position and not from
    // what typing does to it.
    const int column = ws.cursorColumn(c.typedIn);
    const LineBox b = column == kColumnStart ? LineBox::Start
                      : column == kColumnEnd ? LineBox::End
                                             : LineBox::Words;
    EXPECT_TRUE(ws.gridKeyPress(c.typedIn, c.key));
    EXPECT_EQ(ws.boxes(c.typedIn)[b], Text(1, c.key));
    EXPECT_TRUE(ws.focus().caretAtEnd);
    EXPECT_FALSE(ws.boxKeyPress(c.typedIn, b, kEnterKey));
    EXPECT_EQ(current(c.typedIn), c.line);
    EXPECT_EQ(shown(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ways, ReachedCell, ::testing::ValuesIn(kReachCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Editing, EnterInTheGridFocusesTheBoxWithoutChangingIt) {
    frame();
    ws.gridClick(WorkSide::Source, 1, kColumnEnd);
    ws.gridKeyPress(WorkSide::Source, kEnterKey);
    // Unlike a typed character, Enter does not ask for the caret at the end, and the stored 40
    // stays in the box.
    EXPECT_EQ(ws.focus(), (FocusTarget{WorkSide::Source, FocusControl::EndBox}));
    EXPECT_EQ(ws.boxes(WorkSide::Source).end, u"40");
}

TEST_F(Editing, DeleteKeyRemovesALineOfTheTranslationOnly) {
    ws.loadProject(file("e.sub", kFrameFile), file("f.sub", kFrameFile));
    // This also brings the source to its second line, so the ignored Delete there had a line it
    // could have removed.
    ws.moveTo(WorkSide::Translation, 1);
    ws.gridKeyDown(WorkSide::Source, NavKey::Delete);
    EXPECT_EQ(ws.side(WorkSide::Source).size(), 3u);
    ws.gridKeyDown(WorkSide::Translation, NavKey::Delete);
    EXPECT_EQ(rows(WorkSide::Translation), (std::vector<std::string>{"10|20|Egy", "50|60|Három"}));
    // The index stays at 1 and now names the line that moved up.
    EXPECT_EQ(current(WorkSide::Translation), "50|60|Három");
}

// --- inserting and deleting ---------------------------------------------------------

TEST_F(Editing, InsertingPutsAnEmptyCurrentLineBeforeOrAfter) {
    frame();
    ws.last(WorkSide::Source);
    ws.insertAfter(WorkSide::Source);
    // Two bars with nothing around them are a line whose start, end and text are all empty.
    EXPECT_EQ(rows(WorkSide::Source).back(), "||") << "after the last line it is appended";
    EXPECT_EQ(ws.side(WorkSide::Source).current, 3u);
    EXPECT_TRUE(ws.boxes(WorkSide::Source).start.empty());

    ws.moveTo(WorkSide::Source, 1);
    ws.insertBefore(WorkSide::Source);
    EXPECT_EQ(rows(WorkSide::Source),
              (std::vector<std::string>{"10|20|Egy", "||", "30|40|Kettő", "50|60|Három", "||"}));
    // The new line takes over index 1 and pushes the old one to 2, so the current index does not
    // change.
    EXPECT_EQ(ws.side(WorkSide::Source).current, 1u);
}

TEST_F(Editing, ButtonInsertsDoNothingOnAnEmptySideButGridInsertsEnableSaving) {
    // Nothing has been loaded, so there is no current line to insert around or delete; these calls
    // must return without touching the empty table.
    ws.insertAfter(WorkSide::Translation);
    ws.insertBefore(WorkSide::Translation);
    ws.deleteLine(WorkSide::Translation);
    EXPECT_TRUE(ws.side(WorkSide::Translation).empty());
    EXPECT_FALSE(ws.controls().translation.save);

    // The grid version creates the first line itself, and saving becomes possible with it.
    ws.gridInsertAfter(WorkSide::Translation);
    EXPECT_EQ(ws.side(WorkSide::Translation).size(), 1u);
    EXPECT_TRUE(ws.controls().translation.save);
    ws.gridInsertBefore(WorkSide::Translation);
    EXPECT_EQ(ws.side(WorkSide::Translation).size(), 2u);
}

TEST_F(Editing, DeletingTheLastLineMovesToTheOneBefore) {
    frame();
    ws.last(WorkSide::Source);
    ws.deleteLine(WorkSide::Source);
    // The index drops from 2 to 1, as it would otherwise point past the end of the two remaining
    // lines.
    EXPECT_EQ(current(), "30|40|Kettő");
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"Kettő");
    ws.deleteLine(WorkSide::Source);
    ws.deleteLine(WorkSide::Source);
    EXPECT_TRUE(ws.side(WorkSide::Source).empty());
    // With no line left, the boxes must be cleared, not keep the last deleted text.
    EXPECT_TRUE(ws.boxes(WorkSide::Source).text.empty());
}

// --- tags, row break, clipboard -------------------------------------------------------

TEST_F(Editing, ItalicTwiceRemovesWhatTheFirstClickAdded) {
    frame();
    ws.toggleTag(WorkSide::Source, FormatTag::Italic);
    EXPECT_EQ(current(), "10|20|<i>Egy</i>");
    EXPECT_TRUE(ws.controls().source.italicChecked);
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"<i>Egy</i>");
    ws.toggleTag(WorkSide::Source, FormatTag::Italic);
    EXPECT_EQ(current(), "10|20|Egy");
    EXPECT_FALSE(ws.controls().source.italicChecked);
}

TEST_F(Editing, TheCheckMarkDoesNotFollowTheLine) {
    frame();
    ws.toggleTag(WorkSide::Source, FormatTag::Bold);
    ws.moveTo(WorkSide::Source, 1);
    // The check mark, not the text, decides between adding and removing. It is still set from the
    // first line, so this click removes: it finds no tag here, leaves the text alone and clears
    // the mark.
    ws.toggleTag(WorkSide::Source, FormatTag::Bold);
    EXPECT_EQ(current(), "30|40|Kettő") << "nothing to remove on the other line";
    EXPECT_FALSE(ws.controls().source.boldChecked);
    EXPECT_FALSE(ws.controls().translation.boldChecked);
}

TEST_F(Editing, RemovingTagsTakesOnePairOfEachAndAClosingOnlyAfterAnOpening) {
    frame();
    const std::vector<std::pair<std::u16string, std::u16string>> cases = {
        // The first closing tag goes, wherever it stands.
        {u"</i>a<u>b</u><i>c</i><b>d</b><i>e</i>", u"abc</i>d<i>e</i>"},
        {u"x</b>y</u>", u"x</b>y</u>"},
    };
    // Sets two marks so that the final expectation has something to see cleared. The tags added to
    // the text are overwritten by the first Enter in the loop.
    ws.toggleTag(WorkSide::Source, FormatTag::Underline);
    ws.toggleTag(WorkSide::Source, FormatTag::Italic);
    // In the first case the opening before c allows one closing to go, and that is the one at the
    // very start, so the closing after c survives, as does the later pair around e. The second
    // case has no openings and stays unchanged.
    for (const auto& [text, expected] : cases) {
        enter(LineBox::Words, text);
        ws.removeAllTags(WorkSide::Source);
        EXPECT_EQ(ws.side(WorkSide::Source).lines[0].text.view(), expected);
    }
    EXPECT_FALSE(ws.controls().source.italicChecked || ws.controls().source.boldChecked ||
                 ws.controls().source.underlineChecked);
}

TEST_F(Editing, RowBreakIsAppended) {
    frame();
    ws.appendBreak(WorkSide::Source);
    // The last bar belongs to the text, where it stands for the row break; the first two are the
    // separators of the row format.
    EXPECT_EQ(current(), "10|20|Egy|");
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"Egy|");
}

TEST_F(Editing, CutAndPasteGoThroughTheEditorsClipboard) {
    ws.loadProject(file("e.sub", kFrameFile), file("f.sub", "{1}{2}x\r\n{3}{4}y\r\n"));
    ws.moveTo(WorkSide::Source, 1);
    // Cut takes only the text; start and end stay on the line.
    ws.cut(WorkSide::Source);
    EXPECT_EQ(session.lineClipboard, u"Kettő");
    EXPECT_EQ(current(), "30|40|");
    EXPECT_TRUE(ws.controls().source.pasteItem);
    // The paste item is enabled per side, by that side's own cut or copy, although the clipboard
    // is shared.
    EXPECT_FALSE(ws.controls().translation.pasteItem);

    // Lands on the second translation line because the source move above pulled it along, and
    // replaces y instead of adding to it. Paste works here although this side's paste item is
    // still off.
    ws.paste(WorkSide::Translation);
    EXPECT_EQ(current(WorkSide::Translation), "3|4|Kettő");

    // Written straight into the session, as text copied elsewhere would be: paste must read the
    // session each time and not a copy kept from the cut.
    session.lineClipboard = u"a szerkesztőből";
    ws.moveTo(WorkSide::Translation, 0);
    ws.paste(WorkSide::Translation);
    EXPECT_EQ(current(WorkSide::Translation), "1|2|a szerkesztőből");

    ws.copy(WorkSide::Translation);
    EXPECT_TRUE(ws.controls().translation.pasteItem);
    EXPECT_EQ(current(WorkSide::Translation), "1|2|a szerkesztőből");
}

// --- search ------------------------------------------------------------------------------

TEST_F(Editing, SearchStartsAfterTheCurrentLineAndFoldsOnlyAsciiLetters) {
    loadSource("{1}{2}ÁRVÍZ alma\r\n{3}{4}semmi\r\n{5}{6}Árvíz ALMA\r\n{7}{8}utolsó ALMÁK\r\n",
               "s.sub");
    EXPECT_TRUE(ws.find(WorkSide::Source, u"alma"));
    EXPECT_EQ(ws.side(WorkSide::Source).current, 2u) << "the current line is not searched";
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"Árvíz ALMA");
    // Only the last line is left to search. ALMÁK would match if Á were folded, so the failure
    // shows that folding ends at ASCII; the current line then stays where it was.
    EXPECT_FALSE(ws.find(WorkSide::Source, u"almák")) << "Á is not folded to á";
    EXPECT_EQ(ws.side(WorkSide::Source).current, 2u);
    EXPECT_EQ(shown(), std::vector<std::string>{"Nincs (több) ilyen:  / almák"});
}

TEST_F(Editing, SearchFindsTheLastLine) {
    loadSource("{1}{2}a\r\n{3}{4}b\r\n{5}{6}csak itt\r\n", "s.sub");
    EXPECT_TRUE(ws.find(WorkSide::Source, u"CSAK"));
    EXPECT_EQ(ws.side(WorkSide::Source).current, 2u);
    // The search is now on the last line and does not wrap around to the start, nor does it find
    // the current line again.
    EXPECT_FALSE(ws.find(WorkSide::Source, u"CSAK"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Információ");
    // A failed search must leave quiet mode and turn painting back on, just as a successful one
    // would.
    EXPECT_FALSE(ws.quiet());
    EXPECT_TRUE(ws.controls().source.painting);
}

}  // namespace
}  // namespace melox
