// The SubRip and MicroDVD writers, byte for byte.
#include <gtest/gtest.h>

#include "cli/recording_interaction.h"
#include "io/load.h"
#include "io/writer.h"
#include "support/document_builder.h"

namespace melox {
namespace {

using Row = testing_support::LineSpec;

// The writers get the texts exactly as given, as a reader leaves them.
void fill(Document& doc, const std::vector<Row>& rows) {
    testing_support::appendLines(doc, rows, testing_support::Entry::Written);
}

// The default value means Windows-1250 without a byte order mark, as the expected bytes show: ő
// comes out as \xF5.
constexpr FileEncoding kCp1250{};

// Each call fills a new document and returns what the writer sent to the sink. The success check
// is an EXPECT because gtest's ASSERT macros only work in functions returning void.
std::string subRip(const std::vector<Row>& rows, SubRipOptions opt = {},
                   TextColumn col = TextColumn::First, FileEncoding enc = kCp1250) {
    Document doc;
    fill(doc, rows);
    StringSink out;
    EXPECT_TRUE(writeSubRip(doc, col, opt, enc, out));
    return out.data;
}

std::string microDvd(const std::vector<Row>& rows, TextColumn col = TextColumn::First) {
    Document doc;
    fill(doc, rows);
    StringSink out;
    EXPECT_TRUE(writeMicroDvd(doc, col, kCp1250, out));
    return out.data;
}

const std::vector<Row> kExample = {
    {u"00:00:01,000", u"00:00:02,500", u"Hello|world", u"Szia|világ"},
    {u"00:00:03,000", u"00:00:04,000", u"", u"Üres"},
    {u"00:00:05,000", u"00:00:06,000", u"Bye", u""}};

TEST(SubRipWriter, ThreeLineExample) {
    // Three line ends follow the time line of cue 2: its own, the one for the empty text row, and
    // the empty line that parts the cues.
    EXPECT_EQ(subRip(kExample),
              "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nworld\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n\r\n"
              "3\r\n00:00:05,000 --> 00:00:06,000\r\nBye");
}

TEST(SubRipWriter, OptionsShapeTheCues) {
    struct Case {
        const char* what;
        SubRipOptions opt;
        std::string expected;
    };
    // The options are, in order: leave out empty lines, no times, no text. Dropping the text
    // removes its row altogether: cue 2 is followed by two line ends under "numbers only", but by
    // three under "no times", where the empty text still has its row.
    const std::vector<Case> cases = {
        {"empty lines left out, numbering gapless",
         {true, false, false},
         "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nworld\r\n\r\n"
         "2\r\n00:00:05,000 --> 00:00:06,000\r\nBye"},
        {"no times", {false, true, false}, "1\r\nHello\r\nworld\r\n\r\n2\r\n\r\n\r\n3\r\nBye"},
        {"no text",
         {false, false, true},
         "1\r\n00:00:01,000 --> 00:00:02,500\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n\r\n"
         "3\r\n00:00:05,000 --> 00:00:06,000\r\n"},
        {"numbers only", {false, true, true}, "1\r\n\r\n2\r\n\r\n3\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(subRip(kExample, c.opt), c.expected) << c.what;
}

TEST(SubRipWriter, RowBreaksAndTheMissingFinalLineEnd) {
    struct Case {
        Text text;
        std::string lastCue;  // the bytes after the time line of the only cue
    };
    // Each "|" becomes a line end and the last row gets none, so "Hello|" ends with an empty row.
    // An empty text is the exception and does get a line end, which makes it the same bytes as
    // "|".
    const std::vector<Case> cases = {
        {u"Hello|", "Hello\r\n"},
        {u"|", "\r\n"},
        {u"|a", "\r\na"},
        {u"a||b", "a\r\n\r\nb"},
        {u"", "\r\n"},
        {u"<i>x</i>|y", "<i>x</i>\r\ny"},
        {u"árvíztűrő", "\xE1rv\xEDzt\xFBr\xF5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(subRip({{u"00:00:01,000", u"00:00:02,000", c.text, {}}}),
                  "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + c.lastCue)
            << toUtf8(c.text);
}

TEST(SubRipWriter, LinesWithoutTimesAreNeitherWrittenNorNumbered) {
    // Either time missing is enough to skip a line: the second has no start, the fourth no end.
    // "B" is the third line of the document but gets the number 2.
    const std::string out = subRip({{u"00:00:01,000", u"00:00:02,000", u"A", {}},
                                    {u"", u"00:00:03,000", u"lost", {}},
                                    {u"00:00:04,000", u"00:00:05,000", u"B", {}},
                                    {u"00:00:06,000", u"", u"last", {}}});
    // The document's last line is skipped, so the file ends with a line end.
    EXPECT_EQ(out,
              "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
              "2\r\n00:00:04,000 --> 00:00:05,000\r\nB\r\n");
}

TEST(SubRipWriter, SecondSubtitleUsesTheSharedTimes) {
    EXPECT_EQ(subRip(kExample, {}, TextColumn::Second),
              "1\r\n00:00:01,000 --> 00:00:02,500\r\nSzia\r\nvil\xE1g\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\n\xDCres\r\n\r\n"
              "3\r\n00:00:05,000 --> 00:00:06,000\r\n\r\n");
    // With empty lines left out, cue 3 disappears. The file then ends after one line end, not two,
    // because the empty line between cues is written only when another cue follows.
    EXPECT_EQ(subRip(kExample, {true, false, false}, TextColumn::Second),
              "1\r\n00:00:01,000 --> 00:00:02,500\r\nSzia\r\nvil\xE1g\r\n\r\n"
              "2\r\n00:00:03,000 --> 00:00:04,000\r\n\xDCres\r\n");
}

TEST(SubRipWriter, Utf8WithAndWithoutByteOrderMark) {
    const std::vector<Row> rows = {{u"00:00:01,000", u"00:00:02,000", u"ő ☺", {}}};
    // The flag in the encoding decides about the mark, which stands once, before the first cue
    // number. The rest is the same in both results.
    EXPECT_EQ(subRip(rows, {}, TextColumn::First, {Encoding::Utf8, true}),
              "\xEF\xBB\xBF"
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC5\x91 \xE2\x98\xBA");
    EXPECT_EQ(subRip(rows, {}, TextColumn::First, {Encoding::Utf8, false}),
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC5\x91 \xE2\x98\xBA");
}

TEST(SubRipWriter, RefusesInsteadOfReplacingACharacter) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:02,000", u"a☺b", {}}});
    StringSink out;
    EXPECT_FALSE(writeSubRip(doc, TextColumn::First, {}, kCp1250, out));
    // The refusal is the returned false. Whatever the sink holds by then, it must not contain a
    // "?" in place of the character.
    EXPECT_EQ(out.data.find('?'), std::string::npos);
}

TEST(MicroDvdWriter, LinesAsStoredAndNoFinalLineEnd) {
    // MicroDVD keeps "|" as its own row break, so the text goes out unchanged. An empty text still
    // gives a line with its frames, while a line without a start is skipped and leaves no gap.
    EXPECT_EQ(microDvd({{u"25", u"60", u"Hello|world", u"x"},
                        {u"75", u"100", u"", u""},
                        {u"", u"120", u"skipped", u""},
                        {u"130", u"150", u"<i>Bye</i>", u"y"}}),
              "{25}{60}Hello|world\r\n{75}{100}\r\n{130}{150}<i>Bye</i>");
    // The last document line has no end frame and is skipped, so the line before it keeps its line
    // end.
    EXPECT_EQ(
        microDvd({{u"25", u"60", u"a", u"Első"}, {u"75", u"", u"b", u"x"}}, TextColumn::Second),
        "{25}{60}Els\xF5\r\n");
}

TEST(Unencodable, FindsTheFirstWrittenLineAndWholeCharacter) {
    Document doc;
    fill(doc, {{u"", u"2", u"☺ unwritten", {}},
               {u"1", u"2", u"ok ő", {}},
               {u"3", u"4", u"x\U0001F600y", {}}});
    const auto bad = firstUnencodable(doc, TextColumn::First);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->line, 3u);
    // This character takes two UTF-16 units. Both must be returned together, as half a pair could
    // not be shown in a message.
    EXPECT_EQ(bad->character, u"\U0001F600");
    EXPECT_FALSE(firstUnencodable(doc, TextColumn::Second));
}

// What the writers write, the readers read back as it was.
TEST(Writers, ReadBackGivesTheSameLines) {
    const std::vector<Row> rows = {{u"00:00:01,000", u"00:00:02,500", u"Első|sor", {}},
                                   {u"00:01:03,000", u"00:01:04,000", u"<i>Ő</i>", {}}};
    for (const bool sub : {false, true}) {
        std::vector<Row> in = rows;
        // The frames match the times of the other rows at 25 a second: 63 s gives 1575 and 64 s
        // gives 1600, while 2.5 s gives 62.5, set here as 62.
        if (sub) in = {{u"25", u"62", u"Első|sor", {}}, {u"1575", u"1600", u"<i>Ő</i>", {}}};
        Document doc;
        fill(doc, in);
        StringSink out;
        ASSERT_TRUE(sub ? writeMicroDvd(doc, TextColumn::First, kCp1250, out)
                        : writeSubRip(doc, TextColumn::First, {}, kCp1250, out));
        RecordingInteraction ui;
        Session s(ui);
        s.editor.hibakiChecked = true;
        auto src = ByteSource::memory(out.data);
        openSequence(s, src, Side::Main);
        // Has to stop the test on a mismatch, since the loop below asks for one line of the
        // document per row of in.
        ASSERT_EQ(s.doc.lineCount(), in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            // Document lines are counted from 1 and the rows from 0.
            EXPECT_EQ(s.doc.lineAt(i + 1).start.view(), in[i].start);
            EXPECT_EQ(s.doc.lineAt(i + 1).end.view(), in[i].end);
            EXPECT_EQ(s.doc.lineAt(i + 1).text.view(), in[i].text);
        }
        EXPECT_TRUE(s.readErrors.empty());
    }
}

TEST(Writers, GaugeMovesOnlyForAHundredLinesOrMore) {
    // One size on each side of the limit of 100: at 99 lines the gauge is never touched, at 250 it
    // moves and must finish at 100.
    for (const size_t n : {99u, 250u}) {
        Document doc;
        std::vector<Row> rows(n, {u"1", u"2", u"x", {}});
        fill(doc, rows);
        RecordingInteraction ui;
        StringSink out;
        writeMicroDvd(doc, TextColumn::First, kCp1250, out, &ui);
        if (n < 100) {
            EXPECT_TRUE(ui.progressValues.empty());
        } else {
            ASSERT_FALSE(ui.progressValues.empty());
            EXPECT_EQ(ui.progressValues.back(), 100);
        }
    }
}

}  // namespace
}  // namespace melox
