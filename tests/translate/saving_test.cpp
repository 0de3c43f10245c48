// Saving a side: the bytes of both layouts in the encoding the side was read
// in, the name dialog of a translation without a file, and what a refused
// check or a failed write leave behind.
#include <gtest/gtest.h>

#include "io/safe_write.h"
#include "translate/workspace_fixture.h"

namespace melox {
namespace {

using testing_support::readFile;
using testing_support::WorkspaceTest;

constexpr const char* kSaved = "A Feliratot elmentettem";

// One save without an edit: `in` is written to disk under fileName and loaded, `out` is what the
// file must hold afterwards. Both are raw bytes, not text, because some rows are Windows-1250 and
// not valid UTF-8.
struct RoundTrip {
    const char* name;
    const char* fileName;
    std::string in;
    std::string out;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. A failing row is then printed by its name.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

// Line ends go out as CRLF even when they came in as LF, and SubRip numbers are counted anew: 17
// and 40 become 1 and 2. SubViewer's hundredths become thousandths, so 00:00:06.25 is written
// 00:00:06,250. The UTF-8 mark stands in a literal of its own because a hex escape takes in every
// hex digit that follows: "\xBF" joined to "1" would be one escape.
const std::vector<RoundTrip> kRoundTrips = {
    // Every cue but the last keeps one blank row after it; the blank rows at
    // the end went at the load.
    {"SubRipWindows1250", "a.srt",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkett\xF5\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nH\xE1rom\r\n\r\n\r\n",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\nkett\xF5\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nH\xE1rom\r\n"},
    {"SubRipUtf8WithMark", "a.srt",
     "\xEF\xBB\xBF"
     "1\n00:00:01,000 --> 00:00:02,000\nEgy ♪\n\n2\n00:00:03,000 --> 00:00:04,000\nHárom\n",
     "\xEF\xBB\xBF"
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy ♪\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nHárom\r\n"},
    {"SubRipNumbersCountAgainFromOne", "a.srt",
     "17\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n\r\n40\r\n00:00:03,000 --> "
     "00:00:04,000\r\nKettő\r\n",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n\r\n\r\n2\r\n00:00:03,000 --> "
     "00:00:04,000\r\nKettő\r\n"},
    {"MicroDvdWindows1250", "a.sub", "{1}{2}a|b\n{3}{4}\xE1rv\xEDz\n",
     "{1}{2}a|b\r\n{3}{4}\xE1rv\xEDz\r\n"},
    {"MicroDvdUtf8", "a.sub", "{1}{2}tűrő ☺\n", "{1}{2}tűrő ☺\r\n"},
    {"SubViewerGoesOutAsSubRip", "a.txt",
     "00:00:01.50,00:00:04.00\nEgy[br]kettő\n\n00:00:05.00,00:00:06.25\nHárom\n",
     "1\r\n00:00:01,500 --> 00:00:04,000\r\nEgy|kettő\r\n\r\n2\r\n00:00:05,000 --> "
     "00:00:06,250\r\nHárom\r\n"},
};

// Each row gets a new WorkspaceTest, and with it an empty folder and workspace, so rows may share
// a file name.
class Saving : public WorkspaceTest, public ::testing::WithParamInterface<RoundTrip> {};

// The comparison is with c.out rather than c.in, since numbering, line ends and the SubViewer
// layout may change even though no line was edited.
TEST_P(Saving, UnchangedSideComesBackByteForByte) {
    const RoundTrip& c = GetParam();
    const auto path = file(c.fileName, c.in);
    ws.loadSource(path);
    const WorkspaceSave r = ws.save(WorkSide::Source);
    EXPECT_TRUE(r.written) << r.error;
    EXPECT_EQ(readFile(path), c.out);
    EXPECT_EQ(shown(), std::vector<std::string>{kSaved});
    EXPECT_EQ(session.document.path, path);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the row names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Layouts, Saving, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& test) { return std::string(test.param.name); });

using SaveSide = WorkspaceTest;

// The layouts are called directly, without a workspace. The five lines have both times, none, only
// a start, only an end, and nothing at all.
TEST(Layouts, RowsWithoutBothTimesAreTextRowsOrNothing) {
    const std::vector<WorkLine> lines = {
        WorkLine::make(u"00:00:01,000", u"00:00:02,000", u""),
        WorkLine::make({}, {}, u"folytatás"),
        WorkLine::make(u"00:00:03,000", {}, u""),
        WorkLine::make({}, u"00:00:03,000", u"csak vége"),
        WorkLine{},
    };
    // Only the first line has both times, so it alone gets a number and a time row. The lone start
    // leaves no row, the lone end is dropped while its text stays, and the empty last line gives a
    // blank row.
    EXPECT_EQ(subRipLayout(lines),
              u"1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\nfolytatás\r\ncsak vége\r\n\r\n");
    // This layout keeps one row for each line: a missing time becomes an empty pair of braces, and
    // a time is copied as it stands, not turned into a frame number.
    EXPECT_EQ(microDvdLayout(lines),
              u"{00:00:01,000}{00:00:02,000}\r\n{}{}folytatás\r\n{00:00:03,000}{}\r\n"
              u"{}{00:00:03,000}csak vége\r\n{}{}\r\n");
}

// A character typed into a Windows-1250 side that the code page lacks is
// not lost: the editor's question offers UTF-8, and "Nem" writes nothing.
TEST_F(SaveSide, ACharacterTheCodePageLacksAsksBeforeUtf8) {
    // The file is written and loaded again in each pass, because the accepted save of the first
    // pass has turned it into UTF-8.
    for (const bool yes : {true, false}) {
        const auto path = file("a.sub", "{1}{2}\xE1\r\n");
        ws.loadSource(path);
        ws.setBoxText(WorkSide::Source, LineBox::Words, u"á ☺");
        ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
        // Emptied here so that messages[0] below is the question asked by the save.
        ui.messages.clear();
        ui.answers = {yes ? Button::Igen : Button::Nem};
        const WorkspaceSave saved = ws.save(WorkSide::Source);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].message.title, u"Kódlap!");
        EXPECT_EQ(ui.messages[0].message.line2, u"UTF-8 kódolással mentsem?");
        // The question names only ☺; á is in Windows-1250 and is not listed.
        EXPECT_EQ(ui.messages[0].message.line1, codePageLacksLine(1, u"☺"));
        EXPECT_EQ(saved.written, yes);
        EXPECT_EQ(readFile(path), yes ? "\xEF\xBB\xBF{1}{2}á ☺\r\n" : "{1}{2}\xE1\r\n");
        // The side changes its encoding only when the question is accepted; after "Nem" it is
        // still Windows-1250, like the file.
        EXPECT_EQ(ws.side(WorkSide::Source).encoding.encoding,
                  yes ? Encoding::Utf8 : Encoding::Windows1250);
        if (!yes) {
            EXPECT_EQ(ui.messages.size(), 1u) << "no report after a declined save";
        }
    }
}

TEST_F(SaveSide, EmptyTranslationAsksForANameEveryTimeAndCancellingWritesNothing) {
    ws.loadProject(file("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nEgy\r\n"), std::nullopt);
    // A default-constructed directory_iterator is the end, so the distance is the number of
    // entries in the folder.
    auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(dir),
                             std::filesystem::directory_iterator());
    };
    const auto filesBefore = files();

    // No file name has been queued yet, and the scripted dialog then counts as cancelled.
    const WorkspaceSave cancelled = ws.save(WorkSide::Translation);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_FALSE(cancelled.written);
    EXPECT_TRUE(ui.messages.empty()) << "no report follows a cancelled name";
    ASSERT_EQ(ui.fileNameDialogs.size(), 1u);
    EXPECT_EQ(ui.fileNameDialogs[0].purpose, u"Forditas");
    EXPECT_EQ(files(), filesBefore);
    EXPECT_FALSE(ws.quiet());
    EXPECT_TRUE(ws.controls().translation.painting);

    ui.fileNameAnswers.push_back({std::nullopt, {u"forditas"}});
    const WorkspaceSave named = ws.save(WorkSide::Translation);
    ASSERT_TRUE(named.written) << named.error;
    EXPECT_EQ(named.file, dir / "forditas.srt");
    // The translation began with the source's times and no words, so its single cue is written
    // with a blank text row.
    EXPECT_EQ(readFile(dir / "forditas.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n");
    EXPECT_EQ(shown(), std::vector<std::string>{kSaved});
    // The chosen name is not kept as the side's path, which is why the next save has to ask again.
    EXPECT_TRUE(ws.side(WorkSide::Translation).path.empty());

    ws.save(WorkSide::Translation);
    // One dialog each for the cancelled save, the named one and the last one.
    EXPECT_EQ(ui.fileNameDialogs.size(), 3u);
}

TEST_F(SaveSide, AFailedCheckWritesNothingAndRestoresTheSide) {
    const std::string bytes = "{1}{2}a\r\n{3}{4}b\r\n";
    const auto path = file("a.sub", bytes);
    ws.loadSource(path);
    ws.moveTo(WorkSide::Source, 1);
    ws.setBoxText(WorkSide::Source, LineBox::Words, u"c");
    ws.boxKeyPress(WorkSide::Source, LineBox::Words, kEnterKey);
    ws.insertBefore(WorkSide::Source);  // a line without times
    // insertBefore has pushed the changed line down to position 2. Standing there, and not on the
    // line at fault, lets the test see that the failed check leaves the position and the boxes as
    // they were.
    ws.moveTo(WorkSide::Source, 2);

    const WorkspaceSave r = ws.save(WorkSide::Source);
    EXPECT_TRUE(r.checkFailed);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(readFile(path), bytes);
    EXPECT_EQ(shown(), std::vector<std::string>{"Üres mező! / Kérem töltse fel a sort rendesen!"});
    EXPECT_FALSE(ws.quiet());
    EXPECT_TRUE(ws.controls().source.painting);
    EXPECT_FALSE(ws.controls().source.gaugeVisible);
    EXPECT_EQ(ws.side(WorkSide::Source).current, 2u);
    EXPECT_EQ(ws.boxes(WorkSide::Source).text, u"c");
}

TEST_F(SaveSide, AFailedWriteKeepsTheOldFileAndSaysSo) {
    const std::string bytes = "{1}{2}a\r\n";
    const auto path = file("régi.sub", bytes);
    ws.loadSource(path);
    // Without this edit a successful save would write the same bytes again, and the comparison
    // with the old file could not tell it from a failed one.
    ws.appendBreak(WorkSide::Source);
    {
        // The fault answers true whatever number it is given, so no write gets through. It ends
        // with the braces, before the file is read back.
        ScopedWriteFault fault([](std::uint64_t) { return true; });
        const WorkspaceSave r = ws.save(WorkSide::Source);
        EXPECT_FALSE(r.written);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_EQ(readFile(path), bytes);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Írásvédett file!");
    EXPECT_EQ(shown(), std::vector<std::string>{
                           "Írásvédett a következő file: régi.sub / A kért mentés nem sikerült!"});
    EXPECT_FALSE(ws.quiet());
}

// Nothing is loaded, so the side has neither lines nor a mode. The name is asked for and given,
// yet the save stops with a notice, which the recorder keeps apart from the messages.
TEST_F(SaveSide, ASideOfNoModeIsNotSaved) {
    // Only an empty table passes the check without a mode.
    ui.fileNameAnswers.push_back({std::nullopt, {u"uj"}});
    const WorkspaceSave r = ws.save(WorkSide::Translation);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(ui.notices, std::vector<Text>{u"Ismeretlen típus! Nem mentettem el!"});
    EXPECT_FALSE(std::filesystem::exists(dir / "uj.sub"));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SaveSide, BothSidesSaveSourceFirst) {
    const auto a = file("a.sub", "{1}{2}a\n");
    const auto b = file("b.sub", "{1}{2}b\n");
    ws.loadProject(a, b);
    const auto [source, translation] = ws.saveBoth();
    EXPECT_TRUE(source.written && translation.written);
    EXPECT_EQ(readFile(a), "{1}{2}a\r\n");
    EXPECT_EQ(readFile(b), "{1}{2}b\r\n");
    // The session's document follows the side saved last, so the translation's path here shows the
    // order.
    EXPECT_EQ(session.document.path, b);
    EXPECT_EQ(shown(), (std::vector<std::string>{kSaved, kSaved}));
}

}  // namespace
}  // namespace melox
