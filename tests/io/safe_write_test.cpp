// Replacing files: all or nothing.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "io/safe_write.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

// Checks that replacing a file either puts all the new bytes in place or leaves the old file as it
// was, with no temporary beside it. Each test gets its own folder from SetUp, fills it with put,
// writes through safeWriteFile or SafeFile, then looks at the contents with read and at leftovers
// with entries. An empty string from safeWriteFile means success. ScopedWriteFault makes a write
// fail at a chosen byte count while it is in scope. SafeWriteOwnerTest builds on the same folder
// and repeats the write in a child process running as another user.
class SafeWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("melox_safe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before its TearDown may have left under the same name; old
        // entries would upset the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A file that cannot be opened reads as an empty string, so a match with real text also shows
    // that the file exists.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the
    // bytes are in the file when the next line runs.
    static void put(const fs::path& p, std::string_view bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // Counts what lies directly in the folder, links and subfolders included, but not what is
    // inside them. A count of 1 after a write means the target stands alone, with no temporary.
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
    // The callback is given the byte count reached and returns true to make the write fail. It is
    // set for the rest of the test, and seen keeps the last count it was asked about.
    ScopedWriteFault fault([&](std::uint64_t n) {
        seen = n;
        return n > 10'000;
    });
    const std::string error = safeWriteFile(target, bytes);
    EXPECT_NE(error.find("film.srt"), std::string::npos) << error;
    EXPECT_GT(seen, 10'000u);
    // The write has to stop on the way: a count of 20,000 would mean that the fault came only once
    // all the bytes had been counted.
    EXPECT_LT(seen, 20'000u);
    EXPECT_EQ(read(target), "the old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, FaultOnANewFileLeavesNothing) {
    const fs::path target = dir / "new.sub";
    ScopedWriteFault fault([](std::uint64_t) { return true; });
    SafeFile f(target);
    EXPECT_FALSE(f.write("{1}{2}x"));
    // A commit after a failed write must refuse as well, or an incomplete file would take the
    // target's name.
    EXPECT_FALSE(f.commit());
    EXPECT_TRUE(f.failed());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(SafeWriteTest, UncommittedFileIsThrownAway) {
    const fs::path target = dir / "film.srt";
    put(target, "old");
    {
        // The block ends the life of the SafeFile without a commit, and its destructor has to drop
        // the new bytes before the checks below.
        SafeFile f(target);
        EXPECT_TRUE(f.write("new"));
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, TargetsThatCannotBeWritten) {
    fs::create_directories(dir / "folder.srt");
    // Opening a FIFO for writing normally waits for a reader. A write that simply opened this one
    // would hang, so it has to be recognised first.
    ASSERT_EQ(::mkfifo((dir / "pipe.srt").c_str(), 0644), 0);
    fs::create_symlink("pipe.srt", dir / "to-pipe.srt");
    // A link that points to itself: following it never reaches a file.
    fs::create_symlink("loop.srt", dir / "loop.srt");
    struct Case {
        fs::path target;
        const char* says;
    };
    // dir / "" ends in a separator and so has no file name part. The folder "missing" is not
    // created by the setup above.
    const std::vector<Case> cases = {
        {dir / "folder.srt", "is a folder"},
        {dir / "missing" / "film.srt", "does not exist"},
        {dir / "", "no file name"},
        {dir / "pipe.srt", "not a regular file"},
        {dir / "to-pipe.srt", "not a regular file"},
        {dir / "loop.srt", "symbolic links"},
    };
    for (const Case& c : cases) {
        const std::string error = safeWriteFile(c.target, "data");
        EXPECT_NE(error.find(c.says), std::string::npos) << c.target << ": " << error;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.srt"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.srt"));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe.srt")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "to-pipe.srt")));
    // The folder, the pipe and the two links: the refused writes neither added a temporary nor
    // created "missing".
    EXPECT_EQ(entries(), 4u);
}

TEST_F(SafeWriteTest, ThroughASymlinkTheFileItPointsToIsReplaced) {
    // film.srt -> ../real/link2.srt -> film.srt (relative at each step), and a
    // link whose file does not exist yet.
    fs::create_directories(dir / "real");
    put(dir / "real" / "film.srt", "old");
    fs::create_symlink("film.srt", dir / "real" / "link2.srt");
    fs::create_symlink("real/link2.srt", dir / "film.srt");
    fs::create_symlink("real/new.srt", dir / "new.srt");

    EXPECT_EQ(safeWriteFile(dir / "film.srt", "new bytes"), "");
    EXPECT_EQ(safeWriteFile(dir / "new.srt", "fresh"), "");

    // Renaming a temporary onto the name first given would put a plain file where the link was.
    // The links have to be followed to the end and the last name replaced.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "film.srt")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "real" / "link2.srt")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "new.srt")));
    EXPECT_EQ(read(dir / "real" / "film.srt"), "new bytes");
    EXPECT_EQ(read(dir / "real" / "new.srt"), "fresh");
    EXPECT_EQ(entries(), 3u);
    // film.srt, link2.srt and the new new.srt. A temporary left beside the real file would show
    // here and not in entries(), which looks at dir alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 3);
}

TEST_F(SafeWriteTest, AFileWithoutAnyWriteBitIsWriteProtectedEvenForRoot) {
    const fs::path target = dir / "locked.srt";
    put(target, "old");
    // Root passes the system's permission checks, and a rename asks for rights on the folder
    // rather than on the file. Neither would stop this write, so the missing write bits have to be
    // looked at in their own right.
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    const std::string error = safeWriteFile(target, "new");
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteTest, TheLongestFileNameFits) {
    // 255 bytes is the usual limit for a name on Linux file systems. A temporary named by adding
    // something to this name would be too long to create.
    const fs::path target = dir / (std::string(251, 'a') + ".srt");  // 255 bytes
    put(target, "old");
    EXPECT_EQ(safeWriteFile(target, "new"), "");
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(entries(), 1u);
}

// Ownership and another user's rights need root to set up: the checks run in a
// child that has become "nobody".
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// Adds a folder for the other user's state and a way to write as that user. Without root the tests
// are skipped, since handing files over and changing user both need it.
class SafeWriteOwnerTest : public SafeWriteTest {
  protected:
    void SetUp() override {
        // The skip leaves SetUp at once, before any folder is made.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand files to another user";
        SafeWriteTest::SetUp();
        // Beside `dir`, not in it: the tests count the entries of `dir`.
        state = dir.string() + "_state";
        fs::remove_all(state);
        fs::create_directories(state);
        // The child has given up root by the time it writes its backup here, so the folder must
        // belong to it.
        ASSERT_EQ(::chown(state.c_str(), kNobody, kNogroup), 0);
    }
    void TearDown() override {
        SafeWriteTest::TearDown();
        // TearDown also runs after a skip, when state was not set yet.
        if (!state.empty()) fs::remove_all(state);
    }

    /// safeWriteFile as the user "nobody"; returns its error.
    std::string writeAsNobody(const fs::path& target, std::string_view bytes) const {
        // The child's memory is its own after the fork, so the error text comes back through this
        // pipe.
        int out[2];
        if (::pipe(out) != 0) return "no pipe";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            // Sent back unchanged if one of the steps down from root fails, so that it is not
            // mistaken for a successful write.
            std::string error = "cannot become nobody";
            // An in-place write keeps the old bytes in nobody's state folder.
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            // The user is changed last: once root is given up, the process may no longer set its
            // groups. Clearing the extra groups matters too, as root's would otherwise stay with
            // the child.
            if (::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0)
                error = safeWriteFile(target, bytes);
            // _exit leaves without running exit handlers or flushing stream buffers copied from
            // the parent, which could print its pending output twice.
            if (::write(out[1], error.data(), error.size()) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(out[1]);
        std::string error;
        // The loop below ends at end of file, which needs each write end closed: the parent's just
        // above and the child's when it exits. Reading before waiting also keeps the child from
        // blocking on a full pipe.
        char piece[256];
        for (ssize_t n; (n = ::read(out[0], piece, sizeof piece)) > 0;)
            error.append(piece, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed may have sent nothing, and the empty text would pass for success.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
        return error;
    }
    static struct stat info(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st;
    }

    fs::path state;
};

TEST_F(SafeWriteOwnerTest, OwnerGroupAndModeOfTheOldFileAreKept) {
    const fs::path target = dir / "film.srt";
    put(target, "old");
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // This write runs as root, so a new file would belong to root unless the old owner and group
    // are given to it.
    EXPECT_EQ(safeWriteFile(target, "new"), "");
    const struct stat st = info(target);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNogroup);
    // The mask drops the file type, which st_mode holds beside the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(read(target), "new");
}

TEST_F(SafeWriteOwnerTest, AnotherUsersFileIsRefusedOrWrittenInPlaceInAFolderAnyoneMayWrite) {
    const fs::path target = dir / "film.srt";
    put(target, "root's");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    // Anyone may add and rename files in this folder, so the refusal below must come from the
    // file's own mode, 0644, which lets others only read.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const std::string error = writeAsNobody(target, "nobody's");
    EXPECT_NE(error.find("write-protected"), std::string::npos) << error;
    EXPECT_EQ(read(target), "root's");
    EXPECT_EQ(entries(), 1u);

    // Writable for everyone: written, but a rename would make it nobody's.
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    const ino_t inode = info(target).st_ino;
    EXPECT_EQ(writeAsNobody(target, "nobody's"), "");
    EXPECT_EQ(read(target), "nobody's");
    EXPECT_EQ(info(target).st_uid, 0u);
    // A rename would bring in another inode. The same number shows that the bytes went into the
    // existing file, which also keeps root as its owner.
    EXPECT_EQ(info(target).st_ino, inode);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(SafeWriteOwnerTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const fs::path target = dir / "film.srt";
    put(target, "old contents, longer than the new");
    ASSERT_EQ(::chown(target.c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);  // root's folder: nobody cannot add a file
    const ino_t inode = info(target).st_ino;

    {
        // A failure before the end still leaves the old contents.
        ScopedWriteFault fault([](std::uint64_t n) { return n > 100'000; });
        // The fault is set before the fork, so the child has it in its copy of the memory. It
        // strikes past 100,000 of the 200,000 bytes.
        EXPECT_NE(writeAsNobody(target, std::string(200'000, 'x')), "");
        EXPECT_EQ(read(target), "old contents, longer than the new");
    }
    const std::string big(200'000, 'n');
    EXPECT_EQ(writeAsNobody(target, big), "");
    EXPECT_EQ(read(target), big);
    // Five bytes over 200,000: written in place, they leave the old tail behind unless the file is
    // also cut to its new length.
    EXPECT_EQ(writeAsNobody(target, "short"), "");
    EXPECT_EQ(read(target), "short");
    EXPECT_EQ(info(target).st_ino, inode);
    EXPECT_EQ(info(target).st_uid, kNobody);
    EXPECT_EQ(entries(), 1u);
    // A new file cannot be made there: that is refused, not written elsewhere.
    EXPECT_NE(writeAsNobody(dir / "new.srt", "x"), "");
    EXPECT_EQ(entries(), 1u);
    // The copy of the old bytes goes once the new ones are in.
    EXPECT_TRUE(fs::is_empty(state / "melox" / "backups"));
}

// A save stopped by a signal removes its temporary file before the program
// ends as the signal asks. The signal is raised from inside the write, in a
// child process.
using SafeWriteDeathTest = SafeWriteTest;

// EXPECT_EXIT runs its block in a child process, so the signal ends that child and the fault stays
// out of this process. The folder is shared, which lets the parent look for leftovers afterwards.
TEST_F(SafeWriteDeathTest, ASignalMidWriteLeavesNoTemporary) {
    const fs::path target = dir / "film.srt";
    put(target, "old");
    for (const int sig : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                ScopedWriteFault fault([sig](std::uint64_t n) {
                    // Raised with 300,000 of 1,000,000 bytes passed, while the temporary is there.
                    // The callback then returns false, so the signal alone can stop the write; if
                    // it did not, the child would reach _exit(0) and the check for death by signal
                    // would fail.
                    if (n > 300'000) ::raise(sig);
                    return false;
                });
                safeWriteFile(target, std::string(1'000'000, 'x'));
                ::_exit(0);
            },
            ::testing::KilledBySignal(sig), "")
            << ::strsignal(sig);
        EXPECT_EQ(read(target), "old");
        EXPECT_EQ(entries(), 1u) << ::strsignal(sig);
    }
    // Outside a write the signals are left as they were.
    EXPECT_EQ(safeWriteFile(target, "new"), "");
    // With no new action given, sigaction only reports the current one. SIG_DFL shows that the
    // write just done left no handler of its own on SIGTERM.
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace melox
