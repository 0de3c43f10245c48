// Overwriting a file in place (a folder that takes no new file): whatever
// fails or stops the save, the file is afterwards exactly the old one or
// exactly the new one, and no copy of the old bytes is left behind.
//
// Each save runs in a child process, as "nobody" when the tests run as root,
// so that the folder really refuses a temporary file; as any other user the
// folder is simply made read-only. Full disks are real tmpfs mounts where
// mounting is allowed (root); elsewhere those cases skip, and the fault hooks
// stand in for them.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "io/safe_write.h"

namespace melox {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

/// SubRip-like text whose every line says which side it belongs to, so a file
/// half old and half new never equals either side by chance.
std::string subtitles(char side, size_t bytes) {
    std::string out;
    out.reserve(bytes + 64);
    for (size_t n = 1; out.size() < bytes; ++n) {
        out += std::to_string(n);
        out += "\n00:00:01,000 --> 00:00:02,000\n";
        out += side;
        out += " line " + std::to_string(n) + "\n\n";
    }
    out.resize(bytes);
    return out;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void put(const fs::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

/// Short enough for a failure message.
std::string whichSide(const std::string& bytes, const std::string& old, const std::string& fresh) {
    if (bytes == old) return "old";
    if (bytes == fresh) return "new";
    return "damaged (" + std::to_string(bytes.size()) + " bytes)";
}

/// What the child is given besides the bytes.
struct ChildSetup {
    WriteFaultHook collecting;  ///< while the bytes are gathered
    InPlaceFaultHook inPlace;   ///< while the file is overwritten
    bool secondThread = false;  ///< a thread that does not block any signal
};

struct Outcome {
    std::string error;
    int status = 0;  ///< as waitpid reports it
    [[nodiscard]] bool exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    [[nodiscard]] bool killedBy(int sig) const {
        return WIFSIGNALED(status) && WTERMSIG(status) == sig;
    }
};

class InPlaceSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = ::geteuid() == 0;
        base = fs::temp_directory_path() /
               ("melox_in_place_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        folder = base / "films";
        state = base / "state";
        fs::create_directories(folder);
        fs::create_directories(state);
        fs::permissions(base, fs::perms(0755));
        fs::permissions(folder, fs::perms(0755));
        if (root) {
            ASSERT_EQ(::chown(state.c_str(), kNobody, kNogroup), 0);
        }
        target = folder / "film.srt";
    }

    void TearDown() override {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            if (::umount(it->c_str()) != 0) ::umount2(it->c_str(), MNT_DETACH);
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(state, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(base, ec);
    }

    /// The old file, the writer's own, in a folder the writer cannot add to.
    void putOld(std::string_view bytes) {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        put(target, bytes);
        if (root) {
            ASSERT_EQ(::chown(target.c_str(), kNobody, kNogroup), 0);  // the folder stays root's
        } else {
            fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        }
    }

    /// A tmpfs of `size` over `where`, owned by the writer when `writerOwns`.
    bool mountSmall(const fs::path& where, const char* size, bool writerOwns) {
        const std::string options = std::string("size=") + size + ",mode=0755";
        if (::mount("melox-test", where.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
        mounts.push_back(where);
        if (writerOwns && ::chown(where.c_str(), kNobody, kNogroup) != 0) return false;
        return true;
    }

    /// Takes all but `leave` bytes of the free room on the file system of `where`.
    static void fill(const fs::path& where, std::uint64_t leave) {
        struct statvfs vfs {};
        ASSERT_EQ(::statvfs(where.c_str(), &vfs), 0);
        const std::uint64_t room = std::uint64_t{vfs.f_bavail} * vfs.f_frsize;
        ASSERT_GT(room, leave);
        const fs::path filler = where / "filler";
        put(filler, std::string(room - leave, '\0'));
        ASSERT_EQ(fs::file_size(filler), room - leave);
    }

    /// Saves `bytes` over the target in a child process. `meanwhile` runs in
    /// this process while the child saves.
    Outcome save(const std::string& bytes, const ChildSetup& setup = {},
                 const std::function<void(pid_t)>& meanwhile = {}) {
        int out[2];
        if (::pipe(out) != 0) return {"no pipe", -1};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            std::string error = "cannot become nobody";
            if (!root || (::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 &&
                          ::setuid(kNobody) == 0)) {
                if (setup.secondThread)
                    std::thread([] {
                        for (;;) ::pause();
                    }).detach();
                ScopedWriteFault collecting(setup.collecting);
                ScopedInPlaceFault inPlace(setup.inPlace);
                error = safeWriteFile(target, bytes);
            }
            if (::write(out[1], error.data(), error.size()) < 0) ::_exit(2);
            ::_exit(0);
        }
        ::close(out[1]);
        if (meanwhile) meanwhile(child);
        Outcome run;
        char piece[512];
        for (ssize_t n; (n = ::read(out[0], piece, sizeof piece)) > 0;)
            run.error.append(piece, static_cast<size_t>(n));
        ::close(out[0]);
        ::waitpid(child, &run.status, 0);
        return run;
    }

    [[nodiscard]] fs::path backups() const { return state / "melox" / "backups"; }
    [[nodiscard]] size_t backupsLeft() const {
        std::error_code ec;
        if (!fs::is_directory(backups(), ec)) return 0;
        return static_cast<size_t>(std::distance(fs::directory_iterator(backups()), {}));
    }
    [[nodiscard]] ino_t inode() const {
        struct stat st {};
        ::stat(target.c_str(), &st);
        return st.st_ino;
    }

    bool root = false;
    fs::path base, folder, state, target;
    std::vector<fs::path> mounts;
};

TEST_F(InPlaceSaveTest, ASuccessfulSaveOverwritesTheSameFileAndKeepsNoCopy) {
    const std::string old = subtitles('A', 300'000);
    const std::vector<std::string> news = {
        subtitles('B', 500'000),
        subtitles('C', 100'000),
        subtitles('D', 300'000),
        "",
    };
    for (const std::string& fresh : news) {
        putOld(old);
        const ino_t before = inode();
        const Outcome run = save(fresh);
        ASSERT_TRUE(run.exited()) << run.status;
        EXPECT_EQ(run.error, "") << fresh.size();
        EXPECT_EQ(whichSide(read(target), old, fresh), "new") << fresh.size();
        EXPECT_EQ(inode(), before);
        EXPECT_EQ(backupsLeft(), 0u) << fresh.size();
    }
    // The state folders did not exist: they are made private.
    for (const fs::path& made : {state / "melox", backups()})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
}

TEST_F(InPlaceSaveTest, AFailureAtAnyStepLeavesTheOldBytes) {
    struct Case {
        const char* name;
        size_t newSize;
        InPlaceStep step;
        int err;
        std::uint64_t from = 0;  ///< the first byte count at which the step fails
        bool cannotReserve = false;
        const char* says;
    };
    const Case cases[] = {
        {"no room for the copy", 500'000, InPlaceStep::Backup, ENOSPC, 0, false,
         "no copy of the old contents could be kept"},
        {"no room for the new bytes", 500'000, InPlaceStep::Reserve, ENOSPC, 0, false,
         "No space left on device; the file was not changed"},
        {"full while writing where nothing can be reserved", 500'000, InPlaceStep::Overwrite,
         ENOSPC, 200'000, true, "No space left on device; the old contents were put back"},
        {"the disk goes after the first piece", 100'000, InPlaceStep::Overwrite, EIO, 1, false,
         "Input/output error; the old contents were put back"},
        {"a shorter file fails to sync", 100'000, InPlaceStep::Finish, EIO, 0, false,
         "the old contents were put back"},
        {"a longer file fails to sync", 500'000, InPlaceStep::Finish, EIO, 0, false,
         "the old contents were put back"},
    };
    const std::string old = subtitles('A', 300'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putOld(old);
        const ino_t before = inode();
        ChildSetup setup;
        setup.inPlace = [c](InPlaceStep step, std::uint64_t at) {
            if (c.cannotReserve && step == InPlaceStep::Reserve) return EOPNOTSUPP;
            return step == c.step && at >= c.from ? c.err : 0;
        };
        const std::string fresh = subtitles('B', c.newSize);
        const Outcome run = save(fresh, setup);
        ASSERT_TRUE(run.exited()) << run.status;
        EXPECT_NE(run.error.find(c.says), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("film.srt"), std::string::npos) << run.error;
        EXPECT_EQ(whichSide(read(target), old, fresh), "old");
        EXPECT_EQ(inode(), before);
        EXPECT_EQ(backupsLeft(), 0u);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    }
}

TEST_F(InPlaceSaveTest, OldBytesThatCannotBePutBackStayInTheNamedCopy) {
    const std::string old = subtitles('A', 300'000);
    putOld(old);
    ChildSetup setup;
    setup.inPlace = [](InPlaceStep step, std::uint64_t at) {
        if (step == InPlaceStep::Overwrite && at > 100'000) return ENOSPC;
        return step == InPlaceStep::Restore ? EIO : 0;
    };
    const Outcome run = save(subtitles('B', 500'000), setup);
    ASSERT_TRUE(run.exited()) << run.status;
    ASSERT_EQ(backupsLeft(), 1u) << run.error;
    const fs::path copy = fs::directory_iterator(backups())->path();
    EXPECT_NE(run.error.find("could not be put back"), std::string::npos) << run.error;
    EXPECT_NE(run.error.find(copy.string()), std::string::npos) << run.error;
    EXPECT_EQ(copy.filename().string().rfind("film.srt.", 0), 0u) << copy;
    EXPECT_EQ(read(copy), old);
}

TEST_F(InPlaceSaveTest, WithoutACopyOfTheOldBytesNothingIsOverwritten) {
    enum class Why { ReadOnlyState, FullState, WriteOnlyFile };
    struct Case {
        const char* name;
        Why why;
        const char* says;
    };
    const Case cases[] = {
        {"the state folder is read-only", Why::ReadOnlyState,
         "no copy of the old contents could be kept in"},
        {"the state folder is full", Why::FullState,
         "no copy of the old contents could be kept in"},
        {"the old file may be written but not read", Why::WriteOnlyFile,
         "it cannot be read, so no copy of the old contents could be kept"},
    };
    const std::string old = subtitles('A', 300'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.why == Why::FullState && !(root && mountSmall(state, "64k", true))) {
            std::cerr << "[ SKIPPED  ] a full state folder: mounting a tmpfs is not allowed\n";
            continue;
        }
        putOld(old);
        if (c.why == Why::ReadOnlyState) fs::permissions(state, fs::perms(0500));
        if (c.why == Why::WriteOnlyFile) fs::permissions(target, fs::perms(0200));
        const Outcome run = save(subtitles('B', 200'000));
        fs::permissions(state, fs::perms(0700));
        fs::permissions(target, fs::perms(0644));
        ASSERT_TRUE(run.exited()) << run.status;
        EXPECT_NE(run.error.find(c.says), std::string::npos) << run.error;
        if (c.why != Why::WriteOnlyFile) {
            EXPECT_NE(run.error.find(state.string()), std::string::npos) << run.error;
        }
        EXPECT_EQ(read(target), old);
        EXPECT_EQ(backupsLeft(), 0u);
    }
}

TEST_F(InPlaceSaveTest, AFullDiskLeavesTheOldFile) {
    if (!root || !mountSmall(folder, "1m", false))
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    struct Case {
        size_t newSize;
        bool fits;
    };
    // The old file is 300 kB and about 100 kB are free.
    const Case cases[] = {{600'000, false}, {450'000, false}, {350'000, true}, {50'000, true}};
    const std::string old = subtitles('A', 300'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newSize);
        fs::remove(folder / "filler");
        putOld(old);
        fill(folder, 100'000);
        const std::string fresh = subtitles('B', c.newSize);
        const Outcome run = save(fresh);
        ASSERT_TRUE(run.exited()) << run.status;
        if (c.fits) {
            EXPECT_EQ(run.error, "");
            EXPECT_EQ(whichSide(read(target), old, fresh), "new");
        } else {
            EXPECT_NE(run.error.find("No space left on device"), std::string::npos) << run.error;
            EXPECT_EQ(whichSide(read(target), old, fresh), "old");
        }
        EXPECT_EQ(backupsLeft(), 0u);
    }
}

// A stop signal during the overwrite is held until the file is whole: the
// save ends first (or puts the old bytes back), then the program stops.
TEST_F(InPlaceSaveTest, AStopSignalWaitsUntilTheFileIsWhole) {
    struct Case {
        const char* name;
        std::optional<InPlaceStep> step;  ///< none: while the bytes are gathered
        std::uint64_t at = 0;
        bool secondThread = false;
        bool failAfter = false;  ///< the overwrite fails right after the signal
        const char* leaves;
    };
    const Case cases[] = {
        {"while the bytes are gathered", std::nullopt, 1'000'000, false, false, "old"},
        {"while the copy is made", InPlaceStep::Backup, 0, false, false, "new"},
        {"while room is reserved", InPlaceStep::Reserve, 0, false, false, "new"},
        {"half-way through the overwrite", InPlaceStep::Overwrite, 1'500'000, false, false, "new"},
        {"at the first piece", InPlaceStep::Overwrite, 0, false, false, "new"},
        {"before the file is cut and synced", InPlaceStep::Finish, 0, false, false, "new"},
        {"sent to the program while another thread runs", InPlaceStep::Overwrite, 1'500'000, true,
         false, "new"},
        {"and then the disk fills", InPlaceStep::Overwrite, 1'500'000, false, true, "old"},
    };
    const std::string old = subtitles('A', 2'000'000);
    const std::string fresh = subtitles('B', 3'000'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putOld(old);
        ChildSetup setup;
        setup.secondThread = c.secondThread;
        // To the whole program when another thread could take it, else to
        // the saving thread itself.
        const auto stop = [second = c.secondThread] {
            if (second)
                ::kill(::getpid(), SIGTERM);
            else
                ::raise(SIGTERM);
        };
        if (!c.step) {
            setup.collecting = [c, stop](std::uint64_t n) {
                if (n > c.at) stop();
                return false;
            };
        } else {
            setup.inPlace = [c, stop, sent = false](InPlaceStep step, std::uint64_t at) mutable {
                if (step != *c.step || at < c.at) return 0;
                if (sent) return c.failAfter ? ENOSPC : 0;
                sent = true;
                stop();
                // Give another thread the time to take it and end the program.
                if (c.secondThread) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return c.failAfter ? ENOSPC : 0;
            };
        }
        const Outcome run = save(fresh, setup);
        EXPECT_TRUE(run.killedBy(SIGTERM)) << run.status << " " << run.error;
        EXPECT_EQ(whichSide(read(target), old, fresh), c.leaves);
        EXPECT_EQ(backupsLeft(), 0u);
    }
}

// SIGTERM from another process at moments spread over a whole save of a
// large file.
TEST_F(InPlaceSaveTest, SIGTERMFromOutsideAtAnyMomentLeavesTheOldOrTheNewFile) {
    const std::string old = subtitles('A', 10'000'000);
    const std::string fresh = subtitles('B', 12'000'000);
    putOld(old);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(save(fresh).error, "");
    const auto whole = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(read(target), fresh);

    constexpr int kMoments = 10;
    int stoppedEarly = 0;
    for (int k = 0; k < kMoments; ++k) {
        const auto delay = whole * k / kMoments;
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::microseconds>(delay).count());
        putOld(old);
        const Outcome run = save(fresh, {}, [delay](pid_t child) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGTERM);
        });
        const std::string side = whichSide(read(target), old, fresh);
        EXPECT_TRUE(side == "old" || side == "new") << side;
        stoppedEarly += side == "old";
        EXPECT_TRUE(run.killedBy(SIGTERM) || run.exited()) << run.status;
        EXPECT_EQ(backupsLeft(), 0u);
    }
    RecordProperty("stopped_before_the_overwrite", stoppedEarly);
}

}  // namespace
}  // namespace melox
