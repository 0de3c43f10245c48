// The readers, fed with small byte-level fixtures through the open sequence.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "cli/recording_interaction.h"
#include "io/load.h"
#include "support/document_builder.h"

namespace melox {
namespace {

using Lines = std::vector<Text>;

// One load from memory with everything it leaves behind, so a test can inspect the session, the
// window calls and the result afterwards. ui stands before s because members are initialised in
// declaration order and the session is constructed from it.
struct Loaded {
    RecordingInteraction ui;
    Session s{ui};
    LoadResult result;

    // Runs the whole load, so both options have to be set before openSequence. hibaki defaults to
    // true, which keeps the read-error window from opening while the entries still land in
    // s.readErrors.
    explicit Loaded(std::string_view bytes, bool hibaki = true, bool removeBreaks = false) {
        s.editor.hibakiChecked = hibaki;
        s.doc.setRemoveLeadingBreaks(removeBreaks);
        auto src = ByteSource::memory(bytes);
        result = openSequence(s, src, Side::Main);
    }
    Text text(size_t pos) const { return Text(s.doc.lineAt(pos).text.view()); }
    Text start(size_t pos) const { return Text(s.doc.lineAt(pos).start.view()); }
    Text end(size_t pos) const { return Text(s.doc.lineAt(pos).end.view()); }
};

// Ends each element with CRLF, the last one included. A final "" therefore gives the blank line
// that closes the last subtitle; without it that subtitle ends with the file and goes through
// fewer checks.
std::string srt(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (auto l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

TEST(SubRipReader, RegularFileReadsWithoutEntries) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:04,000", "Hello", "World", "", "2",
                  "00:00:05,000 --> 00:00:06,000", "Second", ""}));
    EXPECT_EQ(l.result.fileKind, FileKind::SubRip);
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_EQ(l.text(1), u"Hello|World");
    EXPECT_EQ(l.start(1), u"00:00:01,000");
    EXPECT_EQ(l.end(1), u"00:00:04,000");
    EXPECT_EQ(l.text(2), u"Second");
    EXPECT_TRUE(l.s.readErrors.empty());
    EXPECT_FALSE(l.result.stoppedEarly);
    EXPECT_FALSE(l.s.doc.modified());
    EXPECT_EQ(l.s.editor.rememberedMode, DocumentMode::Time);
    EXPECT_EQ(l.s.editor.beosztas, u"Time");
    EXPECT_EQ(l.s.editor.valueMaxLength, 12);
    EXPECT_TRUE(l.s.editor.mentM1Enabled);
    EXPECT_EQ(l.s.doc.changeCount(), 0u);
    EXPECT_EQ(l.s.doc.position(), 1u);
    EXPECT_FALSE(l.s.doc.quiet());
}

// The second time line has dots where the colons belong, which even the loose reading does not
// take. Both its times become the end of the line before, 00:00:02,000, and the unread line is
// kept as the first row of the text, so nothing from the file is lost.
TEST(SubRipReader, NumberFormatErrorKeepsTheLineAsText) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                  "00.00.03,000 --> 00.00.04,000", "B", ""}));
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_EQ(l.start(2), u"00:00:02,000");
    EXPECT_EQ(l.end(2), u"00:00:02,000");
    EXPECT_EQ(l.text(2), u"00.00.03,000 --> 00.00.04,000|B");
    EXPECT_EQ(l.s.readErrors,
              (Lines{u"", u"Hiba oka: számformátumhiba", u"Ebben a sorban fordult elő a hiba: 1",
                     u"Ezelőtt a sor előtt rossz volt a számformátum/Pl.:0:00:01,135/: "
                     u"00.00.03,000 --> 00.00.04,000",
                     u"Javítás utáni sor így néz ki: 00:00:02,000 --> 00:00:02,000"}));
    EXPECT_TRUE(l.s.doc.modified());  // repaired files count as changed
    EXPECT_TRUE(l.s.readErrorFlag);
}

// A colon before the milliseconds is put right without an entry, unlike a dot there, which
// ForeignShapesLoadAndEveryRepairIsListed expects to be listed.
TEST(SubRipReader, ColonsBeforeMillisecondsAreRebuilt) {
    Loaded l(srt({"1", "00:00:01:000 --> 00:00:04:000", "x", ""}));
    EXPECT_EQ(l.start(1), u"00:00:01,000");
    EXPECT_EQ(l.end(1), u"00:00:04,000");
    EXPECT_TRUE(l.s.readErrors.empty());
}

// An empty line straight after the time line counts as an empty first row, so the text starts with
// "|" and an entry is made.
TEST(SubRipReader, BlankLineBeforeTextGivesARowBreakProblem) {
    const std::string bytes = srt({"1", "00:00:01,000 --> 00:00:02,000", "", "Text", "", "2",
                                   "00:00:03,000 --> 00:00:04,000", "x", ""});
    Loaded plain(bytes);
    EXPECT_EQ(plain.text(1), u"|Text");
    EXPECT_EQ(plain.s.readErrors,
              (Lines{u"", u"Hiba oka: sorelválasztó probléma",
                     u"Ebben a sorban fordult elő a hiba: 1", u"A sor: |Text"}));

    // With leading breaks removed the same bytes give a plain text and no entry: the break is gone
    // before the check that would list it.
    Loaded removed(bytes, true, true);
    EXPECT_EQ(removed.text(1), u"Text");
    EXPECT_TRUE(removed.s.readErrors.empty());
}

// An empty line ends a subtitle only when what follows starts a new one. "B" is no number, so the
// text goes on and the empty line becomes a row of its own: "A", "" and "B" joined by "|" give
// "A||B".
TEST(SubRipReader, EmptyLineInsideTextBecomesAnEmptyRow) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "A", "", "B", "", "2",
                  "00:00:03,000 --> 00:00:04,000", "C", ""}));
    EXPECT_EQ(l.text(1), u"A||B");
    EXPECT_EQ(l.text(2), u"C");
}

TEST(SubRipReader, MissingBlankLineIsSilentMissingNumberIsListed) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "A", "00:00:03,000 --> 00:00:04,000", "B",
                  "", "00:00:05,000 --> 00:00:06,000", "C", ""}));
    ASSERT_EQ(l.s.doc.lineCount(), 3u);
    EXPECT_EQ(l.text(1), u"A");
    EXPECT_EQ(l.text(2), u"B");
    EXPECT_EQ(l.text(3), u"C");
    EXPECT_EQ(l.start(3), u"00:00:05,000");
    EXPECT_EQ(l.s.readErrors,
              (Lines{u"", u"Hiba oka: sorszámprobléma", u"Ebben a sorban fordult elő a hiba: 3",
                     u"Ezelőtt a sor előtt nem volt sorszám: 00:00:05,000 --> 00:00:06,000"}));
}

TEST(SubRipReader, StartBeforePreviousEndNamesBothLines) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "a", "",
                  "2", "00:00:03,000 --> 00:00:04,000", "b", "",
                  "3", "00:00:05,000 --> 00:00:06,000", "c", "",
                  "4", "00:00:07,000 --> 00:00:09,000", "d", "",
                  "5", "00:00:08,000 --> 00:00:10,000", "e", "",
                  "6", "00:00:11,000 --> 00:00:12,000", "f", ""}));
    EXPECT_EQ(l.s.readErrors,
              (Lines{u"", u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                     u"A/Az 4. sor Befejező ideje: 00:00:09,000",
                     u"A/Az 5. sor Kezdő ideje:     00:00:08,000"}));
}

TEST(SubRipReader, StartAfterEnd) {
    Loaded l(srt({"1", "00:00:05,000 --> 00:00:02,000", "a", "", "2",
                  "00:00:06,000 --> 00:00:07,000", "b", ""}));
    EXPECT_EQ(l.s.readErrors, (Lines{u"", u"Hiba oka: a kezdő idő nagyobb mint a befejező idő",
                                     u"Ebben a sorban fordult elő a hiba: 1",
                                     u"A hibás sor: 00:00:05,000 --> 00:00:02,000"}));
}

TEST(SubRipReader, TimesAreNormalised) {
    Loaded l(srt({"1", "00:00:60,500 --> 25:00:00,000", "a", ""}));
    EXPECT_EQ(l.start(1), u"00:01:00,500");
    EXPECT_EQ(l.end(1), u"25:00:00,000");  // hours are not limited here
    EXPECT_EQ(l.s.readErrors,
              (Lines{u"", u"Hiba oka: időeltérés", u"Ebben a sorban fordult elő a hiba: 0",
                     u"Beolvasott idő: 00:00:60,500", u"Javított idő:      00:01:00,500"}));
}

// One letter spoils the whole time, not just its own field: "0a:00:01,000" loses its second as
// well and becomes zero. Each bad time gets an entry of its own. Start and end are then equal, so
// the order check adds no third one.
TEST(SubRipReader, MalformedTimesBecomeZeroAndAreListed) {
    Loaded l(srt({"1", "0a:00:01,000 --> 00:00:0x,000", "a", ""}));
    EXPECT_EQ(l.start(1), u"00:00:00,000");
    EXPECT_EQ(l.end(1), u"00:00:00,000");
    EXPECT_EQ(l.s.readErrors,
              (Lines{u"", u"Hiba oka: rossz idő->00:00:00,000 lett belőle",
                     u"Ebben a sorban fordult elő a hiba: 1", u"Beolvasott idő: 0a:00:01,000",
                     u"Javított idő:      00:00:00,000", u"",
                     u"Hiba oka: rossz idő->00:00:00,000 lett belőle",
                     u"Ebben a sorban fordult elő a hiba: 1", u"Beolvasott idő: 00:00:0x,000",
                     u"Javított idő:      00:00:00,000"}));
    EXPECT_TRUE(l.s.doc.modified());
}

// Shapes other programs write, and values that are no time or frame number:
// each loads with its times and texts, and each repair is listed.
TEST(LoadDriver, ForeignShapesLoadAndEveryRepairIsListed) {
    struct Cue {
        const char16_t* start;
        const char16_t* end;
        const char16_t* text;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Cue> cues;
        std::vector<const char16_t*> reasons;  ///< the "Hiba oka" lines, in order
        FileKind kind = FileKind::SubRip;
    };
    const char16_t* kNoNumber = u"Hiba oka: sorszámprobléma";
    const char16_t* kFormat = u"Hiba oka: eltérő időformátum->átírva";
    const char16_t* kNoTime = u"Hiba oka: rossz idő->00:00:00,000 lett belőle";
    // Short fractions are padded on the right: ",5" is 500 ms and ",05" is 50 ms. In the case with
    // "not a time" the bad end 00:0x:02,000 becomes zero, which puts the start of 1 s after it and
    // adds the order entry; the number-format repair of the next line then copies that zero as
    // both its times. In the MicroDVD case "{1OO}" holds letters and becomes 0, "{    10 }" loses
    // its spaces, "{400Two words" is split after the digits, and "{500}{6" ends up without an end.
    const Case cases[] = {
        {"CR alone ends the lines",
         "1\r00:00:01,000 --> 00:00:02,000\rHello\r\r2\r00:00:03,000 --> 00:00:04,000\rA\rB",
         {{u"00:00:01,000", u"00:00:02,000", u"Hello"}, {u"00:00:03,000", u"00:00:04,000", u"A|B"}},
         {u"Hiba oka: a sorok végén csak CR van->sorvégnek véve"}},
        {"no cue numbers",
         "00:00:01,000 --> 00:00:02,000\nOne\n\n00:00:03,000 --> 00:00:04,000\nTwo\n",
         {{u"00:00:01,000", u"00:00:02,000", u"One"}, {u"00:00:03,000", u"00:00:04,000", u"Two"}},
         {kNoNumber, kNoNumber}},
        {"no cue numbers after a header line",
         "WEBVTT-ish header\n\n00:00:01.5 --> 00:00:02.25\nOne\n",
         {{u"00:00:01,500", u"00:00:02,250", u"One"}},
         {kNoNumber, kFormat}},
        {"dots and short milliseconds",
         "1\n00:00:01.000 --> 00:00:02.000\nA\n\n2\n00:00:03,5 --> 00:00:04,05  X1:10\nB\n",
         {{u"00:00:01,000", u"00:00:02,000", u"A"}, {u"00:00:03,500", u"00:00:04,050", u"B"}},
         {kFormat, kFormat}},
        {"a short time within the strict columns",
         "1\n00:00:01,5   --> 00:00:04,000\nA\n",
         {{u"00:00:01,500", u"00:00:04,000", u"A"}},
         {kFormat}},
        {"a dotted time line after text starts the next cue",
         "1\n00:00:01,000 --> 00:00:02,000\nA\n00:00:03.000 --> 00:00:04.000\nB\n",
         {{u"00:00:01,000", u"00:00:02,000", u"A"}, {u"00:00:03,000", u"00:00:04,000", u"B"}},
         {kFormat}},
        {"a letter or a sign in a time",
         "1\n0O:00:07,000 --> 00:00:08,000\nA\n\n2\n-0:00:01,000 --> 00:00:02,000\nB\n",
         {{u"00:00:00,000", u"00:00:08,000", u"A"}, {u"00:00:00,000", u"00:00:02,000", u"B"}},
         {kNoTime, kNoTime}},
        {"no time is copied by a later number-format repair",
         "1\n00:00:01,000 --> 00:0x:02,000\nA\n\n2\nnot a time\n",
         {{u"00:00:01,000", u"00:00:00,000", u"A"},
          {u"00:00:00,000", u"00:00:00,000", u"not a time"}},
         {kNoTime, u"Hiba oka: a kezdő idő nagyobb mint a befejező idő",
          u"Hiba oka: számformátumhiba"}},
        {"MicroDVD values",
         "{ 100}{200}Hello\n{1OO}{400}World\n{    10 }{    20}\n{300}{400Two words\n{500}{6\n",
         {{u"100", u"200", u"Hello"},
          {u"0", u"400", u"World"},
          {u"10", u"20", u""},
          {u"300", u"400", u"Two words"},
          {u"500", u"", u""}},
         {u"Hiba oka: space a képkockaszám mellett->törölve a space",
          u"Hiba oka: a képkockaszám nem szám->0 lett belőle",
          u"Hiba oka: space a képkockaszám mellett->törölve a space",
          u"Hiba oka: hiányzik a } a befejező képkocka után->a szám utáni rész a szöveg",
          u"Hiba oka: hiányzik a } a befejező képkocka után->a befejező képkocka kimaradt"},
         FileKind::MicroDvd},
        {"MicroDVD line without a brace",
         "{1}{2}a\n{3 no brace\n{4}{5}b\n",
         {{u"1", u"2", u"a"}, {u"4", u"5", u"b"}},
         {u"Hiba oka: nincs } a sorban->a sor kimaradt"},
         FileKind::MicroDvd},
        {"SubViewer rows and times",
         "00:00:01.00,00:00:02.00\nRow one\nRow two[br]three\n\n00:0a:01.00,00:00:05.00\nX\n"
         "00:00:06.00,00:00:07.00\nY\n\n",
         {{u"00:00:01,000", u"00:00:02,000", u"Row one|Row two|three"},
          {u"00:00:00,000", u"00:00:05,000", u"X"},
          {u"00:00:06,000", u"00:00:07,000", u"Y"}},
         {u"Hiba oka: több szövegsor->összefűzve", kNoTime},
         FileKind::SubViewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l(c.bytes);
        EXPECT_EQ(l.result.fileKind, c.kind);
        EXPECT_FALSE(l.result.stoppedEarly);
        ASSERT_EQ(l.s.doc.lineCount(), c.cues.size());
        for (size_t i = 0; i < c.cues.size(); ++i) {
            EXPECT_EQ(l.start(i + 1), c.cues[i].start) << i + 1;
            EXPECT_EQ(l.end(i + 1), c.cues[i].end) << i + 1;
            EXPECT_EQ(l.text(i + 1), c.cues[i].text) << i + 1;
        }
        std::vector<Text> reasons;
        // Of each entry only the reason line is compared; the lines with the place and the two
        // forms are checked in the next test.
        for (const TextView t : l.s.readErrors)
            if (t.starts_with(u"Hiba oka:")) reasons.emplace_back(t);
        EXPECT_EQ(reasons, std::vector<Text>(c.reasons.begin(), c.reasons.end()));
        EXPECT_TRUE(l.s.doc.modified());
    }
}

// The entries say where and what: the line it happened in, what was read and
// what the line holds now.
TEST(LoadDriver, ForeignShapeEntriesNameTheLineAndBothForms) {
    Loaded srtFile(srt({"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                        "00:00:03.5 --> 00:00:04,05", "B", ""}));
    EXPECT_EQ(srtFile.s.readErrors, (Lines{u"", u"Hiba oka: eltérő időformátum->átírva",
                                           u"Ebben a sorban fordult elő a hiba: 2",
                                           u"Beolvasott sor: 00:00:03.5 --> 00:00:04,05",
                                           u"Javított sor:    00:00:03,500 --> 00:00:04,050"}));
    Loaded sub("{1}{2}a\n{30}{4O}b\n");
    EXPECT_EQ(sub.s.readErrors, (Lines{u"", u"Hiba oka: a képkockaszám nem szám->0 lett belőle",
                                       u"Ebben a sorban fordult elő a hiba: 2", u"A hibás sor:",
                                       u"{30}{4O}b", u"Új sor:", u"{30}{0}b"}));
    Loaded cr("{1}{2}a\r{3}{4}b\r");
    EXPECT_EQ(cr.s.readErrors, (Lines{u"", u"Hiba oka: a sorok végén csak CR van->sorvégnek véve",
                                      u"Így beolvasott sorok száma: 2"}));
}

// Calls the two helpers directly, without a file. A fraction needs one to three digits, hours two
// digits and the arrow two hyphens. Whatever follows the end time must be set off by a space, so "
// X1:1 X2:2" is ignored while a trailing "x" makes the line no time line.
TEST(SubRipReader, LooseTimeLines) {
    struct Case {
        const char16_t* line;
        const char16_t* start;  ///< nullptr: not a time line
        const char16_t* end;
    };
    const Case cases[] = {
        {u"00:00:01,5 --> 00:00:02,05", u"00:00:01,500", u"00:00:02,050"},
        {u"00:00:01.123-->00:00:02:9", u"00:00:01,123", u"00:00:02,900"},
        {u"00:00:01,000 --> 00:00:02,000 X1:1 X2:2", u"00:00:01,000", u"00:00:02,000"},
        {u"00:00:01,1234 --> 00:00:02,000", nullptr, nullptr},
        {u"00:00:01, --> 00:00:02,000", nullptr, nullptr},
        {u"00:00:01,000 -> 00:00:02,000", nullptr, nullptr},
        {u"0:00:01,000 --> 0:00:02,000", nullptr, nullptr},
        {u"00:00:01,000 --> 00:00:02,000x", nullptr, nullptr},
        {u"00:00:01,000 --> 00:00:02", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.line));
        Text start, end;
        const bool read = detail::readLooseTimes(c.line, start, end);
        EXPECT_EQ(read, c.start != nullptr);
        // The test for a time line and the reading of it must agree, or a line could start a
        // subtitle whose times cannot be read.
        EXPECT_EQ(detail::isLooseSubRipTimeLine(c.line), c.start != nullptr);
        // start and end are compared only after a success, because the refused rows hold nullptr
        // there.
        if (read) {
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
        }
    }
}

TEST(SubRipReader, LeadingSpaceIsRemovedAndListed) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", " Szia", ""}));
    EXPECT_EQ(l.text(1), u"Szia");
    EXPECT_EQ(l.s.readErrors, (Lines{u"", u"Hiba oka: sor elején space van->törölve a space",
                                     u"Ebben a sorban fordult elő a hiba: 1", u"A hibás sor:",
                                     u" Szia", u"Új sor:", u"Szia"}));
}

// The first subtitle is closed by an empty line and gets tidied: the double space shrinks to one,
// the space before the comma goes, and so do the two around the break, which gives "a b,c|d". The
// second ends with the file, so "x  y" keeps both spaces.
TEST(SubRipReader, TextIsTidiedExceptTheLastSubtitleWithoutBlankLine) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "a  b ,c ", " d", "", "2",
                  "00:00:03,000 --> 00:00:04,000", "x  y"}));
    EXPECT_EQ(l.text(1), u"a b,c|d");
    EXPECT_EQ(l.text(2), u"x  y");
}

// Either the start of 5 s after the end of 1 s or the leading "|" would be listed in a subtitle
// closed by an empty line. At the end of the file they are not. A leading space is still removed
// and listed there, as the second-subtitle cases show.
TEST(SubRipReader, LastSubtitleWithoutBlankLineSkipsTheLineChecks) {
    Loaded l("1\n00:00:05,000 --> 00:00:01,000\n|x");
    EXPECT_EQ(l.text(1), u"|x");
    EXPECT_TRUE(l.s.readErrors.empty());
}

TEST(SubRipReader, SingleSpaceLineCountsAsEmpty) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "a", " ", "2",
                  "00:00:03,000 --> 00:00:04,000", "b", ""}));
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_TRUE(l.s.readErrors.empty());
}

TEST(SubRipReader, ReadErrorWindowFollowsTheCheckBox) {
    const std::string bytes = srt({"1", "00:00:01,000 --> 00:00:02,000", " a", ""});
    Loaded hidden(bytes, true);
    EXPECT_TRUE(hidden.ui.readErrorWindows.empty());
    EXPECT_TRUE(hidden.s.readErrorFlag);
    Loaded shown(bytes, false);
    ASSERT_EQ(shown.ui.readErrorWindows.size(), 1u);
    EXPECT_EQ(shown.ui.readErrorWindows[0].caption, u"Hibák észelelése");
    EXPECT_EQ(shown.ui.readErrorWindows[0].lines, shown.s.readErrors);
}

// Three rows count as many, while the two rows in GroupsOfThreeLines do not. The second text has
// one row of 40 characters, which is over the limit. Each counter must match the one line that
// carries its flag.
TEST(SubRipReader, FlagsAndCountersAreRebuilt) {
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "a", "b", "c", "", "2",
                  "00:00:03,000 --> 00:00:04,000", std::string(40, 'x'), ""}));
    EXPECT_TRUE(l.s.doc.lineAt(1).manyRows);
    EXPECT_TRUE(l.s.doc.lineAt(2).overLimit);
    EXPECT_EQ(l.s.doc.manyRowsCount(), 1);
    EXPECT_EQ(l.s.doc.overLimitCount(), 1);
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    const char16_t* firstText;
    const char* encoding;
};

class Encodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Encodings, FileEncodingIsRecognisedAndKept) {
    Loaded l(GetParam().bytes);
    ASSERT_GE(l.s.doc.lineCount(), 1u);
    EXPECT_EQ(l.text(1), GetParam().firstText);
    EXPECT_EQ(encodingName(l.s.document.encoding), GetParam().encoding);
    EXPECT_TRUE(l.s.readErrors.empty());
}

// Plain ASCII reads the same in both encodings and is remembered as windows-1250. The literal with
// the mark is cut in two because "\xBF1" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Files, Encodings,
    ::testing::Values(
        EncodingCase{"cp1250", "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC1rv\xEDzt\xFBr\xF5\r\n",
                     u"Árvíztűrő", "windows-1250"},
        EncodingCase{"utf8", "1\n00:00:01,000 --> 00:00:02,000\nÁrvíztűrő ♪\n", u"Árvíztűrő ♪",
                     "utf-8"},
        // The mark used to hide the first number line and with it the first subtitle.
        EncodingCase{"utf8bom",
                     "\xEF\xBB\xBF"
                     "1\n00:00:01,000 --> 00:00:02,000\nElső\n\n2\n"
                     "00:00:03,000 --> 00:00:04,000\nMásodik\n",
                     u"Első", "utf-8-bom"},
        EncodingCase{"ascii", "1\n00:00:01,000 --> 00:00:02,000\nplain\n", u"plain",
                     "windows-1250"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LoadDriver, LineEndsControlZAndCarriageReturns) {
    // CR without LF is dropped, mixed line ends work, and 1A ends the file.
    Loaded l(
        "1\r00:00:01,000 --> 00:00:02,000\nA\r\nB\r\r\n\n2\n00:00:03,000 --> 00:00:04,000\nC\n\x1A"
        "3\n00:00:05,000 --> 00:00:06,000\nlost\n");
    // "1\r00:..." is one line "100:00:01,000 --> ..." that gives no kind; reading starts at "2".
    ASSERT_EQ(l.s.doc.lineCount(), 1u);
    // Only the subtitle between the damaged head and the end-of-file byte survives: "A" and "B"
    // are skipped with their first line, and what follows the 1A byte is not read. The lone CR is
    // dropped here because the file also has LF; a file without any LF takes CR as its line end
    // instead.
    EXPECT_EQ(l.text(1), u"C");
}

TEST(LoadDriver, NulBytesAndHugeLinesAreText) {
    std::string big(3'000'000, 'x');
    std::string bytes = srt({"1", "00:00:01,000 --> 00:00:02,000"});
    // The length is given because a plain literal would end at its NUL. Together with the huge row
    // this makes one text of two rows.
    bytes += std::string("a\0b", 3) + "\r\n" + big + "\r\n\r\n";
    Loaded l(bytes);
    ASSERT_EQ(l.s.doc.lineCount(), 1u);
    EXPECT_EQ(l.text(1).size(), 220u);
    EXPECT_EQ(l.text(1).substr(0, 4), Text(u"a\0b|", 4));
}

// 4294967296 is 2 to the 32nd, one more than an unsigned 32-bit number can hold. The 99999999999
// at the top is passed over without an entry; it has no time line after it, unlike the first
// number in FirstCueWithANumberBeyond32BitsIsListed.
TEST(LoadDriver, NumbersBeyond32BitsAreNotNumbers) {
    Loaded l(srt({"99999999999", "1", "00:00:01,000 --> 00:00:02,000", "a", "", "4294967296",
                  "00:00:03,000 --> 00:00:04,000", "b", ""}));
    EXPECT_EQ(l.result.fileKind, FileKind::SubRip);
    // "4294967296" is no number: it joins the text, and the next time line follows text.
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_EQ(l.text(1), u"a||4294967296");
    EXPECT_EQ(l.text(2), u"b");
    EXPECT_TRUE(l.s.readErrors.empty());
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    const char16_t* line1;
};
class Refused : public ::testing::TestWithParam<RefusedCase> {};

// The session already holds a line when the load starts, so a reader that cleared the document
// before deciding to refuse would be caught. Exactly one message has to come, with the reason in
// its first line.
TEST_P(Refused, FileIsRefusedAndTheDocumentKept) {
    RecordingInteraction ui;
    Session s(ui);
    testing_support::appendTexts(s.doc, {u"keep me"});
    auto src = ByteSource::memory(GetParam().bytes);
    const LoadResult r = openSequence(s, src, Side::Main);
    EXPECT_FALSE(r.opened);
    ASSERT_EQ(s.doc.lineCount(), 1u);
    EXPECT_EQ(s.doc.read(Field::Words), u"keep me");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.title, u"Hiba");
    EXPECT_EQ(ui.messages[0].message.kind, u"hiba");
    EXPECT_EQ(ui.messages[0].message.line1, GetParam().line1);
}

// The lengths are spelled out because the bytes contain NULs. The literals are cut where a digit
// follows an escape: "\xFE1" would be one hex escape and "\01" one octal escape. A hundred zero
// bytes have a message of their own.
INSTANTIATE_TEST_SUITE_P(Files, Refused,
                         ::testing::Values(RefusedCase{"utf16le",
                                                       std::string("\xFF\xFE"
                                                                   "1\0\n\0",
                                                                   6),
                                                       u"A file UTF-16 vagy UTF-32 kódolású!"},
                                           RefusedCase{"utf16be",
                                                       std::string("\xFE\xFF\0"
                                                                   "1",
                                                                   4),
                                                       u"A file UTF-16 vagy UTF-32 kódolású!"},
                                           RefusedCase{"utf32be", std::string("\0\0\xFE\xFF", 4),
                                                       u"A file UTF-16 vagy UTF-32 kódolású!"},
                                           RefusedCase{"zeros", std::string(100, '\0'),
                                                       u"A file csak nulla bájtokat tartalmaz!"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LoadDriver, MissingFileIsReportedAndTheDocumentKept) {
    RecordingInteraction ui;
    Session s(ui);
    const LoadResult r = openFile(s, "/nonexistent/dir/film.srt");
    EXPECT_FALSE(r.opened);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].message.line1, u"A file-t nem tudtam megnyitni!");
    const LoadResult dir = openFile(s, "/");
    EXPECT_FALSE(dir.opened);
}

// Gives each test a folder named after it. SetUp removes what an earlier run may have left, and
// TearDown removes the folder whether the test passed or not. The aliases below let tests share
// this fixture under suite names of their own.
class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("melox_reader_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

using NotRegular = TempDir;

TEST_F(NotRegular, FoldersDevicesAndPipesAreRefused) {
    const std::string cue = "1\n00:00:01,000 --> 00:00:02,000\nfrom the pipe\n";
    const std::filesystem::path fifo = dir / "pipe.srt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A writer that comes whenever a reader opens the pipe: a reading that waits
    // for one gets a whole subtitle, so only a refusal passes.
    struct Writer {
        std::atomic<bool> done{false};
        std::thread thread;
        // Stops and joins the thread on every way out, including the early return of a failed
        // ASSERT; destroying a std::thread that is still joinable ends the program. writer is
        // declared after cue and fifo, so the thread has finished before the objects it uses by
        // reference are destroyed.
        ~Writer() {
            done = true;
            thread.join();
        }
    } writer;
    writer.thread = std::thread([&] {
        // A reader that closes the pipe before the write would otherwise raise SIGPIPE and end the
        // test program. The setting holds for the whole process, not just this thread.
        std::signal(SIGPIPE, SIG_IGN);
        while (!writer.done) {
            // Without O_NONBLOCK this call would wait for a reader and the join could wait
            // forever. With it, opening a pipe nobody reads fails at once and the loop comes round
            // to look at done again.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) {
                std::this_thread::yield();
                continue;
            }
            [[maybe_unused]] const ssize_t n = ::write(fd, cue.data(), cue.size());
            ::close(fd);
        }
    });
    // /dev/zero last: a reading that takes it never ends.
    for (const std::filesystem::path& p :
         {std::filesystem::path("/dev/null"), dir, fifo, std::filesystem::path("/dev/zero")}) {
        RecordingInteraction ui;
        Session s(ui);
        testing_support::appendTexts(s.doc, {u"keep me"});
        const LoadResult r = openFile(s, p);
        EXPECT_FALSE(r.opened) << p;
        ASSERT_EQ(s.doc.lineCount(), 1u) << p;
        EXPECT_EQ(s.doc.read(Field::Words), u"keep me") << p;
        ASSERT_EQ(ui.messages.size(), 1u) << p;
        EXPECT_EQ(ui.messages[0].message.line1, u"A file-t nem tudtam megnyitni!") << p;
        EXPECT_EQ(ui.messages[0].message.line2,
                  u"Nem közönséges file (mappa, eszköz vagy csővezeték): " +
                      fromUtf8(p.filename().string()))
            << p;
    }
}

using OpenedOnce = TempDir;

TEST_F(OpenedOnce, EveryPassReadsTheFileThatWasOpened) {
    // The line count and the reading come from one file even when its name
    // is given to another file in between.
    const std::filesystem::path path = dir / "film.srt";
    // The temporary stream is closed at the end of the statement, so the five bytes are in the
    // file before the source opens it.
    std::ofstream(path, std::ios::binary) << "first";
    ByteSource src = ByteSource::file(path);
    char buf[16];
    ASSERT_TRUE(src.rewind());
    ASSERT_EQ(src.read(buf, sizeof buf), 5u);
    std::ofstream(dir / "other.srt", std::ios::binary) << "second";
    // The rename puts another file under the same name while the source is still open. The old
    // file lives on for whoever holds it open, so the second pass must give "first" again; a
    // source that opened by name on each rewind would return the six bytes of "second".
    std::filesystem::rename(dir / "other.srt", path);
    ASSERT_TRUE(src.rewind());
    ASSERT_EQ(src.read(buf, sizeof buf), 5u);
    EXPECT_EQ(std::string_view(buf, 5), "first");
}

// An unrecognised file still counts as opened, unlike a refused one: the session ends with an
// empty document and one message. An empty file and a file of ordinary text take the same way.
TEST(LoadDriver, FileWithoutKindGivesTheEmptyFileReport) {
    for (std::string_view bytes : {std::string_view(""), std::string_view("hello\nworld\n")}) {
        Loaded l(bytes);
        EXPECT_TRUE(l.result.opened);
        EXPECT_EQ(l.result.fileKind, FileKind::None);
        EXPECT_EQ(l.s.doc.lineCount(), 0u);
        ASSERT_EQ(l.ui.messages.size(), 1u);
        EXPECT_EQ(l.ui.messages[0].message.line1,
                  u"Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi!");
        EXPECT_EQ(l.ui.messages[0].message.line2,
                  u"Vagy a file értelmezhetetlen típust tartalmaz!");
    }
}

TEST(Tidy, SettlesLikeTheRepeatedRounds) {
    struct Case {
        const char16_t *in, *out;
    };
    // Runs of spaces shrink to one, and a space beside a "|" or before a "," goes: "a  |  b"
    // becomes "a|b". A single space at either end of the text stays, and a text of spaces alone
    // keeps one.
    for (const Case c : {Case{u"a   b", u"a b"}, Case{u"a  ,b", u"a,b"}, Case{u"a  |  b", u"a|b"},
                         Case{u" a ", u" a "}, Case{u"  a  ", u" a "}, Case{u"| ,", u"|,"},
                         Case{u"", u""}, Case{u"     ", u" "}})
        EXPECT_EQ(detail::tidyText(c.in), c.out) << std::string(c.in, c.in + 0);
}

TEST(Tidy, ATidyStartIsNotLookedAtAgain) {
    // Tidying the rest of a text whose start is already tidy gives what tidying
    // the whole gives, wherever the tidy part ends: in a run of spaces, before
    // a "|" or a ",", at the very start or end.
    std::mt19937 rng(1250);
    const char16_t alphabet[] = {u' ', u' ', u' ', u'|', u',', u'a'};
    for (int round = 0; round < 2000; ++round) {
        Text t(rng() % 12, u' ');
        for (char16_t& c : t) c = alphabet[rng() % 6];
        const Text whole = detail::tidyText(t);
        for (size_t cut = 0; cut <= t.size(); ++cut) {
            Text part = detail::tidyText(TextView(t).substr(0, cut));
            // The tidy length is taken after tidying, as the part may have shrunk. For "a  ,b" cut
            // at 3 the part "a  " becomes "a " and tidy is 2; adding ",b" gives "a ,b", where the
            // last space of the tidy part must still go to reach "a,b". The shortcut therefore has
            // to look back over that end.
            const size_t tidy = part.size();
            part += TextView(t).substr(cut);
            detail::tidyInPlace(part, tidy);
            ASSERT_EQ(part, whole) << "cut " << cut << " of \"" << toUtf8(t) << '"';
        }
    }
}

TEST(SubRipReader, RowsBetweenEmptyLinesAreTidiedAcrossTheBreaks) {
    // Each empty line tidies the text so far; the spaces at the ends of a
    // row meet the "||" of the next one.
    Loaded l(srt({"1", "00:00:01,000 --> 00:00:02,000", "a  ", "", " b ,", "", "  c", "", "d ", "",
                  "2", "00:00:03,000 --> 00:00:04,000", "e", ""}));
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_EQ(l.text(1), u"a||b,||c||d ");  // a space at the very end stays
    EXPECT_EQ(l.text(2), u"e");
}

// A number on its own starts no subtitle: without a time line it adds no line and no entry, and it
// leaves the last text alone.
TEST(SubRipReader, ANumberWithoutItsSubtitleKeepsThePreviousText) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines texts;
    };
    const std::string first = srt({"1", "00:00:01,000 --> 00:00:02,000", "Hello", ""});
    const std::vector<Case> cases = {
        {"lone number at the end", first + "2", {u"Hello"}},
        {"lone number and an empty line", first + srt({"2", ""}), {u"Hello"}},
        {"number, empty line, number",
         first + srt({"2", "", "3", "00:00:03,000 --> 00:00:04,000", "World", ""}),
         {u"Hello", u"World"}},
        // A subtitle without text still gets its empty text.
        {"cue without text",
         first + srt({"2", "00:00:03,000 --> 00:00:04,000", "", "3",
                      "00:00:05,000 --> 00:00:06,000", "x", "", "4"}),
         {u"Hello", u"", u"x"}},
    };
    for (const Case& c : cases) {
        Loaded l(c.bytes);
        Lines texts;
        for (size_t p = 1; p <= l.s.doc.lineCount(); ++p) texts.push_back(l.text(p));
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_TRUE(l.s.readErrors.empty()) << c.name;
    }
}

// A cut text is listed instead of being shortened silently. The 301 characters leave 81 beyond the
// field, and the entry carries them in full, so what was lost can be read there.
TEST(SubRipReader, TextCutToTheFieldIsListed) {
    const std::string row(150, 'a');
    const std::string bytes =
        srt({"1", "00:00:01,000 --> 00:00:02,000", "x", "", "2", "00:00:03,000 --> 00:00:04,000",
             row, row, "", "3", "00:00:05,000 --> 00:00:06,000", "y", ""});
    Loaded l(bytes);
    ASSERT_EQ(l.s.doc.lineCount(), 3u);
    EXPECT_EQ(l.text(2).size(), 220u);  // the reading itself is unchanged
    // 150 + "|" + 150 characters, of which 220 are kept.
    EXPECT_EQ(l.s.readErrors, (Lines{u"", u"Hiba oka: a szöveg hosszabb 220 karakternél->levágva",
                                     u"Ebben a sorban fordult elő a hiba: 2",
                                     u"Levágott rész (81 karakter): " + Text(81, u'a')}));
    EXPECT_TRUE(l.s.doc.modified());

    // A character the field cannot keep whole goes with the lost part.
    Loaded pair(srt({"1", "00:00:01,000 --> 00:00:02,000", std::string(219, 'a') + "😀b", ""}));
    // The emoji takes two UTF-16 units, so 219 letters and one half of it would fill the field.
    // The text stops at 219 instead, and the entry counts the lost emoji and "b" as 2 characters,
    // not as 3 units.
    EXPECT_EQ(pair.text(1), Text(219, u'a'));
    ASSERT_EQ(pair.s.readErrors.size(), 4u);
    EXPECT_EQ(pair.s.readErrors[3], u"Levágott rész (2 karakter): 😀b");

    // A text that fits once its leading break is dropped loses nothing.
    Loaded fits(srt({"1", "00:00:01,000 --> 00:00:02,000", "", std::string(220, 'b'), ""}), true,
                true);
    // The break and the 220 letters make 221, one too many; the length is judged after the break
    // is dropped, and 220 fit exactly.
    EXPECT_EQ(fits.text(1), Text(220, u'b'));
    EXPECT_TRUE(fits.s.readErrors.empty());
}

// 300 characters against a field of 220 leave 80 in the entry for each reader. The SubRip case
// ends without an empty line, so the cut is listed even where the order check does not run.
TEST(LoadDriver, TextCutToTheFieldIsListedByEveryReader) {
    const std::string long300(300, 'x');
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"MicroDVD", "{1}{2}a\n{3}{4}" + long300 + "\n"},
          Case{"SubViewer",
               "00:00:01.00,00:00:02.00\na\n\n00:00:03.00,00:00:04.00\n" + long300 + "\n\n"},
          Case{"SubRip, last subtitle",
               "1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n"
               "00:00:03,000 --> 00:00:04,000\n" +
                   long300}}) {
        Loaded l(c.bytes);
        ASSERT_EQ(l.s.doc.lineCount(), 2u) << c.name;
        ASSERT_EQ(l.s.readErrors.size(), 4u) << c.name;
        EXPECT_EQ(l.s.readErrors[2], u"Ebben a sorban fordult elő a hiba: 2") << c.name;
        EXPECT_EQ(l.s.readErrors[3], u"Levágott rész (80 karakter): " + Text(80, u'x')) << c.name;
    }
}

// The first number is too large to be read as one, but a time line follows it, so the file counts
// as SubRip and a subtitle is known to be skipped. The entry gives its number and time; its text,
// "lost", does not appear in the list.
TEST(LoadDriver, FirstCueWithANumberBeyond32BitsIsListed) {
    Loaded l(srt({"4294967296", "00:00:01,000 --> 00:00:02,000", "lost", "", "2",
                  "00:00:03,000 --> 00:00:04,000", "b", ""}));
    EXPECT_EQ(l.result.fileKind, FileKind::SubRip);
    ASSERT_EQ(l.s.doc.lineCount(), 1u);  // the reading is unchanged: the cue is skipped
    EXPECT_EQ(l.text(1), u"b");
    EXPECT_EQ(l.s.readErrors, (Lines{u"", u"Hiba oka: túl nagy sorszám->a felirat kimaradt",
                                     u"A hibás sor: 4294967296",
                                     u"A kimaradt felirat ideje: 00:00:01,000 --> 00:00:02,000"}));
    EXPECT_TRUE(l.s.doc.modified());
}

// --- MicroDVD -----------------------------------------------------------

TEST(MicroDvdReader, ValuesAndText) {
    // Four shapes of line: complete, empty, without text, and with a start only. The empty one is
    // passed over, and "{500}" gives a line whose end is empty rather than 0, without a message.
    Loaded l("{100}{200}Hello|World\r\n\r\n{300}{400}\r\n{500}\r\n");
    EXPECT_EQ(l.result.fileKind, FileKind::MicroDvd);
    EXPECT_EQ(l.s.editor.rememberedMode, DocumentMode::Frame);
    EXPECT_EQ(l.s.editor.beosztas, u"Frame");
    ASSERT_EQ(l.s.doc.lineCount(), 3u);
    EXPECT_EQ(l.start(1), u"100");
    EXPECT_EQ(l.end(1), u"200");
    EXPECT_EQ(l.text(1), u"Hello|World");
    EXPECT_EQ(l.text(2), u"");
    EXPECT_EQ(l.start(3), u"500");
    EXPECT_EQ(l.end(3), u"");
    EXPECT_TRUE(l.ui.messages.empty());
}

// A line that does not begin with a brace ends the reading: "{5}{6}c" is not reached, and the two
// lines before stay. A line with an opening brace that is never closed is treated more mildly; it
// is left out and listed, and reading goes on.
TEST(MicroDvdReader, ForeignLineStopsWithAMessageAndKeepsWhatWasRead) {
    Loaded l("{1}{2}a\n{3}{4}b\nHello\n{5}{6}c\n");
    EXPECT_TRUE(l.result.stoppedEarly);
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    ASSERT_EQ(l.ui.messages.size(), 1u);
    EXPECT_EQ(l.ui.messages[0].message.line1, u"Hiba a file-ban!");
    EXPECT_EQ(l.ui.messages[0].message.line2, u"Csak eddig tudtam betölteni a file-t!");
}

TEST(MicroDvdReader, FlagsFollowTheText) {
    Loaded l("{1}{2}a|b|c\n{3}{4}" + std::string(50, 'x') + "\n");
    EXPECT_EQ(l.s.doc.manyRowsCount(), 1);
    EXPECT_EQ(l.s.doc.overLimitCount(), 1);
}

TEST(MicroDvdReader, AppendedFileMovesForwardOnly) {
    // edit2 holds the frame at which the appended file should begin. 50000 is later than the
    // file's own 10, so the first start moves there; 5 is earlier, and the file stays at 10
    // instead of moving back.
    for (auto [edit2, first] : {std::pair{u"50000", u"50000"}, std::pair{u"5", u"10"}}) {
        RecordingInteraction ui;
        Session s(ui);
        s.editor.edit2 = edit2;
        auto src = ByteSource::memory("{10}{20}a\n{30}{40}b\n");
        loadDriver(s, src, Side::Main, true);
        s.doc.first();
        ASSERT_EQ(s.doc.lineCount(), 2u);
        EXPECT_EQ(s.doc.lineAt(1).start.view(), first);
    }
    RecordingInteraction ui;
    Session s(ui);
    s.editor.edit2 = u"50000";
    auto src = ByteSource::memory("{10}{20}a\n{30}{40}b\n");
    loadDriver(s, src, Side::Main, true);
    // The whole file moves by the same amount: 50000 - 10 = 49990, and 40 + 49990 = 50030.
    EXPECT_EQ(s.doc.lineAt(2).end.view(), u"50030");
}

// --- SubViewer-style ----------------------------------------------------

TEST(SubViewerReader, GroupsOfThreeLines) {
    // A group is a time line, a text line and an empty line. The second group has an empty text
    // line, so it takes two empty lines in a row and still ends regularly. The two digits after
    // the dot are hundredths: .50 becomes 500 ms and .25 becomes 250 ms.
    Loaded l("00:00:01.50,00:00:03.00\nHi[br]there\n\n00:00:04.00,00:00:05.25\n\n\n");
    EXPECT_EQ(l.result.fileKind, FileKind::SubViewer);
    EXPECT_EQ(l.s.editor.beosztas, u"Time");
    ASSERT_EQ(l.s.doc.lineCount(), 2u);
    EXPECT_EQ(l.start(1), u"00:00:01,500");
    EXPECT_EQ(l.end(1), u"00:00:03,000");
    EXPECT_EQ(l.text(1), u"Hi|there");
    EXPECT_FALSE(l.s.doc.lineAt(1).manyRows);
    EXPECT_EQ(l.end(2), u"00:00:05,250");
    EXPECT_EQ(l.text(2), u"");
    EXPECT_TRUE(l.ui.messages.empty());
}

// The group ends with the first empty line after "Hi". The next empty line stands where a time
// line is due, so reading stops with the message, but the line already read is kept.
TEST(SubViewerReader, ExtraEmptyLinesAfterTheLastGroupEndWithTheMessage) {
    Loaded l("00:00:01.50,00:00:03.00\nHi\n\n\n\n");
    ASSERT_EQ(l.s.doc.lineCount(), 1u);
    ASSERT_EQ(l.ui.messages.size(), 1u);
    EXPECT_EQ(l.ui.messages[0].message.line1, u"Hiba a file-ban!");
}

TEST(SubViewerReader, BrConversion) {
    EXPECT_EQ(detail::convertBr(u"[br][br]"), u"||");
    EXPECT_EQ(detail::convertBr(u"a[br]b[br"), u"a|b[br");
}

// --- second subtitle ------------------------------------------------------

Session& tenLines(Session& s) {
    for (int i = 1; i <= 10; ++i) {
        s.doc.append();
        s.doc.write(Field::Start, u"00:00:01,000");
        s.doc.storeText(number(i));
        // Filled in advance, so a text left over from an earlier second subtitle would show up in
        // the tests below.
        s.doc.storeText2(u"old", {.openFirst = true});
    }
    return s;
}

TEST(SecondSubtitle, SubRipTextsFillTheSecondColumn) {
    RecordingInteraction ui;
    Session s(ui);
    tenLines(s);
    const std::string bytes =
        srt({"1", "00:00:01,000 --> 00:00:02,000", "egy", "", "2", "00:00:03,000 --> 00:00:04,000",
             "kettő", "két", "", "3", "00:00:05,000 --> 00:00:06,000", "három", ""});
    auto src = ByteSource::memory(bytes);
    openSequence(s, src, Side::Second);
    ASSERT_EQ(s.doc.lineCount(), 10u);
    EXPECT_EQ(s.doc.lineAt(1).secondText.view(), u"egy");
    EXPECT_EQ(s.doc.lineAt(2).secondText.view(), u"kettő|két");
    EXPECT_EQ(s.doc.lineAt(3).secondText.view(), u"három");
    EXPECT_EQ(s.doc.lineAt(1).text.view(), u"1");
    EXPECT_EQ(s.doc.secondLineCount(), 3u);
    for (size_t p = 5; p <= 10; ++p) EXPECT_EQ(s.doc.lineAt(p).secondText.view(), u"") << p;
}

TEST(SecondSubtitle, MicroDvdFillsSuccessiveLinesAndStopsAtTheLast) {
    RecordingInteraction ui;
    Session s(ui);
    tenLines(s);
    std::string bytes;
    for (int i = 1; i <= 12; ++i) bytes += "{1}{2}t" + std::to_string(i) + "\n";
    auto src = ByteSource::memory(bytes);
    openSequence(s, src, Side::Second);
    ASSERT_EQ(s.doc.lineCount(), 10u);
    EXPECT_EQ(s.doc.lineAt(1).secondText.view(), u"t1");
    EXPECT_EQ(s.doc.lineAt(10).secondText.view(), u"t10");
    EXPECT_EQ(s.doc.secondLineCount(), 10u);
}

// A second subtitle is read into the texts the same file gives when it is
// opened as the document, with the same read-error entries: a missing blank
// line or cue number loses nothing and moves no text to another line.
TEST(SecondSubtitle, FindsTheTextsAndEntriesOfTheDocumentReader) {
    const std::string_view t1 = "00:00:01,000 --> 00:00:02,000";
    const std::string_view t2 = "00:00:03,000 --> 00:00:04,000";
    const std::string_view t3 = "00:00:05,000 --> 00:00:06,000";
    struct Case {
        const char* name;
        std::string bytes;
        Lines texts;
        Lines reasons;  ///< the "Hiba oka" line of each entry, in order
    };
    const Case cases[] = {
        {"missing blank line", srt({"1", t1, "A", t2, "B", "", "3", t3, "C"}), {u"A", u"B", u"C"}},
        {"missing number",
         srt({"1", t1, "A", "", t2, "B", "", "3", t3, "C"}),
         {u"A", u"B", u"C"},
         {u"Hiba oka: sorszámprobléma"}},
        {"missing blank line and number",
         srt({"1", t1, "A", t2, "B", "", t3, "C"}),
         {u"A", u"B", u"C"},
         {u"Hiba oka: sorszámprobléma"}},
        {"text where the time belongs",
         srt({"1", t1, "A", "", "2", "Nem idő", "B", "", "3", t3, "C"}),
         {u"A", u"Nem idő|B", u"C"},
         {u"Hiba oka: számformátumhiba"}},
        {"cue without text", srt({"1", t1, "", "2", t2, "B", "", "3", t3, "C"}), {u"", u"B", u"C"}},
        {"order, empty row first, leading space",
         srt({"1", t3, "A", "", "2", t2, "", "B", "", "3", t1, " C"}),
         {u"A", u"|B", u"C"},
         {u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
          u"Hiba oka: sorelválasztó probléma", u"Hiba oka: sor elején space van->törölve a space"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bytes opened as the document give the expected texts and entries. They are
        // checked against the table as well, so the two ways of reading cannot drift to the same
        // wrong answer unnoticed.
        const Loaded main(c.bytes);
        ASSERT_EQ(main.s.doc.lineCount(), c.texts.size());
        Lines reasons;
        // Entries are separated by an empty line, so the line after an empty one is a reason. The
        // bound is written i + 1 < size() because size() - 1 would wrap round on an empty list.
        for (size_t i = 0; i + 1 < main.s.readErrors.size(); ++i)
            if (main.s.readErrors[i].empty()) reasons.emplace_back(main.s.readErrors[i + 1]);
        EXPECT_EQ(reasons, c.reasons);

        RecordingInteraction ui;
        Session s(ui);
        s.editor.hibakiChecked = true;
        tenLines(s);
        auto src = ByteSource::memory(c.bytes);
        openSequence(s, src, Side::Second);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            EXPECT_EQ(main.text(i + 1), c.texts[i]) << i + 1;
            EXPECT_EQ(s.doc.lineAt(i + 1).secondText.view(), c.texts[i]) << i + 1;
        }
        // The rest keep no text of an earlier second subtitle.
        for (size_t p = c.texts.size() + 1; p <= 10; ++p)
            EXPECT_EQ(s.doc.lineAt(p).secondText.view(), u"") << p;
        EXPECT_EQ(s.doc.secondLineCount(), c.texts.size());
        EXPECT_EQ(s.readErrors, main.s.readErrors);
    }
}

// Lines the texts do not reach keep no text of an earlier second subtitle,
// the line after the last text included.
TEST(SecondSubtitle, MicroDvdTextsShorterThanTheDocumentEmptyTheRest) {
    RecordingInteraction ui;
    Session s(ui);
    tenLines(s);
    auto src = ByteSource::memory("{1}{2}a\r\n{3}{4}b\r\n{5}{6}c\r\n");
    openSequence(s, src, Side::Second);
    EXPECT_EQ(s.doc.lineAt(3).secondText.view(), u"c");
    for (size_t p = 4; p <= 10; ++p) EXPECT_EQ(s.doc.lineAt(p).secondText.view(), u"") << p;
    EXPECT_EQ(s.doc.secondLineCount(), 3u);
}

// A second subtitle longer than the document: each line keeps the text that
// reached it, and the list says how many texts found no line.
TEST(SecondSubtitle, TextsPastTheLastLineAreCountedNotWrittenOver) {
    std::string srtBytes, subBytes, subViewerBytes;
    for (int i = 1; i <= 12; ++i) {
        const std::string n = std::to_string(i);
        // In time order: the only entry is the one about the texts left out.
        const std::string sec = (i < 10 ? "0" : "") + n;
        // Each subtitle lasts half a second and the next starts on the following second, so the
        // order check has nothing to list. The other two formats repeat one pair of values for all
        // their texts.
        srtBytes += n + "\r\n00:00:" + sec + ",000 --> 00:00:" + sec + ",500\r\nt" + n + "\r\n\r\n";
        subBytes += "{1}{2}t" + n + "\r\n";
        subViewerBytes += "00:00:01.00,00:00:02.00\r\nt" + n + "\r\n\r\n";
    }
    for (const std::string& bytes : {srtBytes, subBytes, subViewerBytes}) {
        RecordingInteraction ui;
        Session s(ui);
        tenLines(s);
        auto src = ByteSource::memory(bytes);
        openSequence(s, src, Side::Second);
        SCOPED_TRACE(bytes.substr(0, 30));
        ASSERT_EQ(s.doc.lineCount(), 10u);
        EXPECT_EQ(s.doc.lineAt(9).secondText.view(), u"t9");
        EXPECT_EQ(s.doc.lineAt(10).secondText.view(), u"t10");
        EXPECT_EQ(s.doc.secondLineCount(), 10u);
        EXPECT_EQ(s.readErrors,
                  (std::vector<Text>{u"",
                                     u"Hiba oka: a másik feliratnak több sora van, mint a "
                                     u"feliratnak->a többi kimaradt",
                                     u"A felirat utolsó sora: 10", u"Kimaradt sorok száma: 2"}));
    }
}

}  // namespace
}  // namespace melox
