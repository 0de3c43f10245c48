// Reading the frame rate from an AVI file's main header: well-formed films,
// headers in odd places, and files that are cut, lie about their sizes or are
// no AVI at all. Every fixture is read from memory and from a file, so the
// bounded reads of both sources are held to the same answers.
#include "timing/avi_rate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "timing/avi_fixtures.h"

namespace melox {
namespace {

namespace fs = std::filesystem;
using namespace avi_fixture;

// One film and the answer both readers must give. Rows that expect a fault leave scale at 0, and
// expectRead does not look at it then, so the zero says nothing about what a failed read leaves in
// its result.
struct ReadCase {
    const char* name;
    Bytes bytes;
    AviFault fault;
    std::uint32_t scale = 0;  ///< microseconds per frame when the read succeeds
};

std::vector<ReadCase> readCases() {
    // The cuts follow from the RIFF layout: 12 bytes of RIFF header, 12 of LIST header with its
    // type and 8 of the avih chunk header make 32, so a film cut at 32 has no avih data left and
    // one cut at 40 has 8 bytes of it. The main header takes 56 bytes, which is why 55 is a
    // ShortChunk and 64 is accepted. The hdrl nested in INFO holds 1'000, so a search that went
    // down into other lists would return that instead of 40'000.
    std::vector<ReadCase> cases = {
        {"25 fps", film(40'000), AviFault::None, 40'000},
        {"NTSC 29.97 fps", film(33'367), AviFault::None, 33'367},
        {"50 fps", film(20'000), AviFault::None, 20'000},
        {"largest frame time", film(0xFFFF'FFFF), AviFault::None, 0xFFFF'FFFF},
        {"zero frame time", film(0), AviFault::ZeroFrameTime},

        // Chunks the header search must step over.
        {"JUNK of odd size and a nested LIST before hdrl",
         riff("AVI ", {chunk("JUNK", filler(3)),
                       list("INFO", {chunk("ISFT", filler(7, std::byte{'x'})),
                                     list("hdrl", {mainHeader(1'000)})}),
                       list("hdrl", {mainHeader(40'000)})}),
         AviFault::None, 40'000},
        {"avih after other chunks inside hdrl",
         riff("AVI ", {list("hdrl", {chunk("JUNK", filler(9)), videoStreamList(),
                                     mainHeader(41'708)})}),
         AviFault::None, 41'708},
        {"avih longer than the main header",
         riff("AVI ", {list("hdrl", {mainHeader(40'000, 64)})}), AviFault::None, 40'000},
        {"RIFF size beyond the file (a film cut while recording)",
         riff("AVI ", {list("hdrl", {mainHeader(40'000)})}, 0xFFFF'FFFF), AviFault::None,
         40'000},
        {"bytes after the RIFF form", join({film(40'000), filler(5, std::byte{0xFF})}),
         AviFault::None, 40'000},

        // Not an AVI file.
        {"empty file", {}, AviFault::NotRiff},
        {"shorter than a RIFF header", cut(film(40'000), 11), AviFault::NotRiff},
        {"big-endian RIFX", [] {
             // A single byte differs from a good film, turning the RIFF mark into RIFX, so the
             // fault can come from nothing but the mark.
             Bytes b = film(40'000);
             b[3] = std::byte{'X'};
             return b;
         }(),
         AviFault::NotRiff},
        {"MPEG program stream .dat",
         join({Bytes{std::byte{0}, std::byte{0}, std::byte{1}, std::byte{0xBA}}, filler(60)}),
         AviFault::NotRiff},
        {"Video CD .dat (RIFF CDXA)", riff("CDXA", {chunk("fmt ", filler(16))}),
         AviFault::NotAvi},
        {"WAVE", riff("WAVE", {chunk("fmt ", filler(16))}), AviFault::NotAvi},

        // The header missing or in the wrong place.
        {"no hdrl", riff("AVI ", {list("movi", {})}), AviFault::NoHeaderList},
        {"hdrl only inside another list",
         riff("AVI ", {list("INFO", {list("hdrl", {mainHeader(40'000)})})}),
         AviFault::NoHeaderList},
        {"avih outside hdrl", riff("AVI ", {mainHeader(40'000), list("hdrl", {})}),
         AviFault::NoMainHeader},
        {"hdrl without avih", riff("AVI ", {list("hdrl", {videoStreamList()})}),
         AviFault::NoMainHeader},
        {"RIFF size smaller than its form type", riff("AVI ", {list("hdrl", {mainHeader(40'000)})}, 2),
         AviFault::NoHeaderList},

        // Sizes that do not hold.
        {"avih of one value only", riff("AVI ", {list("hdrl", {mainHeader(40'000, 4)})}),
         AviFault::ShortChunk},
        {"avih one byte short", riff("AVI ", {list("hdrl", {mainHeader(40'000, 55)})}),
         AviFault::ShortChunk},
        {"LIST without its type", riff("AVI ", {chunk("LIST", filler(2))}), AviFault::ShortChunk},
        {"file cut inside hdrl", cut(film(40'000), 40), AviFault::ChunkPastEnd},
        {"file cut after the chunk header of avih", cut(film(40'000), 32),
         AviFault::ChunkPastEnd},
        {"JUNK claiming 4 GB before hdrl",
         riff("AVI ", {chunk("JUNK", filler(4), 0xFFFF'FFFF), list("hdrl", {mainHeader(40'000)})}),
         AviFault::ChunkPastEnd},
        {"hdrl claiming 4 GB", riff("AVI ", {list("hdrl", {mainHeader(40'000)}, 0xFFFF'FFF0)}),
         AviFault::ChunkPastEnd},
        {"avih reaching past hdrl", riff("AVI ", {list("hdrl", {chunk("avih", filler(56), 200)}),
                                                  chunk("JUNK", filler(400))}),
         AviFault::ChunkPastEnd},
    };

    // Empty chunks cost nothing to skip; the search stops counting them.
    Bytes many;
    // The empty chunks use up the whole limit, so the hdrl that follows is one chunk too many. It
    // is a good header, and a search without the limit would return 40'000 here instead of a
    // fault.
    for (int i = 0; i < kAviChunkLimit; ++i) {
        const Bytes junk = chunk("JUNK", {});
        many.insert(many.end(), junk.begin(), junk.end());
    }
    ReadCase flood{"more empty chunks than the limit before hdrl", {}, AviFault::TooManyChunks};
    flood.bytes = riff("AVI ", {many, list("hdrl", {mainHeader(40'000)})});
    cases.push_back(std::move(flood));
    return cases;
}

// Faults are compared as numbers, which a failed expectation can print. Rate and scale are checked
// for a good film only: rate is fixed at 1'000'000, so the frame time goes into scale unchanged
// and 40'000 means 1'000'000 / 40'000 = 25 frames a second.
void expectRead(const AviRate& got, const ReadCase& c) {
    EXPECT_EQ(static_cast<int>(got.fault), static_cast<int>(c.fault));
    if (c.fault == AviFault::None) {
        EXPECT_EQ(got.rate, 1'000'000u);
        EXPECT_EQ(got.scale, c.scale);
    }
}

TEST(AviRate, HeaderFoundOrFaultNamed) {
    const fs::path dir = fs::path(::testing::TempDir()) / "melox_avi_rate";
    fs::create_directories(dir);
    int n = 0;
    for (const ReadCase& c : readCases()) {
        // Both reads below fail on the same lines of expectRead, so the trace is what tells which
        // film was read.
        SCOPED_TRACE(c.name);
        expectRead(readAviRate(std::span<const std::byte>(c.bytes)), c);
        // The counter gives each film its own file; the case names are prose with spaces and
        // brackets and serve the trace only.
        const fs::path file = dir / ("case" + std::to_string(n++) + ".avi");
        writeFile(file, c.bytes);
        expectRead(readAviRateFromFile(file), c);
    }
    fs::remove_all(dir);
}

TEST(AviRate, FileThatCannotBeOpened) {
    const fs::path dir = fs::path(::testing::TempDir()) / "melox_avi_missing";
    // Makes the test folder and, inside it, a folder named like a film, so a path that exists but
    // is no file has to give the same fault as a missing one.
    fs::create_directories(dir / "folder.avi");
    EXPECT_EQ(readAviRateFromFile(dir / "nothing.avi").fault, AviFault::CannotOpen);
    EXPECT_EQ(readAviRateFromFile(dir / "folder.avi").fault, AviFault::CannotOpen);
    EXPECT_EQ(readAviRateFromFile({}).fault, AviFault::CannotOpen);
    fs::remove_all(dir);
}

// The expected texts are the quotient to 15 significant digits with trailing zeros dropped:
// 1'000'000 / 33'333 is 30.00030000300003, written 30,000300003. The largest scale must come out
// in plain decimals, without an exponent.
TEST(AviRate, RateTextIsFramesPerSecondWithDecimalComma) {
    struct Case {
        std::uint32_t scale;
        const char16_t* text;
    };
    for (const Case& c :
         {Case{40'000, u"25"}, Case{33'367, u"29,9697305721222"}, Case{41'708, u"23,9762155941306"},
          Case{33'333, u"30,000300003"}, Case{1, u"1000000"}, Case{250'000'000, u"0,004"},
          Case{0xFFFF'FFFF, u"0,00023283064370808"}}) {
        EXPECT_EQ(aviRateText(AviRate{1'000'000, c.scale}), c.text) << c.scale;
    }
}

}  // namespace
}  // namespace melox
