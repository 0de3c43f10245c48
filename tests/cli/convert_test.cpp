// melox-cli formats and convert, run as a real process.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

// Drives the formats and convert commands through a shell and checks the exit status, the printed
// text and the files left on disk. A ConvertTest test gets a folder of its own, builds a command
// line with q() around its paths, hands it to run() and mostly reads the written file back with
// readFile(). The ffmpeg test at the end goes further: it exports one fixture to several formats,
// lets ffmpeg turn each export into SubRip, and compares the cues parseSrt() finds with a fixed
// list. A status of -1 means that the pipe could not be opened or the shell did not exit normally.
struct Exec {
    int status = -1;
    std::string out;  ///< stdout and stderr together
};

// The arguments go into the shell command unchanged, so callers must quote paths and format names
// that hold spaces. The redirection at the end joins both streams, which lets a test search one
// string for a message.
Exec run(const std::string& args) {
    Exec r;
    const std::string cmd = std::string(MELOX_CLI) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose() waits for the process and returns a wait status, not an exit code, so the code has
    // to be taken out with WEXITSTATUS before it can be compared with 0, 2 or 4.
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Binary mode keeps CR LF pairs and single-byte letters as they are on disk, so comparisons are
// byte for byte. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Single quotes stop the shell from splitting or expanding the path. Nothing is escaped, so the
// path must not hold a single quote itself.
std::string q(const fs::path& p) {
    return "'" + p.string() + "'";
}

class ConvertTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name of the running test is part of the folder name, which keeps the tests of this
        // fixture apart. The folder is emptied first because a run that crashed never reached
        // TearDown().
        dir = fs::temp_directory_path() /
              ("melox_convert_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        small = fs::path(MELOX_FIXTURES) / "convert_small.srt";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, small;
};

TEST_F(ConvertTest, FormatsListsTheCatalogue) {
    const Exec r = run("formats");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 56);
    // Both rows pin the layout: the number right-aligned to two places, two spaces, the name, a
    // tab, the extension, a tab, and whether the format can be written.
    EXPECT_NE(r.out.find("47  SubRip\t.srt\twritten\n"), std::string::npos);
    EXPECT_NE(r.out.find(" 3  AQtitle\t.aqt\tnot written\n"), std::string::npos);
}

TEST_F(ConvertTest, OwnKindRoundTrips) {
    const fs::path out = dir / "out.srt";
    Exec r = run("convert " + q(small) + " -o " + q(out));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string srt = readFile(out);
    // The expected ending also fixes the separators: CR LF throughout, an empty row between cues,
    // and no line end after the last text.
    EXPECT_TRUE(srt.ends_with("of text\r\n\r\n3\r\n00:01:10,250 --> 00:01:12,000\r\nThird")) << srt;
    // Converting the result again changes nothing.
    const fs::path again = dir / "again.srt";
    r = run("convert " + q(out) + " -o " + q(again));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readFile(again), srt);
}

TEST_F(ConvertTest, FrameDocumentToSubRipUsesTheFrameRate) {
    const fs::path sub = fs::path(MELOX_FIXTURES) / "save_cp1250.sub";
    const fs::path out = dir / "out.srt";
    // The rate takes a decimal comma. At 12.5 frames per second, 2.000 s is frame 25 and 4.960 s
    // is frame 62. The byte F5 is ő in windows-1250, so the text must not turn into UTF-8 on the
    // way.
    Exec r = run("convert " + q(sub) + " -o " + q(out) + " --format SubRip --fps 12,5");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(
        readFile(out).starts_with("1\r\n00:00:02,000 --> 00:00:04,960\r\nEls\xF5\r\nsor\r\n"));
    // In its own kind it stays frames.
    r = run("convert " + q(sub) + " -o " + q(dir / "out.sub"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(readFile(dir / "out.sub"), readFile(sub));
}

TEST_F(ConvertTest, ExportByExtensionOrName) {
    // For this SubRip source the extension .ssa is enough to choose the format, while .sub needs a
    // name as well; Refusals checks the message for leaving it out.
    Exec r = run("convert " + q(small) + " -o " + q(dir / "out.ssa"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(readFile(dir / "out.ssa").find("Dialogue: Marked=0,0:00:01.00,0:00:02.50"),
              std::string::npos);
    r = run("convert " + q(small) + " -o " + q(dir / "out.sub") + " --format 'SubViewer 2.0'");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(readFile(dir / "out.sub").find("00:00:01.00,00:00:02.50"), std::string::npos);
}

TEST_F(ConvertTest, Refusals) {
    struct Case {
        std::string args;
        const char* says;
    };
    const fs::path out = dir / "out";
    // q(out) closes its quote before the extension, and the shell joins the two into one word. The
    // first two rows reach the same message by different routes, one through the extension and one
    // through --format.
    const std::vector<Case> cases = {
        {"-o " + q(out) + ".aqt", "Ez az opció még nincs leprogramozva!"},
        {"-o " + q(out) + ".x --format MicroDVD", "Ez az opció még nincs leprogramozva!"},
        {"-o " + q(out) + ".sub", "choose one with --format"},
        {"-o " + q(out) + ".xyz", "no written format"},
        {"-o " + q(out) + ".srt --format Nope", "no format is called"},
        {"-o " + q(out) + ".srt --fps abc", "--fps"},
        {"-o " + q(dir / "missing" / "x.srt"), "does not exist"},
    };
    for (const Case& c : cases) {
        const Exec r = run("convert " + q(small) + " " + c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // The folder must still be empty after all the refusals, so none of them may leave even an
    // empty or half-written output behind. The {} is the end iterator.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0);
}

TEST_F(ConvertTest, UnreadableInputs) {
    struct Case {
        fs::path in;
        int status;
        const char* says;
    };
    const fs::path read = fs::path(MELOX_FIXTURES) / "read";
    // Status 2 goes with input that could not be loaded, status 1 with input that was read but
    // gave no kind.
    const std::vector<Case> cases = {
        {dir / "nothing.srt", 2, "A file-t nem tudtam megnyitni!"},
        {"/dev/null", 2, "A file-t nem tudtam megnyitni!"},
        {read / "utf16.srt", 2, "A file UTF-16 vagy UTF-32 kódolású!"},
        // A file that gives no kind is read but nothing is written, as dump says too.
        {read / "notes.txt", 1, "Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi!"},
    };
    // One output path serves every case, which works only because none of them may create it.
    const fs::path out = dir / "out.srt";
    for (const Case& c : cases) {
        const Exec r = run("convert " + q(c.in) + " -o " + q(out));
        EXPECT_EQ(r.status, c.status) << c.in << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.in << "\n" << r.out;
        EXPECT_FALSE(fs::exists(out)) << c.in;
    }
}

TEST_F(ConvertTest, ReadingThatStopsEarlyIsReportedWithItsOwnStatus) {
    const fs::path in = fs::path(MELOX_FIXTURES) / "read" / "stops.sub";
    const fs::path out = dir / "out.sub";
    const Exec r = run("convert " + q(in) + " -o " + q(out));
    // Status 4 sets a partial result apart from full success and from the 1 and 2 of
    // UnreadableInputs.
    EXPECT_EQ(r.status, 4) << r.out;
    EXPECT_NE(r.out.find("Hiba a file-ban! Csak eddig tudtam betölteni a file-t!"),
              std::string::npos)
        << r.out;
    // What was read before the stop is written, and only that.
    EXPECT_EQ(readFile(out), "{1}{25}Els\xF5");
}

TEST_F(ConvertTest, FailedWriteKeepsTheOldFile) {
    const fs::path out = dir / "out.srt";
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // the command starts.
    std::ofstream(out, std::ios::binary) << "old";
    // A folder that already has the output's name makes the write fail whatever rights the user
    // has.
    fs::create_directories(dir / "folder.ass");
    Exec r = run("convert " + q(small) + " -o " + q(dir / "folder.ass"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("is a folder"), std::string::npos) << r.out;
    EXPECT_EQ(readFile(out), "old");
}

TEST_F(ConvertTest, ReadRepairsGoToStderrAndTheConversionGoesOn) {
    const fs::path in = dir / "faulty.srt";
    // The second cue has points instead of commas in its times, which is what the reader has to
    // repair.
    std::ofstream(in, std::ios::binary)
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:00:03.000 --> "
           "00:00:04.000\r\nB\r\n";
    const Exec r = run("convert " + q(in) + " -o " + q(dir / "out.srt"));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("faulty.srt: "), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir / "out.srt"));
}

// --- read back by ffmpeg ----------------------------------------------------

struct Cue {
    long long start, end;
    std::string text;
    bool operator==(const Cue&) const = default;
};

// A time row opens a cue, an empty row closes it, and the rows between become its text, joined
// with '|'. Cue numbers drop out because no cue is open when they come.
std::vector<Cue> parseSrt(const std::string& s) {
    std::vector<Cue> out;
    const std::regex time(R"((\d+):(\d+):(\d+),(\d+) --> (\d+):(\d+):(\d+),(\d+))");
    std::istringstream in(s);
    std::string line;
    // Points into out, and push_back may move the elements, so it is set again right after each
    // one.
    Cue* cur = nullptr;
    while (std::getline(in, line)) {
        // getline removes only the LF. With the CR left on, time rows would not match and empty
        // rows would not look empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_match(line, m, time)) {
            // i is the first of four groups: 00:01:10,250 gives ((0 * 60 + 1) * 60 + 10) * 1000 +
            // 250 = 70250. The last group counts as milliseconds, so it needs three digits.
            auto ms = [&](int i) {
                return ((std::stoll(m[i]) * 60 + std::stoll(m[i + 1])) * 60 +
                        std::stoll(m[i + 2])) *
                           1000 +
                       std::stoll(m[i + 3]);
            };
            out.push_back({ms(1), ms(5), {}});
            cur = &out.back();
        } else if (line.empty()) {
            cur = nullptr;
        } else if (cur) {
            if (!cur->text.empty()) cur->text += "|";
            cur->text += std::regex_replace(line, std::regex("<[^>]*>"), "");
        }
    }
    return out;
}

/// Text as a reader shows it, without tags and row separators.
std::string flat(const std::string& t) {
    std::string out = std::regex_replace(t, std::regex(R"(\{[^}]*\}|<[^>]*>)"), "");
    // "Second line|of text" becomes "Secondlineoftext", so a format that folds rows into one still
    // compares equal.
    std::erase_if(out, [](char c) { return c == '|' || c == ' '; });
    return out;
}

TEST_F(ConvertTest, FfmpegReadsTheExportsBack) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0)
        GTEST_SKIP()
            << "ffmpeg is not installed (apt-get install ffmpeg); exports not cross-checked";
    const std::vector<Cue> expected = {
        {1000, 2500, "Hello world"}, {3000, 5000, "Second line|of text"}, {70250, 72000, "Third"}};
    struct Case {
        const char* format;
        const char* ext;
        const char* demuxer;   // when ffmpeg cannot tell from the content
        long long resolution;  // milliseconds the format's times can hold
        bool endTimes;         // the format stores end times with the cue
    };
    for (const Case& c : std::vector<Case>{{"Advanced SubStation Alpha", ".ass", "", 10, true},
                                           {"SubStation Alpha", ".ssa", "", 10, true},
                                           {"SAMI Captioning", ".smi", "", 1, false},
                                           {"SubViewer 2.0", ".sub", "-f subviewer ", 10, true},
                                           {"MPlayer2", ".mpl", "-f mpl2 ", 100, true},
                                           {"Karaoke Lyrics LRC", ".lrc", "-f lrc ", 10, false}}) {
        const fs::path out = dir / (std::string("out") + c.ext);
        const Exec conv =
            run("convert " + q(small) + " -o " + q(out) + " --format '" + c.format + "'");
        ASSERT_EQ(conv.status, 0) << c.format << ": " << conv.out;
        // The demuxer option must stand before -i to apply to the input; the later -f srt applies
        // to the output. With -v error the joined stderr adds text only when something goes wrong.
        const std::string cmd =
            std::string("ffmpeg -v error ") + c.demuxer + "-i " + q(out) + " -f srt - 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string srt;
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) srt.append(buf.data(), n);
        EXPECT_EQ(::pclose(p), 0) << c.format << ": " << srt;
        std::vector<Cue> got = parseSrt(srt);
        // Formats without end times mark the end with an empty cue.
        std::erase_if(got, [](const Cue& cue) { return flat(cue.text).empty(); });
        // Must stop the test on a mismatch, because the loop below indexes expected by the size of
        // got.
        ASSERT_EQ(got.size(), expected.size()) << c.format << ":\n" << srt;
        // Integer division drops what the format cannot hold: 70250 becomes 70200 at a resolution
        // of 100 and stays 70250 at 10.
        auto cut = [&](long long ms) { return ms / c.resolution * c.resolution; };
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].start, cut(expected[i].start)) << c.format << " cue " << i;
            if (c.endTimes) {
                EXPECT_EQ(got[i].end, cut(expected[i].end)) << c.format << " cue " << i;
            }
            EXPECT_EQ(flat(got[i].text), flat(expected[i].text)) << c.format << " cue " << i;
        }
    }
}

}  // namespace
