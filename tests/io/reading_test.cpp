// The readers apart from the document: the kind detection, and what a sink
// receives (subtitles, second texts, repairs as data) for small fixtures.
#include <gtest/gtest.h>

#include "cli/recording_interaction.h"
#include "io/load.h"
#include "io/reading.h"

namespace melox {
namespace {

// Runs small fixtures through the kind detection and the readers and compares what comes out,
// field by field. The first two tests call detectKind directly and then through openSequence on a
// Session. Most of the others go through the helper read(), which feeds bytes held in memory to
// readSubtitles and returns a RecordingSink holding the cues, second texts and repairs in the
// order they came. kFaults is shared by three of them, so changing a row there shifts their
// expected texts and line numbers together. The last test starts from finished Repair values and
// checks the text lines made of them.
TEST(KindDetection, OneLineGivesAKindAndChangesNothing) {
    struct Case {
        TextView line;
        FileKind kind;
    };
    // A line that parses whole as an integer gives SubRip: a leading space, a minus sign or a $
    // prefix passes, a trailing space does not. 4294967296 is 2^32, one more than 32 unsigned bits
    // can hold, and gives no kind. A SubRip time row gives none either, so the number row above it
    // is what tells the kind.
    const Case cases[] = {
        {u"{1}{2}x", FileKind::MicroDvd},
        {u"{", FileKind::MicroDvd},
        {u"00:00:01.00,00:00:04.00", FileKind::SubViewer},
        {u"00:00:01.00,00:00:04", FileKind::None},  // too short for the last "."
        {u"1", FileKind::SubRip},
        {u" 12", FileKind::SubRip},
        {u"-3", FileKind::SubRip},
        {u"$1F", FileKind::SubRip},  // the integer parser takes hexadecimal
        {u"4294967296", FileKind::None},
        {u"12 ", FileKind::None},
        {u"\xFEFF"
         u"1",
         FileKind::None},  // a byte-order mark read as text
        {u"00:00:01,000 --> 00:00:02,000", FileKind::None},
        {u"", FileKind::None},
        {u"abc", FileKind::None},
    };
    for (const Case& c : cases) EXPECT_EQ(detectKind(c.line), c.kind) << toUtf8(c.line);
}

TEST(KindDetection, TheLoadSetsTheModeAndBoxesOfTheKindFound) {
    struct Case {
        std::string_view bytes;
        DocumentMode mode;
        TextView amount;
        // In time mode the limit is the length of the form itself: 00:00:00,000 has 12 characters.
        int maxLength;
    };
    const Case cases[] = {
        {"{1}{2}x\n", DocumentMode::Frame, u"0", 6},
        {"1\n00:00:01,000 --> 00:00:02,000\nx\n", DocumentMode::Time, u"00:00:00,000", 12},
        {"00:00:01.00,00:00:02.00\nx\n\n", DocumentMode::Time, u"00:00:00,000", 12},
    };
    for (const Case& c : cases) {
        RecordingInteraction ui;
        Session s(ui);
        // The editor starts in the opposite mode, so the checks below cannot pass on a mode that
        // was already right before the load.
        s.editor.applyMode(c.mode == DocumentMode::Time ? DocumentMode::Frame : DocumentMode::Time);
        ByteSource src = ByteSource::memory(c.bytes);
        openSequence(s, src, Side::Main);
        EXPECT_EQ(s.editor.mode(), c.mode) << c.bytes;
        EXPECT_EQ(s.editor.rememberedMode, c.mode) << c.bytes;
        EXPECT_EQ(s.editor.emodositas, c.amount) << c.bytes;
        EXPECT_EQ(s.editor.valueMaxLength, c.maxLength) << c.bytes;
    }
}

/// Keeps everything a reader hands over.
struct RecordingSink : ReadSink {
    std::vector<ReadCue> cues;
    std::vector<Text> seconds;
    std::vector<Repair> repairs;
    size_t lines = 0;  ///< lines beside which second texts go; 0: none

    void appendCue(const ReadCue& cue) override { cues.push_back(cue); }
    // Records the text even when no line is left for it, and returns the number of the line that
    // took it, counted from 1. With lines = 3 the third text gets 3 and the fourth gets 0.
    size_t putSecondText(TextView text) override {
        seconds.emplace_back(text);
        return seconds.size() <= lines ? seconds.size() : 0;
    }
    void repair(Repair r) override { repairs.push_back(std::move(r)); }
};

// Reads bytes as the given kind without detecting it, so a test can pass options straight to the
// reader. A second-side read gets a sink with three lines to put texts beside, a main-side read
// gets none.
RecordingSink read(FileKind kind, std::string_view bytes, ReadOptions opt = {}) {
    RecordingSink sink;
    sink.lines = opt.side == Side::Second ? 3 : 0;
    ByteSource src = ByteSource::memory(bytes);
    TextLineReader lines(src, {});
    Text first;
    // This row has to be taken before readSubtitles runs: the reader receives it as a separate
    // argument and goes on from the row after it.
    lines.next(first);  // the line that gave the kind
    readSubtitles(kind, first, lines, sink, opt);
    return sink;
}

// One of each repair the SubRip reader makes, with the line numbers the list
// has always shown (the lines counted when the repair was found).
constexpr std::string_view kFaults =
    "1\n"
    "00:00:01,000 --> 00:00:04,000\n"
    " Space first\n"
    "\n"
    "2\n"
    "00:00:03,500 --> 00:00:00,500\n"
    "Starts before the end above, ends before it starts\n"
    "\n"
    "3\n"
    "00:00:05,000 --> 00:00:75,000\n"
    "\n"
    "Empty row first\n"
    "\n"
    "4\n"
    "Text where the time belongs\n"
    "\n"
    "00:01:20,000 --> 00:01:21,000\n"
    "No number before me\n";

TEST(SubRipSink, ReceivesWholeSubtitlesAndTheRepairsAsData) {
    const RecordingSink sink = read(FileKind::SubRip, kFaults);

    // Four number rows give five cues, because the closing time row opens a subtitle without a
    // number of its own.
    ASSERT_EQ(sink.cues.size(), 5u);
    EXPECT_EQ(sink.cues[0].text, u"Space first");
    // A start after its own end is reported but kept as read. It also lies before the previous
    // end, 00:00:04,000, yet the list below holds no StartBeforePreviousEnd for it.
    EXPECT_EQ(sink.cues[1].start, u"00:00:03,500");
    EXPECT_EQ(sink.cues[2].end, u"00:01:15,000");  // carried over
    // Rows are joined with "|", so an empty first row leaves a break at the front. The repair
    // reports it and the text keeps it.
    EXPECT_EQ(sink.cues[2].text, u"|Empty row first");
    EXPECT_EQ(sink.cues[3].start, u"00:00:75,000");  // the last end time, as read
    EXPECT_EQ(sink.cues[3].text, u"Text where the time belongs");
    EXPECT_EQ(sink.cues[4].text, u"No number before me");  // the last one, stored untidied
    for (const ReadCue& c : sink.cues) EXPECT_EQ(c.entry, TextEntry::Store);

    using K = RepairKind;
    // The line number can trail the subtitle concerned. The carried time belongs to the third
    // subtitle but bears 2, as only two were counted when its time row was read; NumberFormat
    // bears 3 for the fourth in the same way.
    const std::vector<Repair> expected = {
        {K::LeadingSpace, 1, u" Space first", u"Space first"},
        {K::StartAfterEnd, 2, u"00:00:03,500", {}, u"00:00:00,500"},
        {K::TimeCarried, 2, u"00:00:75,000", u"00:01:15,000"},
        {K::LeadingRowBreak, 3, u"|Empty row first"},
        {K::NumberFormat, 3, u"Text where the time belongs", u"00:00:75,000"},
        {K::MissingNumber, 5, u"00:01:20,000 --> 00:01:21,000"},
    };
    // Comparing the whole list also catches a repair made twice, left out or made in another
    // order.
    EXPECT_EQ(sink.repairs, expected);
}

TEST(SubRipSink, TheListLinesAreThoseTheDocumentLoadShows) {
    const RecordingSink sink = read(FileKind::SubRip, kFaults);
    RecordingInteraction ui;
    Session s(ui);
    s.editor.hibakiChecked = true;
    ByteSource src = ByteSource::memory(kFaults);
    const LoadResult r = openSequence(s, src, Side::Main);
    // The same bytes pass through two different sinks here, the recording one and the one behind
    // the document load, and have to give equal repairs.
    EXPECT_EQ(r.repairs, sink.repairs);
    EXPECT_EQ(s.readErrors, readErrorList(sink.repairs));
    // Stops the test before the fixed indexes below could run past the end of a shorter list.
    ASSERT_GE(s.readErrors.size(), 5u);
    EXPECT_EQ(s.readErrors[1], u"Hiba oka: sor elején space van->törölve a space");
    EXPECT_EQ(s.readErrors[3], u"A hibás sor:");
    EXPECT_EQ(s.readErrors[4], u" Space first");
}

TEST(SubRipSink, ATextLongerThanTheTargetKeepsIsReportedAsCut) {
    ReadOptions opt;
    opt.textLimit = 5;
    // Leading breaks are left out of the count: "abcdefgh" has 8 characters against a limit of 5,
    // so "abcde" stays and the 3 characters "fgh" are cut. With the breaks counted, the kept part
    // would be "||abc".
    opt.dropsLeadingBreaks = true;
    const RecordingSink sink =
        read(FileKind::SubRip, "1\n00:00:01,000 --> 00:00:02,000\n||abcdefgh\n\n", opt);
    ASSERT_EQ(sink.cues.size(), 1u);
    EXPECT_EQ(sink.cues[0].text, u"||abcdefgh");  // as read: the target's store cuts it
    ASSERT_EQ(sink.repairs.size(), 1u);
    Repair cut{RepairKind::TextCut, 1, u"fgh", u"abcde"};
    cut.cutCharacters = 3;
    EXPECT_EQ(sink.repairs[0], cut);
}

TEST(SecondTexts, GoBesideTheLinesAndTheirCutsNameTheLineThatGotThem) {
    ReadOptions opt;
    opt.side = Side::Second;
    opt.textLimit = 4;
    const RecordingSink sink = read(FileKind::MicroDvd, "{1}{2}one\n{3}{4}second\n", opt);
    // The limit of 4 does not shorten what the sink receives: "second" arrives whole, and only the
    // repair tells that "nd" lies past "seco".
    EXPECT_EQ(sink.seconds, (std::vector<Text>{u"one", u"second"}));
    EXPECT_TRUE(sink.cues.empty());
    ASSERT_EQ(sink.repairs.size(), 1u);
    // The sink answered 2 when it took this text, and the cut bears that number.
    EXPECT_EQ(sink.repairs[0].line, 2u);
    EXPECT_EQ(sink.repairs[0].read, u"nd");

    // The SubRip reader hands on every text, also those past the last line:
    // what has no line left is the sink's to count.
    const RecordingSink srt =
        read(FileKind::SubRip,
             "1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n00:00:03,000 --> 00:00:04,000\nb\n\n"
             "3\n00:00:05,000 --> 00:00:06,000\nc\n\n4\n00:00:07,000 --> 00:00:08,000\nd\n",
             {.side = Side::Second});
    // The sink has three lines, so "d" is answered with 0, and it must be handed over all the
    // same.
    EXPECT_EQ(srt.seconds, (std::vector<Text>{u"a", u"b", u"c", u"d"}));
    EXPECT_TRUE(srt.cues.empty());
}

// One machine for both sides: a second subtitle finds the texts the file
// gives as the document, and makes the same repairs.
TEST(SecondTexts, SubRipFindsTheTextsAndRepairsOfTheMainSide) {
    const RecordingSink main = read(FileKind::SubRip, kFaults);
    const RecordingSink second = read(FileKind::SubRip, kFaults, {.side = Side::Second});
    std::vector<Text> texts;
    for (const ReadCue& c : main.cues) texts.push_back(c.text);
    EXPECT_EQ(second.seconds, texts);
    // Five texts meet three lines here, so the last two are answered with 0. The repairs must
    // still bear the main side's numbers, up to 5 for the missing number.
    EXPECT_EQ(second.repairs, main.repairs);
    EXPECT_TRUE(second.cues.empty());
}

TEST(RepairList, EachRepairBecomesItsListLines) {
    using K = RepairKind;
    struct Case {
        Repair repair;
        std::vector<Text> lines;
    };
    // The repair carries 220 characters of a cut that was 300 long. The list therefore prints the
    // count from cutCharacters and ends the text with "..." because shortened is set.
    Repair longCut{K::TextCut, 7, Text(220, u'x')};
    longCut.cutCharacters = 300;
    longCut.shortened = true;
    const Case cases[] = {
        {longCut,
         {u"", u"Hiba oka: a szöveg hosszabb 220 karakternél->levágva",
          u"Ebben a sorban fordult elő a hiba: 7",
          u"Levágott rész (300 karakter): " + Text(220, u'x') + u"..."}},
        {{K::StartBeforePreviousEnd, 0, u"00:00:01,000", {}, u"00:00:02,000"},
         {u"", u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
          u"A/Az 1. sor Befejező ideje: 00:00:02,000",
          u"A/Az 2. sor Kezdő ideje:     00:00:01,000"}},
        {{K::StartBeforePreviousEnd, 5, u"00:00:01,000", {}, u"00:00:02,000"},
         {u"", u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
          u"A/Az 4. sor Befejező ideje: 00:00:02,000",
          u"A/Az 5. sor Kezdő ideje:     00:00:01,000"}},
        {{K::NumberTooBig, 0, u"4294967296", {}, u"00:00:01,000 --> 00:00:02,000"},
         {u"", u"Hiba oka: túl nagy sorszám->a felirat kimaradt", u"A hibás sor: 4294967296",
          u"A kimaradt felirat ideje: 00:00:01,000 --> 00:00:02,000"}},
    };
    for (const Case& c : cases) {
        // appendListLines adds to what the list holds, so each case needs a fresh one.
        std::vector<Text> list;
        appendListLines(list, c.repair);
        EXPECT_EQ(list, c.lines) << static_cast<int>(c.repair.kind);
    }
}

}  // namespace
}  // namespace melox
