// melox-cli dump, run as a real process on fixture files.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include "support/paths.h"

namespace {

// Runs the dump command on fixture files and checks the JSON it prints along with the exit status.
// run() collects standard output alone, and the tests parse that text and look at kind, mode,
// encoding, lines, counters, messages and read errors. The inputs range from files that need
// repairs to files that cannot be read, and two of the failing ones show that a non-zero status
// can still come with a complete JSON document.
struct CliRun {
    int status = -1;
    std::string out;
};

// Standard error is thrown away here, since a single stray line in front of the JSON would make
// the parser throw.
CliRun run(const std::string& args) {
    CliRun r;
    const std::string cmd = std::string(MELOX_CLI) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The path is not quoted for the shell, so neither the fixture folder nor the name may hold a
// space.
std::string fixture(const char* name) {
    return std::string(MELOX_FIXTURES) + "/read/" + name;
}

TEST(CliDump, SubRipWithRepairs) {
    const CliRun r = run("dump " + fixture("faults.srt") + " --letter-limit 40");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["kind"], "2");
    EXPECT_EQ(j["mode"], "Time");
    EXPECT_EQ(j["encoding"], "windows-1250");
    ASSERT_EQ(j["lines"].size(), 3u);
    EXPECT_EQ(j["lines"][0]["text"], "Árvíztűrő|tükörfúrógép");
    // 00:00:75,000, the time quoted in the read errors below, is 75 seconds, which carries over to
    // one minute and 15 seconds.
    EXPECT_EQ(j["lines"][1]["end"], "00:01:15,000");
    EXPECT_EQ(j["lines"][1]["text"], "Hosszú sor, ami jóval hosszabb a betűkorlátnál");
    // The row has 46 characters, more than the limit of 40 given on the command line.
    EXPECT_EQ(j["lines"][1]["betu38"], true);
    // The leading '|' is an empty first row, which stays unless --remove-leading-breaks is given.
    EXPECT_EQ(j["lines"][2]["text"], "|Üres sor előtte");
    EXPECT_EQ(j["counters"]["betu38"], 1);
    EXPECT_EQ(j["counters"]["sor3"], 0);
    EXPECT_EQ(j["modified"], true);
    const auto& e = j["readErrors"];
    // Guards the indexing below: operator[] on a const JSON array does not check its range.
    ASSERT_GE(e.size(), 10u);
    EXPECT_EQ(e[1], "Hiba oka: időeltérés");
    EXPECT_EQ(e[3], "Beolvasott idő: 00:00:75,000");
    EXPECT_EQ(j["messages"].size(), 0u);
}

// The shapes other programs write load through the real process, with their
// repairs in the read-error list.
TEST(CliDump, ForeignShapesShowTheirRepairs) {
    struct Case {
        const char* file;  ///< in the fuzz corpus
        size_t lines;
        // Kept as text because the form depends on the file: a time such as 00:00:01,000, or a
        // bare frame number such as 100.
        const char* firstStart;
        const char* reason;  ///< the first entry's "Hiba oka" line
    };
    const Case cases[] = {
        {"srt_cr_only.srt", 2, "00:00:01,000",
         "Hiba oka: a sorok végén csak CR van->sorvégnek véve"},
        {"srt_no_numbers.srt", 3, "00:00:01,000", "Hiba oka: sorszámprobléma"},
        {"srt_short_ms.srt", 3, "00:00:01,000", "Hiba oka: eltérő időformátum->átírva"},
        {"srt_bad_times.srt", 2, "00:00:00,000", "Hiba oka: rossz idő->00:00:00,000 lett belőle"},
        {"microdvd_bad_values.sub", 5, "100",
         "Hiba oka: space a képkockaszám mellett->törölve a space"},
        {"subviewer_rows.sub", 3, "00:00:01,000", "Hiba oka: több szövegsor->összefűzve"},
    };
    for (const Case& c : cases) {
        // Adds the file name to each failure message inside this pass of the loop.
        SCOPED_TRACE(c.file);
        const CliRun r =
            run("dump " + std::string(MELOX_FIXTURES) + "/../../fuzz/corpus/" + c.file);
        ASSERT_EQ(r.status, 0);
        const auto j = nlohmann::json::parse(r.out);
        ASSERT_EQ(j["lines"].size(), c.lines);
        EXPECT_EQ(j["lines"][0]["start"], c.firstStart);
        // The reason is the second entry, so the list needs at least two before index 1 may be
        // read.
        ASSERT_GE(j["readErrors"].size(), 2u);
        EXPECT_EQ(j["readErrors"][1], c.reason);
        EXPECT_EQ(j["modified"], true);
    }
}

TEST(CliDump, RemoveLeadingBreaksOption) {
    const CliRun r = run("dump " + fixture("faults.srt") + " --remove-leading-breaks");
    ASSERT_EQ(r.status, 0);
    const auto j = nlohmann::json::parse(r.out);
    // SubRipWithRepairs reads the same row without the option and gets it with a '|' in front.
    EXPECT_EQ(j["lines"][2]["text"], "Üres sor előtte");
    // With the default limit of 37 the long row is flagged too.
    EXPECT_EQ(j["lines"][1]["betu38"], true);
}

TEST(CliDump, OtherKindsAndEncodings) {
    struct Case {
        const char* file;
        const char* kind;
        const char* mode;
        const char* encoding;
        const char* firstText;
    };
    for (const Case c : {Case{"bom.srt", "2", "Time", "utf-8-bom", "Első ♪"},
                         Case{"frames.sub", "1", "Frame", "windows-1250", "Első|Második|Harmadik"},
                         Case{"viewer.sub", "4", "Time", "windows-1250", "Hi|there"}}) {
        const CliRun r = run(std::string("dump ") + fixture(c.file));
        ASSERT_EQ(r.status, 0) << c.file;
        const auto j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["kind"], c.kind) << c.file;
        EXPECT_EQ(j["mode"], c.mode) << c.file;
        EXPECT_EQ(j["encoding"], c.encoding) << c.file;
        EXPECT_EQ(j["lines"][0]["text"], c.firstText) << c.file;
        // These files need no repair, and reading alone must not mark the document as changed.
        EXPECT_EQ(j["modified"], false) << c.file;
    }
}

TEST(CliDump, FailuresExitNonZero) {
    EXPECT_NE(run("dump " + fixture("missing.srt")).status, 0);
    EXPECT_NE(run("dump " + fixture("utf16.srt")).status, 0);
    const CliRun none = run("dump " + fixture("notes.txt"));
    EXPECT_NE(none.status, 0);
    // Finding no kind is a failure, yet the JSON is still printed, with an empty kind and the
    // reason as its one message.
    const auto j = nlohmann::json::parse(none.out);
    EXPECT_EQ(j["kind"], "");
    ASSERT_EQ(j["messages"].size(), 1u);
    EXPECT_EQ(j["messages"][0]["line1"],
              "Hiba a file-ban! Lehet, hogy nem nincs a file-ban semmi!");
    EXPECT_NE(run("dump").status, 0);
    // A reading that stopped half-way still prints what it read, with the stop.
    const CliRun stops = run("dump " + fixture("stops.sub"));
    EXPECT_EQ(stops.status, 4);
    const auto s = nlohmann::json::parse(stops.out);
    EXPECT_EQ(s["lines"].size(), 1u);
    ASSERT_EQ(s["messages"].size(), 1u);
    EXPECT_EQ(s["messages"][0]["line2"], "Csak eddig tudtam betölteni a file-t!");
    // The same file loads with a limit of 40, so the failure comes from the value 5 itself.
    EXPECT_NE(run("dump " + fixture("faults.srt") + " --letter-limit 5").status, 0);
}

}  // namespace
