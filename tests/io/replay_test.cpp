// The fuzz harness's inputs replayed through its own load paths. CI builds
// without the fuzzer, so this is where an input that once crashed or hung the
// reading is tried again; a hang shows as the test's timeout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/load_paths.h"
#include "../../fuzz/slow_shapes.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

fs::path fuzzDir() {
    return fs::path(MELOX_FIXTURES).parent_path().parent_path() / "fuzz";
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(FuzzReplay, CorpusAndRegressions) {
    size_t files = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        for (const auto& e : fs::directory_iterator(fuzzDir() / folder)) {
            if (!e.is_regular_file() || e.path().filename() == ".gitkeep") continue;
            SCOPED_TRACE(e.path().string());
            melox::fuzz::runLoadPaths(readFile(e.path()));
            ++files;
        }
    }
    EXPECT_GE(files, 14u);  // the folders were found
}

// What each load path made of a file, as text: the lines with both texts, the
// kind, whether the reading stopped, the read-error list and the messages.
std::string describeLoads(const std::string& bytes) {
    std::string out;
    auto describe = [&](const char* path, melox::Session& s, const melox::LoadResult& r,
                        const melox::RecordingInteraction& ui) {
        out += std::string("== ") + path + " kind=" + std::to_string(static_cast<int>(r.fileKind)) +
               " stopped=" + (r.stoppedEarly ? "1" : "0") + "\n";
        for (size_t pos = 1; pos <= s.doc.rowCount(); ++pos) {
            const melox::Line& l = s.doc.lineAt(pos);
            out += melox::toUtf8(l.start.view()) + " --> " + melox::toUtf8(l.end.view()) + " [" +
                   melox::toUtf8(l.text.view()) + "] [" + melox::toUtf8(l.secondText.view()) +
                   "]\n";
        }
        for (const melox::TextView t : s.readErrors) out += "! " + melox::toUtf8(t) + "\n";
        for (const auto& m : ui.messages)
            out += "? " + melox::toUtf8(m.message.line1) + " / " + melox::toUtf8(m.message.line2) +
                   "\n";
    };
    {
        melox::RecordingInteraction ui;
        melox::Session s(ui);
        melox::ByteSource src = melox::ByteSource::memory(bytes);
        const melox::LoadResult r = melox::openSequence(s, src, melox::Side::Main);
        describe("main", s, r, ui);
    }
    {
        melox::RecordingInteraction ui;
        melox::Session s(ui);
        melox::fuzz::prefill(s);
        melox::ByteSource src = melox::ByteSource::memory(bytes);
        const melox::LoadResult r = melox::openSequence(s, src, melox::Side::Second);
        describe("second", s, r, ui);
    }
    for (const char16_t* at : {u"00:01:00,000", u"1500"}) {
        melox::RecordingInteraction ui;
        melox::Session s(ui);
        melox::fuzz::prefill(s);
        s.doc.last();
        s.editor.edit2 = at;
        melox::ByteSource src = melox::ByteSource::memory(bytes);
        const melox::LoadResult r = melox::loadDriver(s, src, melox::Side::Main, true);
        describe(("append at " + melox::toUtf8(at)).c_str(), s, r, ui);
    }
    return out;
}

// Every file of the corpus, the fixtures and the sample reads as it is
// recorded beside the corpus, through every load path: a change to a reader
// that alters how an existing file loads shows here byte for byte. A new file
// gets its record with MELOX_RECORD_READS=1 in the environment.
TEST(FuzzReplay, FilesReadAsRecorded) {
    const fs::path expected = fuzzDir() / "expected";
    const fs::path root = fuzzDir().parent_path();
    const bool record = std::getenv("MELOX_RECORD_READS") != nullptr;
    size_t files = 0;
    for (const fs::path& folder :
         {fuzzDir() / "corpus", fuzzDir() / "regressions", root / "tests/fixtures",
          root / "tests/fixtures/read", root / "tests/fixtures/apply", root / "samples"}) {
        for (const auto& e : fs::directory_iterator(folder)) {
            if (!e.is_regular_file() || e.path().filename() == ".gitkeep") continue;
            SCOPED_TRACE(e.path().string());
            const std::string got = describeLoads(readFile(e.path()));
            const fs::path name = expected / (fs::relative(folder, root).string() + "/" +
                                              e.path().filename().string() + ".txt");
            if (record) {
                fs::create_directories(name.parent_path());
                std::ofstream(name, std::ios::binary) << got;
            }
            ASSERT_TRUE(fs::exists(name)) << "no record: " << name;
            EXPECT_EQ(got, readFile(name));
            ++files;
        }
    }
    EXPECT_GE(files, 25u);
}

struct ReadLine {
    std::string start, end, text;
    bool operator==(const ReadLine&) const = default;
};

void PrintTo(const ReadLine& l, std::ostream* os) {
    *os << l.start << " --> " << l.end << " \"" << l.text << '"';
}

/// The lines a file opened into an empty editor holds.
std::vector<ReadLine> linesRead(const std::string& bytes) {
    melox::RecordingInteraction ui;
    melox::Session s(ui);
    melox::ByteSource src = melox::ByteSource::memory(bytes);
    melox::openSequence(s, src, melox::Side::Main);
    std::vector<ReadLine> lines;
    for (size_t pos = 1; pos <= s.doc.rowCount(); ++pos) {
        const melox::Line& l = s.doc.lineAt(pos);
        lines.push_back({melox::toUtf8(l.start.view()), melox::toUtf8(l.end.view()),
                         melox::toUtf8(l.text.view())});
    }
    return lines;
}

// Shapes that once took quadratic time read 2 MiB into what a few kilobytes
// of the same shape give: a text stops growing at its 220 characters, and the
// rows past it are read and dropped. How the time grows with the size is
// measured by bench/bench_slow_shapes.cpp.
TEST(FuzzReplay, SlowShapesReadAsTheirSmallCopies) {
    struct Case {
        const char* name;
        std::vector<ReadLine> lines;  ///< read from the small copy
    };
    const std::string firstRows = "Sor, szöveggel 0||Sor, szöveggel 1||Sor, szöveggel 2||";
    // The number row of the second cue has no time row after it: it starts
    // a cue of its own whose text is the next number.
    const Case cases[] = {
        {"rows between empty lines", {{"00:00:01,000", "00:00:02,000", firstRows}}},
        {"rows between empty lines, cut by a number",
         {{"00:00:01,000", "00:00:02,000", firstRows},
          {"00:00:02,000", "00:00:02,000", "1"},
          {"00:00:01,000", "00:00:02,000", firstRows}}},
        // The space that opens the row goes; the text stops at 220 characters.
        {"one row of spaces", {{"00:00:01,000", "00:00:02,000", std::string(220, ' ')}}},
    };
    const auto& shapes = melox::fuzz::slowShapes();
    ASSERT_EQ(std::size(cases), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i].name);
        ASSERT_STREQ(cases[i].name, shapes[i].name);
        const std::vector<ReadLine> small = linesRead(shapes[i].make(4096));
        const std::vector<ReadLine> large = linesRead(shapes[i].make(2 << 20));
        EXPECT_EQ(large, small);
        ASSERT_EQ(small.size(), cases[i].lines.size());
        for (size_t k = 0; k < small.size(); ++k) {
            EXPECT_EQ(small[k].start, cases[i].lines[k].start);
            EXPECT_EQ(small[k].end, cases[i].lines[k].end);
            EXPECT_TRUE(small[k].text.starts_with(cases[i].lines[k].text)) << small[k].text;
            EXPECT_LE(melox::fromUtf8(small[k].text).size(), 220u) << small[k].text;
        }
        // The other load paths take the same input without a fault.
        melox::fuzz::runLoadPaths(shapes[i].make(2 << 20));
    }
}

}  // namespace
