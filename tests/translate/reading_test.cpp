// How the workspace's readers lay a file out as lines: a SubRip cue is one
// line per text row and one per blank row, a MicroDVD or SubViewer-style
// subtitle one line with its rows joined by "|".
#include <gtest/gtest.h>

#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::WorkspaceTest;

// Feeds short files to the workspace's readers and compares the resulting lines and messages with
// fixed expectations. A table covers the three layouts and the places where reading stops; further
// tests take the lines on to the empty translation, to the SubRip writer and to the check command.
// The last tests follow repairs made while reading, such as cut texts and CR line ends, from the
// read-error window to later edits. Lines read before an error are kept, and this message reports
// such a stop for the layouts other than SubRip.
constexpr const char* kStop = "Hiba a file-ban! / Csak eddig tudtam betölteni a file-t!";
constexpr const char* kNothing =
    "Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi! / Vagy a file értelmezhetetlen "
    "típust tartalmaz!";

// Expected lines are written as start|end|text. A blank line is therefore "||", and a further text
// row of a SubRip cue is "||sor", because the times stand only on the cue's first line. Messages
// default to none, which means a load without complaint.
struct ReadCase {
    const char* name;
    const char* fileName;
    std::string bytes;
    FileKind kind;
    std::vector<std::string> rows;
    std::vector<std::string> messages = {};
};

// Two of these joined by "|" make 75 characters, well within the 220 that a line's text can hold.
const std::string kLongDvdText(37, 'a');

/// A SubRip file whose first cue has no text (its time row is followed by an empty row).
const std::string kNoText =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nT2\r\nB\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nT3\r\nC\r\n";

// In the first case "Két" and "sor" become two lines, the second without times, and the blank row
// after the last cue is trimmed away. The same trimming explains the stopped SubRip cases: the
// blank row before "12a" was read, but only "Egy" remains. In the message about a bad number row,
// ten characters are shown whole, while the twelve of "12345678901x" are cut to nine followed by
// dots.
const std::vector<ReadCase> kReadCases = {
    {"SubRipRowsAndSeparators",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n"
     "2\r\n00:00:03,000 --> 00:00:04,500\r\nKét\r\nsor\r\n\r\n"
     "3\r\n00:00:05,000 --> 00:00:06,000\r\nHárom\r\n\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy", "||", "00:00:03,000|00:00:04,500|Két", "||sor", "||",
      "00:00:05,000|00:00:06,000|Három"}},
    {"SubRipEveryBlankRowIsALine",
     "a.srt",
     "1\n00:00:01,000 --> 00:00:02,000\nEgy\n\n\n\n2\n00:00:03,000 --> 00:00:04,000\nKettő\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy", "||", "||", "||", "00:00:03,000|00:00:04,000|Kettő"}},
    {"SubRipRowsBeforeTheFirstNumberAreSkipped",
     "a.srt",
     "valami\r\n\r\n7\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy"}},
    {"SubRipEmptyFirstTextRowStaysEmpty",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\nutána\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|", "||utána"}},
    // A cue without text ends at its empty row: the next number and time row
    // start the next cue instead of becoming text rows of this one.
    {"SubRipCueWithoutTextIsFollowedByTheNextCue",
     "a.srt",
     kNoText,
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|", "00:00:03,000|00:00:04,000|T2", "||B", "||",
      "00:00:05,000|00:00:06,000|T3", "||C"}},
    {"SubRipCueWithoutTextThenABlankRow",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nB\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|", "||", "00:00:03,000|00:00:04,000|B"}},
    {"SubRipCueWithoutTextAtTheEnd",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\n\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|A", "||", "00:00:03,000|00:00:04,000|"}},
    {"SubRipCueWithoutTextThenABadTimeRowStops",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\nB\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|"},
     {"Hiba a file-ban! Csak eddig tudtam betölteni a file-t! / A hiba oka: A következő sorban "
      "hiba van: B"}},
    {"SubRipNumberRowWithLetterStops",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n12a\r\n00:00:03,000 --> "
     "00:00:04,000\r\nKettő\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy"},
     {"Hiba a file-ban! Csak eddig tudtam betölteni a file-t! / A hiba oka: A következő sor "
      "sorszáma ez:'12a', ami talán rossz!\n                       (vagy a 2. sor üres)"}},
    {"SubRipLongNumberRowIsShownCut",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n12345678901x\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy"},
     {"Hiba a file-ban! Csak eddig tudtam betölteni a file-t! / A hiba oka: A következő sor "
      "sorszáma ez:'123456789...', ami talán rossz!\n                       (vagy a 2. sor "
      "üres)"}},
    {"SubRipTenCharacterNumberRowIsShownWhole",
     "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n123456789x\r\n",
     FileKind::SubRip,
     {"00:00:01,000|00:00:02,000|Egy"},
     {"Hiba a file-ban! Csak eddig tudtam betölteni a file-t! / A hiba oka: A következő sor "
      "sorszáma ez:'123456789x', ami talán rossz!\n                       (vagy a 2. sor "
      "üres)"}},
    {"SubRipBadTimeRowStops",
     "a.srt",
     "1\r\n00:00:01,000 -> 00:00:02,000\r\nEgy\r\n",
     FileKind::SubRip,
     {},
     {"Hiba a file-ban! Csak eddig tudtam betölteni a file-t! / A hiba oka: A következő sorban "
      "hiba van: 00:00:01,000 -> 00:00:02,000"}},
    {"MicroDvdFirstRowIsKept",
     "a.sub",
     "{10}{20}Első|sor\r\n{30}{40}Második\r\n",
     FileKind::MicroDvd,
     {"10|20|Első|sor", "30|40|Második"}},
    {"MicroDvdTwoLongRowsAreKeptWhole",
     "a.sub",
     "{1}{2}" + kLongDvdText + "|" + kLongDvdText,
     FileKind::MicroDvd,
     {"1|2|" + kLongDvdText + "|" + kLongDvdText}},
    {"MicroDvdTextAfterTheSecondBraces",
     "a.sub",
     "{1}{2}{y:i}dőlt\n",
     FileKind::MicroDvd,
     {"1|2|{y:i}dőlt"}},
    {"MicroDvdEmptyRowStops",
     "a.sub",
     "{1}{2}a\r\n\r\n{3}{4}b\r\n",
     FileKind::MicroDvd,
     {"1|2|a"},
     {kStop}},
    {"SubViewerFirstGroupIsKept",
     "a.txt",
     "00:00:01.50,00:00:04.00\r\nEgy[br]kettő\r\n\r\n00:00:05.00,00:00:06.25\r\nHárom\r\n",
     FileKind::SubViewer,
     {"00:00:01,500|00:00:04,000|Egy|kettő", "||", "00:00:05,000|00:00:06,250|Három"}},
    {"SubViewerBadTimeRowStops",
     "a.txt",
     "00:00:01.50,00:00:04.00\r\nEgy\r\n\r\n00:00:05,00,00:00:06.25\r\nHárom\r\n",
     FileKind::SubViewer,
     {"00:00:01,500|00:00:04,000|Egy"},
     {kStop}},
    {"EmptyFile", "a.srt", "", FileKind::None, {}, {kNothing}},
    {"NoKnownKind", "a.srt", "szöveg\r\nmég egy\r\n", FileKind::None, {}, {kNothing}},
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Shares the workspace fixture with the other tests and takes its table row through
// WithParamInterface.
class Reading : public WorkspaceTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(Reading, LinesAndReports) {
    const ReadCase& c = GetParam();
    const WorkspaceLoad r = loadSource(c.bytes, c.fileName);
    EXPECT_EQ(r.kind, c.kind);
    // A read error means that a known kind stopped partway. A file of no known kind also gives a
    // message, but it is not flagged as a read error.
    EXPECT_EQ(r.readError, !c.messages.empty() && c.kind != FileKind::None);
    EXPECT_EQ(rows(WorkSide::Source), c.rows);
    // Compares the whole list, so a case without expected messages also proves that the load was
    // silent.
    EXPECT_EQ(shown(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Reading, ::testing::ValuesIn(kReadCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The empty translation has a timed line for every cue, and a save of either
// side numbers the cues as the file did.
TEST_F(WorkspaceTest, CueWithoutTextKeepsEveryCueOnBothSides) {
    ws.loadProject(file("a.srt", kNoText), std::nullopt);
    // The source must come back byte for byte, which shows that the cue without text keeps its
    // number and its single empty row.
    EXPECT_EQ(subRipLayout(ws.side(WorkSide::Source).lines), fromUtf8(kNoText));
    // The second cue had "T2", "B" and a separating blank row, so its emptied copy has three empty
    // rows after the times. The last cue had two text rows, but the trailing blank one is dropped
    // and one empty row remains.
    EXPECT_EQ(toUtf8(subRipLayout(ws.side(WorkSide::Translation).lines)),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n\r\n\r\n"
              "3\r\n00:00:05,000 --> 00:00:06,000\r\n\r\n");
}

TEST(Trimming, StopsAtAnEmptyTable) {
    std::vector<WorkLine> lines(3);
    // With three blank lines nothing halts the trimming but the table running out. The second call
    // starts from an already empty table.
    trimTrailingBlankLines(lines);
    EXPECT_TRUE(lines.empty());
    trimTrailingBlankLines(lines);
    EXPECT_TRUE(lines.empty());

    // A line with only a text or only times is not blank.
    std::vector<WorkLine> kept = {WorkLine::make({}, {}, u"x"), WorkLine::make(u"1", {}, {}), {}};
    trimTrailingBlankLines(kept);
    // The wholly blank last line goes, then the line that has only a start stops the trimming, so
    // two of the three remain.
    EXPECT_EQ(kept.size(), 2u);
}

TEST(SubViewerTimes, BecomeTimeCodes) {
    // The fraction goes from hundredths to thousandths by gaining a zero, and the point becomes a
    // comma: .50 turns into ,500 and .07 into ,070, with the leading zero kept.
    EXPECT_EQ(subViewerTimeCode(u"00:00:01.50"), u"00:00:01,500");
    EXPECT_EQ(subViewerTimeCode(u"12:34:56.07"), u"12:34:56,070");
}

// --- the empty translation -------------------------------------------------------

struct EmptyCase {
    const char* name;
    const char* fileName;
    std::string bytes;
};

void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

// Loads a source without naming a translation, then compares the two sides line by line. The same
// expectations must hold for the three layouts, although they split a subtitle into lines
// differently.
class EmptyTranslation : public WorkspaceTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyTranslation, HasTheSourcesLinesAndTimesWithoutTexts) {
    const EmptyCase& c = GetParam();
    ws.loadProject(file(c.fileName, c.bytes), std::nullopt);
    const auto& src = ws.side(WorkSide::Source).lines;
    const auto& tr = ws.side(WorkSide::Translation).lines;
    // Without this an unreadable source would give two empty tables and the loop below would pass
    // without comparing anything.
    ASSERT_FALSE(src.empty());
    // The loop indexes both tables by the source's size, so the sizes have to agree before it
    // starts.
    ASSERT_EQ(tr.size(), src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        // Lines without times take part as well: blank rows and further text rows must have empty
        // times on both sides.
        EXPECT_EQ(tr[i].start.view(), src[i].start.view()) << i;
        EXPECT_EQ(tr[i].end.view(), src[i].end.view()) << i;
        EXPECT_TRUE(tr[i].text.view().empty()) << i;
    }
    EXPECT_EQ(ws.side(WorkSide::Translation).mode, ws.side(WorkSide::Source).mode);
    // There is no file behind the translation yet, although its save controls are already enabled.
    EXPECT_TRUE(ws.side(WorkSide::Translation).path.empty());
    EXPECT_TRUE(ws.emptyTranslation());
    EXPECT_TRUE(ws.controls().translation.save);
    EXPECT_TRUE(ws.controls().translation.lineBoxesVisible);
    EXPECT_TRUE(ws.controls().saveBoth);
}

// The SubRip sample has a cue of two text rows, two blank rows between its cues and one at the
// end, so the copy is tested on lines without times and not just on the timed ones.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EmptyTranslation,
    ::testing::Values(
        EmptyCase{"SubRip", "a.srt",
                  "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkettő\r\n\r\n\r\n2\r\n00:00:03,"
                  "000 --> 00:00:04,000\r\nHárom\r\n\r\n"},
        EmptyCase{"MicroDvd", "a.sub", "{1}{2}a|b\r\n{3}{4}c\r\n"},
        EmptyCase{"SubViewer", "a.txt",
                  "00:00:01.50,00:00:04.00\r\nEgy\r\n\r\n00:00:05.00,00:00:06.25\r\nKettő\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace melox

namespace melox {
namespace {

// A text longer than its field is cut on reading in each of the three
// layouts; the read-error window names the workspace line, and the cut line
// keeps its mark until a new text is stored into it.
struct CutCase {
    // Used as the trace label, so a failure inside the loop tells which layout it came from.
    const char* name;
    const char* fileName;
    std::string bytes;
    const char* line;  ///< "Ebben a sorban ..." of the list
};

TEST_F(WorkspaceTest, TextsCutOnReadingAreListedAndNamedByTheCheck) {
    const std::string longText = std::string(215, 'a') + "bcdefghij";  // 224: "efghij" is cut
    const CutCase cases[] = {
        {"SubRip further row", "s.srt",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nShort\r\n" + longText + "\r\n",
         "Ebben a sorban fordult elő a hiba: 2"},
        {"SubRip first row", "s.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + longText + "\r\n",
         "Ebben a sorban fordult elő a hiba: 1"},
        {"MicroDVD", "s.sub", "{1}{2}Short\r\n{3}{4}" + longText + "\r\n",
         "Ebben a sorban fordult elő a hiba: 2"},
        {"SubViewer-style", "s.sub",
         "00:00:01.00,00:00:02.00\r\nShort\r\n\r\n00:00:03.00,00:00:04.00\r\n" + longText +
             "\r\n\r\n",
         "Ebben a sorban fordult elő a hiba: 3"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One recording interaction serves all the passes, so both lists are emptied to let index
        // 0 mean the current load.
        ui.messages.clear();
        ui.readErrorWindows.clear();
        const WorkspaceLoad load = loadSource(c.bytes, c.fileName);
        // The cut is returned as a repair by the loader and also listed in a window, and there
        // must be exactly one of each.
        ASSERT_EQ(load.repairs.size(), 1u);
        ASSERT_EQ(ui.readErrorWindows.size(), 1u);
        const std::vector<Text>& list = ui.readErrorWindows[0].lines;
        // Fixes the length before the entries are indexed.
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(toUtf8(list[1]), "Hiba oka: a szöveg hosszabb 220 karakternél->levágva");
        EXPECT_EQ(toUtf8(list[2]), c.line);
        // The 220 characters kept are the 215 "a" and then "bcdef"; the other four of the 224 are
        // "ghij".
        EXPECT_EQ(toUtf8(list[3]), "Levágott rész (4 karakter): ghij");

        // Cleared once more so that the single message counted below comes from the check and not
        // from loading.
        ui.messages.clear();
        // The cut is mentioned but does not fail the check, which still returns true. The mark
        // therefore outlives the load and is kept with the line.
        EXPECT_TRUE(ws.check(WorkSide::Source));
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0],
                  std::string("Hiba oka: a szöveg hosszabb 220 karakternél->levágva / ") + c.line);
    }
}

// A file whose lines end in CR alone reads as the editor reads it, and the
// list says so, as the editor's does.
TEST_F(WorkspaceTest, CrLineEndsAreLineEndsAndAreListed) {
    // A local unnamed type is enough here, since the cases are used by this loop alone.
    const struct {
        const char* name;
        const char* fileName;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"SubRip",
         "s.srt",
         "1\r00:00:01,000 --> 00:00:02,000\rEgy\r\r2\r00:00:03,000 --> 00:00:04,000\rKettő\r",
         {"00:00:01,000|00:00:02,000|Egy", "||", "00:00:03,000|00:00:04,000|Kettő"}},
        {"MicroDVD", "s.sub", "{1}{2}Egy\r{3}{4}Kettő\r", {"1|2|Egy", "3|4|Kettő"}},
    };
    // The same rows are expected as for CR LF files: the doubled CR in the SubRip sample counts as
    // a blank row and gives "||".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.readErrorWindows.clear();
        const WorkspaceLoad load = loadSource(c.bytes, c.fileName);
        // Taking CR as a line end is a repair, so it appears in the read-error window without
        // making the load an error.
        EXPECT_FALSE(load.readError);
        EXPECT_EQ(rows(WorkSide::Source), c.rows);
        ASSERT_EQ(ui.readErrorWindows.size(), 1u);
        const std::vector<Text>& list = ui.readErrorWindows[0].lines;
        // Only a lower bound, because just the entry at index 1 is examined and more may follow
        // it.
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(toUtf8(list[1]), "Hiba oka: a sorok végén csak CR van->sorvégnek véve");
    }
}

TEST_F(WorkspaceTest, ATextStoredAnewIsNoLongerCut) {
    const std::string longText(230, 'x');
    // Both lines exceed the limit by 10 characters, so both are marked as cut after loading.
    loadSource("{1}{2}" + longText + "\r\n{3}{4}" + longText + "\r\n", "s.sub");
    // Each line retyped in its box is the user's text, no longer the cut one.
    ws.moveTo(WorkSide::Source, 0);
    // Entering a new text clears the mark of this line alone. The short text fits the field, so it
    // is not cut again.
    ws.setBoxText(WorkSide::Source, LineBox::Words, u"New");
    ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
    ui.messages.clear();
    ws.check(WorkSide::Source);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0],
              "Hiba oka: a szöveg hosszabb 220 karakternél->levágva / Ebben a sorban fordult elő "
              "a hiba: 2");
    // Indexes start at 0 while the messages count from 1, so this is the line reported as 2.
    ws.moveTo(WorkSide::Source, 1);
    ws.setBoxText(WorkSide::Source, LineBox::Words, u"Other");
    ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
    ui.messages.clear();
    ws.check(WorkSide::Source);
    // With both texts replaced no mark is left, and the check gives its message that everything is
    // in order.
    EXPECT_EQ(shown(), std::vector<std::string>{"Mindent rendben találtam!"});
}

}  // namespace
}  // namespace melox
