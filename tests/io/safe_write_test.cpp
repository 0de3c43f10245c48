// Replacing files: all or nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "io/safe_write.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

class SafeWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_safe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    static void put(const fs::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }

    fs::path dir;
};

TEST_F(SafeWriteTest, ReplacesTheFileAndKeepsItsPermissions) {
    const fs::path target = dir / "film.srt";
    put(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::string big(200'000, 'x');  // more than the buffer holds
    EXPECT_EQ(safeWriteFile(target, big), "");
    EXPECT_EQ(read(target), big);
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, FaultHalfWayLeavesTheOldFileAndNoTemporary) {
    const fs::path target = dir / "film.srt";
    put(target, "the old contents");
    const std::string bytes(20'000, 'n');
    std::uint64_t seen = 0;
    ScopedWriteFault fault([&](std::uint64_t n) {
        seen = n;
        return n > 10'000;
    });
    const std::string error = safeWriteFile(target, bytes);
    EXPECT_NE(error.find("film.srt"), std::string::npos) << error;
    EXPECT_GT(seen, 10'000u);
    EXPECT_LT(seen, 20'000u);
    EXPECT_EQ(read(target), "the old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, FaultOnANewFileLeavesNothing) {
    const fs::path target = dir / "new.sub";
    ScopedWriteFault fault([](std::uint64_t) { return true; });
    SafeFile f(target);
    EXPECT_FALSE(f.write("{1}{2}x"));
    EXPECT_FALSE(f.commit());
    EXPECT_TRUE(f.failed());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(SafeWriteTest, UncommittedFileIsThrownAway) {
    const fs::path target = dir / "film.srt";
    put(target, "old");
    {
        SafeFile f(target);
        EXPECT_TRUE(f.write("new"));
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, TargetsThatCannotBeWritten) {
    fs::create_directories(dir / "folder.srt");
    struct Case {
        fs::path target;
        const char* says;
    };
    const std::vector<Case> cases = {
        {dir / "folder.srt", "is a folder"},
        {dir / "missing" / "film.srt", "does not exist"},
        {dir / "", "no file name"},
    };
    for (const Case& c : cases) {
        const std::string error = safeWriteFile(c.target, "data");
        EXPECT_NE(error.find(c.says), std::string::npos) << c.target << ": " << error;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.srt"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.srt"));
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
}  // namespace melox
