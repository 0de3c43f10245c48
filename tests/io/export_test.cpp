/*
 * Tests the text export from its smallest steps up to a whole run: splitting and joining rows, tag
 * treatment, time forms, complete formats, and finally the outcome reported to the caller. The
 * format tests fill a document, pass it through one helper with a fixed context, and compare the
 * result as text, as CR LF lines or as Windows-1250 bytes. The set of golden files must equal the
 * set of formats the engine exports, so a new format needs its own golden file. The worked
 * examples put one subtitle through different layouts, which makes them the quickest place to see
 * what a format does.
 */
#include "io/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "core/encoding.h"
#include "core/timecode.h"
#include "support/document_builder.h"
#include "support/paths.h"

namespace melox {
namespace {

// Start, end and text of a line; the exports get the texts exactly as given,
// as a reader leaves them.
void fill(Document& doc, std::initializer_list<testing_support::LineSpec> rows) {
    // Appends to what the document already holds, so calls in a loop build up one document.
    testing_support::appendLines(doc, rows, testing_support::Entry::Written);
}

// The fixed date keeps the output of formats that print one repeatable. The frame rate stays at
// its default; tests of frame documents set it themselves.
ExportContext timeContext() {
    ExportContext ctx;
    ctx.mode = DocumentMode::Time;
    ctx.today = {2024, 3, 7};
    return ctx;
}

// Failures are recorded with ADD_FAILURE because the ASSERT macros need a function returning void.
// The caller goes on with an empty text, so an unknown format name can cause a second failure in
// the comparison that follows.
Text run(const Document& doc, TextView format, const ExportContext& ctx = timeContext()) {
    const CatalogueEntry* e = findFormat(format);
    if (!e) {
        ADD_FAILURE() << "no format " << toUtf8(format);
        return {};
    }
    auto text = exportText(doc, *e, ctx);
    if (!text) {
        ADD_FAILURE() << "not exported: " << toUtf8(format);
        return {};
    }
    return *text;
}

std::string bytes(TextView text) {
    // A character outside Windows-1250 makes encodeCp1250 return a value, which is reported here,
    // ahead of the byte comparison in the caller.
    std::string out;
    EXPECT_FALSE(encodeCp1250(text, out).has_value());
    return out;
}

// Each line must be closed by CR LF, so the scan has to stop exactly at the end of the text. For
// "a" followed by two CR LF pairs, the start moves from 0 to 3 to 5 and the result is "a" and an
// empty line. An empty text gives no lines and passes.
std::vector<Text> crlfLines(TextView text) {
    std::vector<Text> out;
    size_t from = 0;
    for (size_t at; (at = text.find(u"\r\n", from)) != TextView::npos; from = at + 2)
        out.emplace_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "text does not end with CR LF";
    return out;
}

// --- shared pieces ------------------------------------------------------------

struct SplitCase {
    const char16_t* text;
    Rows rows;
};

TEST(ExportRows, SplitterKeepsAtMostThreeRows) {
    // The count is the number of separators plus one, capped at three, except that an empty text
    // has no rows at all. "a|" therefore counts two rows, the second one empty, while in "a|b|c|d"
    // the fourth row is dropped and not folded into the third.
    const SplitCase cases[] = {
        {u"", {u"", u"", u"", 0}},           {u"abc", {u"abc", u"", u"", 1}},
        {u"a|b", {u"a", u"b", u"", 2}},      {u"a|b|c", {u"a", u"b", u"c", 3}},
        {u"a|b|c|d", {u"a", u"b", u"c", 3}}, {u"a|b|c|d|e", {u"a", u"b", u"c", 3}},
        {u"a|", {u"a", u"", u"", 2}},        {u"|", {u"", u"", u"", 2}},
        {u"||", {u"", u"", u"", 3}},         {u"|x||", {u"", u"x", u"", 3}},
    };
    for (const auto& c : cases) {
        const Rows r = splitRows(c.text);
        SCOPED_TRACE(toUtf8(c.text));
        EXPECT_EQ(r.row1, c.rows.row1);
        EXPECT_EQ(r.row2, c.rows.row2);
        EXPECT_EQ(r.row3, c.rows.row3);
        EXPECT_EQ(r.count, c.rows.count);
    }
}

// The count decides, not the content: "a|" has an empty second row but still gets its joiner after
// the "a". An empty text has count 0 and yields nothing.
TEST(ExportRows, JoinerGoesOnlyBetweenCountedRows) {
    EXPECT_EQ(joinRows(splitRows(u""), u"//"), u"");
    EXPECT_EQ(joinRows(splitRows(u"a"), u"//"), u"a");
    EXPECT_EQ(joinRows(splitRows(u"a|"), u"//"), u"a//");
    EXPECT_EQ(joinRows(splitRows(u"a|b|c|d"), u"\\N"), u"a\\Nb\\Nc");
    EXPECT_EQ(joinRows(splitRows(u"a|b"), u""), u"ab");
}

struct TagCase {
    TagTreatment treatment;
    const char16_t* in;
    const char16_t* out;
};

TEST(ExportTags, TreatmentsTouchOnlyTheExactLowerCaseTags) {
    using T = TagTreatment;
    // Stripping repeats until no tag is left: deleting a tag that splits another one joins the two
    // halves, and the tag they form goes too. Bracing puts its code between the halves, so they
    // stay apart. BraceThenStrip works in two passes: an italic tag split by an underline tag is
    // not seen by the first, and the second deletes the underline tag and then the italic tag this
    // uncovers, so no brace code appears.
    const TagCase cases[] = {
        {T::Strip, u"<i>a</i> <b>b</b> <u>c</u>", u"a b c"},
        {T::Strip, u"<I>a</I><br><s>", u"<I>a</I><br><s>"},
        {T::Strip, u"<<i>i>x<</b>/b>", u"x"},  // a tag left behind by a deletion goes too
        {T::Strip, u"<i></i>", u""},
        {T::StripClosing, u"<i>a</i><b>b</b><u>c</u>", u"<i>a<b>b<u>c"},
        {T::StripClosing, u"<</i>/i>", u""},
        {T::Brace, u"<i>a</i><b>b</b><u>c</u>", u"{\\i1}a{\\i0}{\\b1}b{\\b0}{\\u1}c{\\u0}"},
        {T::BraceNoUnderline, u"<i>a</i><u>c</u>", u"{\\i1}a{\\i0}<u>c</u>"},
        {T::BraceThenStrip, u"<b>a</b> <u>c</u>", u"{\\b1}a{\\b0} c"},
        // the stripper after the braces takes every tag the braces left, not only underline
        {T::BraceThenStrip, u"<<u>i>x<</u>/i>", u"x"},
        {T::BraceThenStrip, u"<<u>b>y<</u>/b> <I>", u"y <I>"},
        {T::Brace, u"<<i>i>", u"<{\\i1}i>"},
        {T::None, u"<i>a</i>", u"<i>a</i>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.in));
        EXPECT_EQ(applyTags(c.in, c.treatment), c.out);
    }
}

struct FormCase {
    TimeForm form;
    const char16_t* timeCode;
    const char16_t* out;
};

TEST(ExportTimeForms, DigitsAreCopiedAndCutNeverCarried) {
    using F = TimeForm;
    const char16_t* t = u"01:02:03,456";
    // Digits below the second are cut, not rounded. A frame is 40 ms here, as timeForm gets no
    // rate: 456 ms is frame 11, 500 is frame 12 and 999 is frame 24. Milliseconds, Centiseconds
    // and Deciseconds begin with the total seconds, so 01:02:03,456 is 3723 s and gives 3723456,
    // 372345 or 37234. Zero seconds still write their 0, which makes 500 ms "0500", yet a zero
    // time in Milliseconds is a bare "0".
    const FormCase cases[] = {
        {F::HH_MM_SS, t, u"01:02:03"},
        {F::H_MM_SS, t, u"1:02:03"},
        {F::HH_MM_SS_cc, t, u"01:02:03:45"},
        {F::HH_MM_SSdotcc, t, u"01:02:03.45"},
        {F::H_MM_SSdotcc, t, u"1:02:03.45"},
        {F::HH_MM_SSdotd, t, u"01:02:03.4"},
        {F::H_MM_SSdotd, t, u"1:02:03.4"},
        {F::HH_MM_SS_ff, t, u"01:02:03:11"},
        {F::HH_MM_SS_ffSemicolon, t, u"01;02;03;11"},
        {F::HMMSSmmm, t, u"10203456"},
        {F::Full, t, u"01:02:03,456"},
        {F::Milliseconds, t, u"3723456"},
        {F::Centiseconds, t, u"372345"},
        {F::Deciseconds, t, u"37234"},
        {F::SecondsHundredths, t, u"3723 45"},
        {F::MinutesSeconds, t, u"62:03.45"},
        // the first hour digit is dropped whatever it is
        {F::H_MM_SSdotcc, u"10:00:00,000", u"0:00:00.00"},
        {F::H_MM_SS, u"12:00:00,000", u"2:00:00"},
        {F::H_MM_SSdotd, u"23:59:59,999", u"3:59:59.9"},
        // 999 ms: frame 24, hundredths 99, tenths 9
        {F::HH_MM_SS_ff, u"00:00:00,999", u"00:00:00:24"},
        {F::HH_MM_SS_cc, u"00:00:00,999", u"00:00:00:99"},
        {F::HH_MM_SSdotd, u"00:00:00,999", u"00:00:00.9"},
        {F::HH_MM_SS_ff, u"00:00:03,500", u"00:00:03:12"},
        {F::HH_MM_SS_ffSemicolon, u"00:00:00,039", u"00;00;00;00"},
        // the computed forms
        {F::Milliseconds, u"00:00:00,000", u"0"},
        {F::Milliseconds, u"00:00:00,500", u"0500"},
        {F::Milliseconds, u"00:01:02,050", u"62050"},
        {F::Centiseconds, u"00:00:00,000", u"000"},
        {F::Centiseconds, u"00:00:01,009", u"100"},
        {F::Deciseconds, u"00:00:00,000", u"00"},
        {F::SecondsHundredths, u"00:00:00,000", u"00 00"},
        {F::SecondsHundredths, u"00:00:05,200", u"05 20"},
        {F::SecondsHundredths, u"00:02:05,450", u"125 45"},
        {F::MinutesSeconds, u"00:00:00,000", u"00:00.00"},
        {F::MinutesSeconds, u"01:40:00,000", u"100:00.00"},
        // anything that is not a complete time code counts as zero
        {F::HH_MM_SS_cc, u"", u"00:00:00:00"},
        {F::H_MM_SS, u"1:2:3", u"0:00:00"},
        {F::HMMSSmmm, u"0a:00:00,000", u"00000000"},
        {F::Milliseconds, u"123", u"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.timeCode) + " form " + std::to_string(static_cast<int>(c.form)));
        EXPECT_EQ(timeForm(c.form, c.timeCode), c.out);
    }
}

struct StoredCase {
    DocumentMode mode;
    const char16_t* stored;
    const char16_t* timeCode;
};

TEST(ExportTimeCodes, FrameNumbersAreConvertedOnlyInFrameDocuments) {
    // In a time document a value counts only as a complete time code with a comma, so a bare
    // number becomes zero. In a frame document a whole number is divided by the rate: 90037 / 25
    // is 3601.48 s, hence 01:00:01,480. A complete time code passes through unchanged there too,
    // while a minus sign or a stray letter makes the value zero.
    const StoredCase cases[] = {
        {DocumentMode::Time, u"00:00:01,500", u"00:00:01,500"},
        {DocumentMode::Time, u"25", u"00:00:00,000"},
        {DocumentMode::Time, u"", u"00:00:00,000"},
        {DocumentMode::Time, u"00:00:01.500", u"00:00:00,000"},
        {DocumentMode::Frame, u"25", u"00:00:01,000"},
        {DocumentMode::Frame, u"0", u"00:00:00,000"},
        {DocumentMode::Frame, u"90037", u"01:00:01,480"},
        {DocumentMode::Frame, u"999999", u"11:06:39,960"},
        {DocumentMode::Frame, u"00:00:02,000", u"00:00:02,000"},
        {DocumentMode::Frame, u"", u"00:00:00,000"},
        {DocumentMode::Frame, u"-25", u"00:00:00,000"},
        {DocumentMode::Frame, u"12a", u"00:00:00,000"},
    };
    ExportContext ctx = timeContext();
    ctx.frameRate = 25;
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(modeText(c.mode)) + " " + toUtf8(c.stored));
        ctx.mode = c.mode;
        EXPECT_EQ(exportTimeCode(c.stored, ctx), c.timeCode);
    }
    ctx.mode = DocumentMode::Frame;
    ctx.frameRate = 0;  // an unreadable rate box never gives a garbled time
    EXPECT_EQ(exportTimeCode(u"100", ctx), u"00:00:00,000");
}

TEST(ExportTimeCodes, DatesAreWrittenWithFourDigitYears) {
    EXPECT_EQ(isoDate({2023, 12, 31}), u"2023-12-31");
    // The year is padded on the left, so even 987 keeps the date at ten characters.
    EXPECT_EQ(isoDate({987, 1, 2}), u"0987-01-02");
}

// --- the formats -----------------------------------------------------------------

// The same document for every golden file: a two-row text with tags, an empty
// text that must leave no trace, four rows above ten hours, a tag-only text
// whose end lies before its start, and a long accented row at time zero.
void fillGoldenDocument(Document& doc) {
    // Each golden file is compared with the export of these lines, so a change here calls for new
    // golden files.
    fill(doc, {
                  {u"00:00:01,000", u"00:00:03,500", u"Hello|<i>world</i>"},
                  {u"00:00:04,000", u"00:00:05,000", u""},
                  {u"10:02:03,999", u"12:00:00,040", u"a|b|c|d"},
                  {u"00:01:40,450", u"00:00:02,000", u"<i></i>"},
                  {u"00:00:00,000", u"00:00:00,500",
                   u"Árvíztűrő tükörfúrógép, hosszabb mint harminchárom|<b>két</b> <u>sor</u>"},
              });
}

std::filesystem::path goldenDir() {
    return std::filesystem::path(MELOX_FIXTURES) / "export";
}

std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ExportGolden, EveryGoldenFileMatchesByteForByte) {
    Document doc;
    fillGoldenDocument(doc);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(goldenDir())) {
        if (entry.path().extension() != ".out") continue;
        // The file stem is the format's catalogue name in UTF-8, so renaming a format means
        // renaming its golden file as well.
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        const Text name = fromUtf8(stem);
        ASSERT_NE(findFormat(name), nullptr);
        EXPECT_EQ(bytes(run(doc, name)), readBytes(entry.path()));
        ++compared;
    }
    // Without this count an emptied folder would pass, since the loop would compare nothing. The
    // number has to grow with each golden file added.
    EXPECT_EQ(compared, 44);
}

TEST(ExportGolden, EveryWrittenFormatHasAGoldenFile) {
    std::set<std::string> golden;
    for (const auto& entry : std::filesystem::directory_iterator(goldenDir()))
        if (entry.path().extension() == ".out") golden.insert(entry.path().stem().string());
    std::set<std::string> exported;
    for (TextView name : exportedFormatNames()) exported.insert(toUtf8(name));
    EXPECT_EQ(exported, golden);
    for (const auto& e : catalogue()) {
        // A format of the SaveDriver layout can be flagged as written and must still be absent
        // from exportedFormatNames, because its text does not come from this engine.
        const bool engineWrites = e.written && e.layout != LayoutFamily::SaveDriver;
        EXPECT_EQ(exported.count(toUtf8(e.name)) == 1, engineWrites) << toUtf8(e.name);
    }
}

struct WorkedExample {
    const char16_t* format;
    // Lines ahead of the subtitle, which the comparison skips; a format that gains a header line
    // needs this number raised.
    size_t headerLines;
    std::vector<Text> lines;  ///< what the one subtitle writes
};

TEST(ExportFormats, WorkedExamplesOfOneSubtitle) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:03,500", u"Hello|<i>world</i>"}});
    // The end time 3,500 shows the time forms side by side: hundredths end in 50, frames in 12,
    // and MPlayer2 counts 35 tenths. Captions 32 pads the first row to 33 characters, here 5
    // letters and 28 spaces. Cheetah marks the end of a caption with a second, empty caption at
    // the end time. ViPlay drops the closing tag but keeps the opening one, and LRC runs the rows
    // together without a space.
    const WorkedExample examples[] = {
        {u"Advanced SubStation Alpha",
         13,
         {u"Dialogue: 0,0:00:01.00,0:00:03.50,Default,,0000,0000,0000,,Hello\\N{\\i1}world{\\i0}"}},
        {u"SubStation Alpha",
         11,
         {u"Dialogue: Marked=0,0:00:01.00,0:00:03.50,Default,NTP,0000,0000,0000,!Effect,"
          u"Hello\\N{\\i1}world{\\i0}"}},
        {u"DVD Subtitle System", 0, {u"00:00:01:00 00:00:03:50 Hello//world"}},
        {u"MAC DVD Studio Pro", 0, {u"00:00:01:00\t00:00:03:12\tHello<P>world"}},
        {u"MPlayer2", 0, {u"[10][35]Hello|world"}},
        {u"Captions 32", 0, {u"00:00:01:00 , 00:00:03:50 , Hello" + Text(28, u' ') + u"|world"}},
        {u"Karaoke Lyrics LRC", 5, {u"[00:01.00]Helloworld", u"[00:03.50]"}},
        {u"Karaoke Lyrics VKT", 7, {u"{100 Helloworld}", u"{350 }"}},
        {u"ViPlay Subtitle File", 1, {u"00:00:01,000-00:00:03,500=Hello|<i>world"}},
        {u"Sonic Scenarist", 15, {u"1\t\t00:00:01:00\t00:00:03:12\tHello world"}},
        {u"Spruce DVDMaestro", 10, {u"0001\t\t00:00:01:00\t00:00:03:12\tHello world"}},
        {u"Adobe Encore DVD", 0, {u"00:00:01:00 00:00:03:12 Hello", u"world"}},
        {u"Cheetah",
         3,
         {u"** Caption Number 1", u"*PopOn", u"*T 00:00:01:00", u"*BottomUp", u"*Lf01", u"Hello",
          u"world", u"", u"** Caption Number 2", u"*PopOn", u"*T 00:00:03:50", u"*BottomUp",
          u"*Lf01", u"", u""}},
        {u"SAMI Captioning",
         10,
         {u"   <SYNC START=1000>", u"      <P CLASS=SUBTTL>Hello<br><i>world</i>",
          u"   <SYNC START=3500>", u"      <P CLASS=SUBTTL>&nbsp;"}},
        {u"Panimator", 0, {u"/d 01 00", u"Hello", u"world", u"/d 03 50", u"/c"}},
        {u"Ulead DVD Workshop 2.0", 7, {u"#0 00;00;01;00 00;00;03;12", u"Hello", u"world"}},
    };
    for (const auto& ex : examples) {
        SCOPED_TRACE(toUtf8(ex.format));
        const std::vector<Text> lines = crlfLines(run(doc, ex.format));
        // Has to stop the test before the block is cut out: with fewer lines the iterators below
        // would run past the end. Lines after the block, such as a footer, are not compared.
        ASSERT_GE(lines.size(), ex.headerLines + ex.lines.size());
        const std::vector<Text> block(
            lines.begin() + static_cast<long>(ex.headerLines),
            lines.begin() + static_cast<long>(ex.headerLines + ex.lines.size()));
        EXPECT_EQ(block, ex.lines);
    }
}

TEST(ExportFormats, CaptionsDatIsAByteLayoutWithoutCarriageReturns) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:03,500", u"Hello|<i>world</i>"}});
    const std::string prefix("\x42\xF0\x20\xE9\x20\x30\x31\x35\x20\x41\xF4\x20\x20\x20\x20\x20",
                             16);
    // The lengths are spelled out because the data holds NUL bytes: built from the literal alone,
    // this string would end at once. Rows end in a bare LF, and a CR occurs only in the closing
    // NUL CR LF. The same sixteen-byte prefix stands before each row.
    const std::string expected = std::string("\0\n#S00001000025000\n", 19) + prefix + "Hello\n" +
                                 prefix + "world\n" + std::string("\0\r\n", 3);
    EXPECT_EQ(bytes(run(doc, u"Captions DAT")), expected);
    // The text variant has another letter after the # and a readable prefix; the digits and the
    // closing bytes are the same.
    const std::string text = std::string("\0\n#T00001000025000\n", 19) + "BG @015 A Hello\n" +
                             "BG @015 A world\n" + std::string("\0\r\n", 3);
    EXPECT_EQ(bytes(run(doc, u"Captions DAT text")), text);
}

TEST(ExportFormats, CpcMarkerIsTheCodePageBytes) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:03,500", u"a|b"}});
    // The literals are split after the 0xB3 byte because a hex escape takes in every hex digit
    // that follows, so an attached "0" would become part of it. The end time gets a line of its
    // own with nothing after the last marker.
    EXPECT_EQ(bytes(run(doc, u"CPC-600")),
              "~CPCC6.38~;UpperLower;PopOn;01;\r\n"
              "00:00:01:00\xB3"
              "0NEN\xB3"
              "a\\b\r\n"
              "00:00:03:50\xB3"
              "0NEN\xB3\r\n");
}

TEST(ExportFormats, CaptionsThirtyTwoKeepsAThirdRowAndCutsEachRow) {
    Document doc;
    const Text longRow(40, u'x');
    fill(doc, {{u"00:00:01,000", u"00:00:02,000", u"a|b|c"},
               {u"00:00:01,000", u"00:00:02,000", u"|b"},
               {u"00:00:01,000", u"00:00:02,000", u"only"},
               {u"00:00:01,000", u"00:00:02,000", u"<b></b>"}});
    Document longDoc;
    const Text longText = longRow + u"|" + longRow + u"|" + longRow;
    fill(longDoc, {{u"00:00:01,000", u"00:00:02,000", longText}});

    const Text lead = u"00:00:01:00 , 00:00:02:00 , ";
    const Text x33(33, u'x');
    // The first row fills a field of 33 characters, so "a" gets 32 spaces, "only" gets 29 and an
    // empty row gets all 33. Rows two and three follow the separator, joined by a space. The
    // tag-only line has no rows left after stripping, so it keeps its times but loses both the
    // field and the separator.
    EXPECT_EQ(
        crlfLines(run(doc, u"Captions 32")),
        (std::vector<Text>{lead + u"a" + Text(32, u' ') + u"|b c", lead + Text(33, u' ') + u"|b",
                           lead + u"only" + Text(29, u' ') + u"|", lead}));
    // Each of the three rows is cut from 40 to 33 characters on its own, before they are joined.
    EXPECT_EQ(crlfLines(run(longDoc, u"Captions 32")),
              (std::vector<Text>{lead + x33 + u"|" + x33 + u" " + x33}));
}

// A character beyond the Basic Multilingual Plane is two UTF-16 units but one
// character of a field: cutting by units would split it, padding by units
// would leave the row short.
TEST(ExportFormats, CaptionsThirtyTwoCutsAndPadsByCharacters) {
    const Text smile = u"\U0001F600";
    // The repeating constructor of Text takes a single UTF-16 unit and the smile needs two, so the
    // whole string is repeated by hand.
    auto times = [](const Text& t, size_t n) {
        Text out;
        for (size_t i = 0; i < n; ++i) out += t;
        return out;
    };
    Document doc;
    for (const Text& text : {Text(32, u'x') + smile + u"z|" + times(smile, 34), times(smile, 2)})
        fill(doc, {{u"00:00:01,000", u"00:00:02,000", text}});
    const Text lead = u"00:00:01:00 , 00:00:02:00 , ";
    const Text out = run(doc, u"Captions 32");
    // The first row has 34 characters, so the cut at 33 drops the z and keeps the smile; counted
    // in units it would fall between the two halves of the smile. Two smiles are two characters
    // and get 31 spaces, where counting units would give 29.
    EXPECT_EQ(crlfLines(out),
              (std::vector<Text>{lead + Text(32, u'x') + smile + u"|" + times(smile, 33),
                                 lead + times(smile, 2) + Text(31, u' ') + u"|"}));
    EXPECT_EQ(toUtf8(out).find("\xEF\xBF\xBD"), std::string::npos);  // no U+FFFD
}

TEST(ExportFormats, DocumentWithoutTextsGivesHeaderAndFooterOnly) {
    Document doc;
    // The line has times but an empty text, which is enough to leave it out entirely. A text that
    // only becomes empty when its tags are stripped is different: Captions 32 still writes its
    // times.
    fill(doc, {{u"00:00:01,000", u"00:00:02,000", u""}});
    EXPECT_EQ(run(doc, u"Cheetah"), u"*NonDropFrame\r\n*Width 32\r\n\r\n");
    EXPECT_EQ(run(doc, u"Pinnacle Impression"), Text(49, u'-') + u"\r\n#INPOINT OUTPOINT PATH\r\n" +
                                                    Text(49, u'-') + u"\r\n" + Text(49, u'-') +
                                                    u"\r\n");
    EXPECT_EQ(bytes(run(doc, u"Captions DAT")), std::string("\0\n\0\r\n", 5));
    // This layout has neither header nor footer, so a successful export can be an empty text;
    // success has to be read from the optional, not from the length.
    EXPECT_EQ(run(doc, u"MPlayer2"), u"");
}

TEST(ExportFormats, KaraokeVktDiffersOnlyInTheDateLine) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:02,000", u"x"}});
    ExportContext a = timeContext(), b = timeContext();
    a.today = {2024, 3, 7};
    b.today = {1999, 12, 31};
    std::vector<Text> la = crlfLines(run(doc, u"Karaoke Lyrics VKT", a));
    std::vector<Text> lb = crlfLines(run(doc, u"Karaoke Lyrics VKT", b));
    EXPECT_EQ(la[4], u"# DATE=2024-03-07");
    EXPECT_EQ(lb[4], u"# DATE=1999-12-31");
    // The date lines were checked just above; making them equal lets one comparison cover all the
    // other lines.
    la[4] = lb[4];
    EXPECT_EQ(la, lb);
}

TEST(ExportFormats, FrameDocumentIsConvertedWithTheFrameRate) {
    Document doc;
    // At 25 frames per second, 25, 100 and 50 become 1, 4 and 2 seconds, while the time code goes
    // through as it is. The unreadable "x" and the empty start become zero and their lines are
    // still written, so the second one ends before it starts.
    fill(doc, {{u"25", u"100", u"a"}, {u"00:00:02,000", u"x", u"b"}, {u"", u"50", u"c"}});
    ExportContext ctx = timeContext();
    ctx.mode = DocumentMode::Frame;
    ctx.cbFps = u"25";
    ctx.frameRate = 25;
    EXPECT_EQ(run(doc, u"ViPlay Subtitle File", ctx),
              u"{* VIPLAY SUBTITLE FILE *}\r\n"
              u"00:00:01,000-00:00:04,000=a\r\n"
              u"00:00:02,000-00:00:00,000=b\r\n"
              u"00:00:00,000-00:00:02,000=c\r\n");
    // 25 / 23.976 is 1.0427 s, cut to 1042 ms where rounding would give 1043. The conversion
    // follows frameRate: cbFps still says 25 at this point.
    ctx.frameRate = FrameRate(23976, 1000);
    EXPECT_NE(run(doc, u"SAMI Captioning", ctx).find(u"<SYNC START=1042>"), Text::npos);
}

// --- the run around the writing ------------------------------------------------------

TEST(ExportRun, OutcomeForEveryKindOfFormat) {
    Document doc;
    fill(doc, {{u"00:00:01,000", u"00:00:03,500", u"Hello"},
               {u"00:00:04,000", u"00:00:05,000", u"Bye"}});
    const ExportContext ctx = timeContext();

    doc.setPosition(2);
    EXPECT_EQ(runExport(doc, nullptr, ctx).action, ExportAction::Nothing);
    EXPECT_EQ(doc.position(), 2u);

    struct Case {
        const char16_t* format;
        ExportAction action;
    };
    const Case cases[] = {{u"MicroDVD", ExportAction::Notice},
                          {u"TMPlayer", ExportAction::Notice},
                          {u"SubRip", ExportAction::SaveDriver},
                          {u"ZeroG", ExportAction::Write}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.format));
        doc.setPosition(2);
        // These values stay zero and false unless the save callback runs, which is expected for
        // SaveDriver alone. The callback must then find the position already at 1 and the document
        // both quiet and in bulk.
        size_t positionDuringSave = 0;
        bool quietDuringSave = false;
        const ExportOutcome o = runExport(doc, findFormat(c.format), ctx, [&] {
            positionDuringSave = doc.position();
            quietDuringSave = doc.quiet() && doc.inBulk();
        });
        EXPECT_EQ(o.action, c.action);
        EXPECT_TRUE(o.closeChooser);
        EXPECT_EQ(doc.position(), 1u);
        // Both states have to be ended by the time runExport returns, or later work on the
        // document would still run quiet and in bulk.
        EXPECT_FALSE(doc.quiet());
        EXPECT_FALSE(doc.inBulk());
        EXPECT_EQ(doc.lineCount(), 2u);
        EXPECT_EQ(o.notice, c.action == ExportAction::Notice ? Text(kNotProgrammedNotice) : Text());
        EXPECT_EQ(o.scrollRule, c.action == ExportAction::SaveDriver);
        EXPECT_EQ(positionDuringSave, c.action == ExportAction::SaveDriver ? 1u : 0u);
        EXPECT_EQ(quietDuringSave, c.action == ExportAction::SaveDriver);
        // Only a Write outcome carries text, and it must be the same text that exportText gives
        // directly.
        if (c.action == ExportAction::Write)
            EXPECT_EQ(o.text, *exportText(doc, *findFormat(c.format), ctx));
        else
            EXPECT_TRUE(o.text.empty());
    }
}

}  // namespace
}  // namespace melox
