#include "io/safe_write.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace melox {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
// As many links as the kernel itself follows before it gives up.
constexpr int kMaxLinks = 40;

WriteFaultHook& installedFault() {
    static WriteFaultHook hook;
    return hook;
}

InPlaceFaultHook& installedInPlaceFault() {
    static InPlaceFaultHook hook;
    return hook;
}

int injected(InPlaceStep step, std::uint64_t bytesSoFar) {
    const InPlaceFaultHook& hook = installedInPlaceFault();
    return hook ? hook(step, bytesSoFar) : 0;
}

std::string message(int err) {
    return std::generic_category().message(err);
}

std::string describe(const std::filesystem::path& p) {
    // Appended piece by piece: GCC 12 warns (-Wrestrict) on "..." + string + "...".
    std::string out(1, '"');
    out += p.string();
    out += '"';
    return out;
}

std::filesystem::path folderOf(const std::filesystem::path& p) {
    std::filesystem::path folder = p.parent_path();
    return folder.empty() ? "." : folder;
}

// ---------------------------------------------------------------------------
// Removing temporaries when the program is told to stop.
//
// A save of a large document takes a while; a SIGTERM or Ctrl+C in the middle
// would otherwise leave a hidden file as big as the document. The handlers
// only exist while a temporary does. They touch nothing but the slots below,
// and call only unlink, sigaction and raise, which are safe in a handler.

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
constexpr size_t kSlots = 8;

struct TempSlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> ready{false};  ///< `path` is complete
    char path[PATH_MAX + 1] = {};
};

TempSlot g_slots[kSlots];
struct sigaction g_previous[kSignals.size()];
bool g_installed[kSignals.size()] = {};
int g_active = 0;  // temporaries alive; changed on the writing thread only

void onStopSignal(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    size_t which = 0;
    while (which < kSignals.size() && kSignals[which] != sig) ++which;
    if (which == kSignals.size()) return;
    const struct sigaction& previous = g_previous[which];
    if (previous.sa_flags & SA_SIGINFO) {
        // Someone else handles the signal and may well go on running; the
        // temporary is then removed the ordinary way when its save ends.
        previous.sa_sigaction(sig, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
    } else {
        for (TempSlot& slot : g_slots)
            if (slot.ready.load(std::memory_order_acquire)) ::unlink(slot.path);
        // The default action ends the program: put it back and let it happen
        // as soon as this handler returns (the signal is blocked until then).
        ::sigaction(sig, &previous, nullptr);
        ::raise(sig);
    }
    errno = savedErrno;
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int sig : kSignals) sigaddset(&set, sig);
    return set;
}

void installHandlers() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
        g_installed[i] = false;
        if (::sigaction(kSignals[i], nullptr, &g_previous[i]) != 0) continue;
        // An ignored signal does not stop the program, so the save goes on.
        if (!(g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction ours {};
        ours.sa_sigaction = onStopSignal;
        ours.sa_flags = SA_SIGINFO | (g_previous[i].sa_flags & SA_RESTART);
        ours.sa_mask = stopSignals();
        g_installed[i] = ::sigaction(kSignals[i], &ours, nullptr) == 0;
    }
}

void removeHandlers() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (!g_installed[i]) continue;
        g_installed[i] = false;
        struct sigaction now {};
        // A handler installed after ours is the program's business: leave it.
        if (::sigaction(kSignals[i], nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) &&
            now.sa_sigaction == onStopSignal)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    }
}

/// Makes `path` known to the handlers; -1 when it cannot be (it stays unknown).
int rememberTemporary(const std::filesystem::path& path) {
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    if (ec || absolute.size() > PATH_MAX) return -1;
    for (size_t i = 0; i < kSlots; ++i) {
        if (g_slots[i].taken.exchange(true)) continue;
        std::memcpy(g_slots[i].path, absolute.c_str(), absolute.size() + 1);
        g_slots[i].ready.store(true, std::memory_order_release);
        if (g_active++ == 0) installHandlers();
        return static_cast<int>(i);
    }
    return -1;
}

void forgetTemporary(int slot) {
    if (slot < 0) return;
    g_slots[slot].ready.store(false, std::memory_order_release);
    g_slots[slot].taken.store(false);
    if (--g_active == 0) removeHandlers();
}

/// Blocks the stop signals for its lifetime, so that a temporary is never on
/// disk without the handlers knowing it.
class StopSignalsBlocked {
  public:
    StopSignalsBlocked() {
        const sigset_t set = stopSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~StopSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

  private:
    sigset_t old_{};
};

// While a file is overwritten in place, a stop signal must not end the program
// with half of it written. The signals are blocked on the writing thread, and
// a handler notes any that another thread of the program receives; all of
// them are delivered once the file is whole again, old or new.

std::atomic<unsigned> g_heldSignals{0};  // one bit per entry of kSignals

void holdStopSignal(int sig) {
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == sig) g_heldSignals.fetch_or(1u << i);
}

class StopSignalsHeld {
  public:
    StopSignalsHeld() {
        const sigset_t set = stopSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &oldMask_);
        g_heldSignals.store(0);
        for (size_t i = 0; i < kSignals.size(); ++i) {
            if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
            // An ignored signal stays ignored.
            if (!(previous_[i].sa_flags & SA_SIGINFO) && previous_[i].sa_handler == SIG_IGN)
                continue;
            struct sigaction hold {};
            hold.sa_handler = holdStopSignal;
            hold.sa_mask = set;
            hold.sa_flags = SA_RESTART;
            replaced_[i] = ::sigaction(kSignals[i], &hold, nullptr) == 0;
        }
    }
    ~StopSignalsHeld() {
        for (size_t i = 0; i < kSignals.size(); ++i)
            if (replaced_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
        // Raised while still blocked here, so they wait for the old mask and
        // then meet the handling they would have met without the overwrite.
        const unsigned held = g_heldSignals.exchange(0);
        for (size_t i = 0; i < kSignals.size(); ++i)
            if (held & (1u << i)) ::raise(kSignals[i]);
        ::pthread_sigmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    StopSignalsHeld(const StopSignalsHeld&) = delete;
    StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

  private:
    sigset_t oldMask_{};
    struct sigaction previous_[kSignals.size()] = {};
    bool replaced_[kSignals.size()] = {};
};

// ---------------------------------------------------------------------------

/// The file a save of `p` should change: symbolic links of the last part are
/// followed, relative ones from the link's own folder. `exists` tells whether
/// that file is already there, with its details in `st`.
std::filesystem::path followLinks(std::filesystem::path p, struct stat& st, bool& exists,
                                  int& err) {
    exists = false;
    err = 0;
    for (int hops = 0;; ++hops) {
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT) err = errno;
            return p;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return p;
        }
        if (hops == kMaxLinks) {
            err = ELOOP;
            return p;
        }
        std::error_code ec;
        const std::filesystem::path link = std::filesystem::read_symlink(p, ec);
        if (ec) {
            err = ec.value();
            return p;
        }
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
}

/// A place for the bytes that has no name, so nothing can be left behind.
int anonymousTemporary() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    // A file system without unnamed files: a named one, unlinked at once.
    StopSignalsBlocked blocked;
    std::string pattern = (folder / ".melox-XXXXXX").string();
    const int named = ::mkstemp(pattern.data());
    if (named >= 0) ::unlink(pattern.c_str());
    return named;
}

/// Creates the missing folders of `folder` readable by the user alone.
/// Returns 0 or the errno.
int makeFolders(const std::filesystem::path& folder) {
    std::filesystem::path at;
    for (const std::filesystem::path& part : folder) {
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

void syncFolder(const std::filesystem::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

/// `size` bytes from `from` to `to`, both from their start. Returns 0 or the errno.
int copyBytes(int from, int to, std::uint64_t size, std::string& buffer,
              const std::function<int(std::uint64_t)>& beforePiece = {}) {
    buffer.resize(kBufferSize);
    for (std::uint64_t at = 0; at < size;) {
        if (beforePiece)
            if (const int err = beforePiece(at)) return err;
        const size_t want = static_cast<size_t>(std::min<std::uint64_t>(kBufferSize, size - at));
        const ssize_t n = ::pread(from, buffer.data(), want, static_cast<off_t>(at));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // the source is shorter than it was
        for (size_t done = 0; done < static_cast<size_t>(n);) {
            const ssize_t w = ::pwrite(to, buffer.data() + done, static_cast<size_t>(n) - done,
                                       static_cast<off_t>(at + done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return errno;
            done += static_cast<size_t>(w);
        }
        at += static_cast<std::uint64_t>(n);
    }
    buffer.clear();
    return 0;
}

bool writeAll(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteFaultHook hook) : previous_(std::move(installedFault())) {
    installedFault() = std::move(hook);
}

ScopedWriteFault::~ScopedWriteFault() {
    installedFault() = std::move(previous_);
}

ScopedInPlaceFault::ScopedInPlaceFault(InPlaceFaultHook hook)
    : previous_(std::move(installedInPlaceFault())) {
    installedInPlaceFault() = std::move(hook);
}

ScopedInPlaceFault::~ScopedInPlaceFault() {
    installedInPlaceFault() = std::move(previous_);
}

std::filesystem::path inPlaceBackupFolder() {
    std::filesystem::path base;
    // A relative value is not a place the user chose; it is ignored.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
        base = state;
    } else {
        std::string home;
        if (const char* env = std::getenv("HOME"); env && env[0] == '/') home = env;
        if (home.empty())
            if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) home = pw->pw_dir;
        if (home.empty()) return {};
        base = std::filesystem::path(home) / ".local" / "state";
    }
    return base / "melox" / "backups";
}

SafeFile::SafeFile(std::filesystem::path target)
    : target_(std::move(target)), fault_(installedFault()) {
    if (prepare()) buffer_.reserve(kBufferSize);
}

bool SafeFile::prepare() {
    if (target_.empty() || !target_.has_filename()) {
        error_ = "cannot write " + describe(target_) + ": no file name";
        return false;
    }
    struct stat st {};
    bool exists = false;
    int err = 0;
    real_ = followLinks(target_, st, exists, err);
    if (err != 0) {
        fail("cannot write " + describe(target_), err);
        return false;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        error_ = "cannot write " + describe(target_) + ": it is a folder";
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        error_ = "cannot write " + describe(target_) +
                 ": it is not a regular file but a device, pipe or socket";
        return false;
    }
    const std::filesystem::path folder = folderOf(real_);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error_ = "cannot write " + describe(target_) + ": the folder " + describe(folder) +
                 " does not exist";
        return false;
    }
    const bool root = ::geteuid() == 0;
    if (exists) {
        const std::string refused =
            "cannot write " + describe(target_) + ": the file is write-protected";
        if (::faccessat(AT_FDCWD, real_.c_str(), W_OK, AT_EACCESS) != 0) {
            fail(refused, errno);
            return false;
        }
        if (root && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            fail(refused, 0);
            return false;
        }
        // A rename would make the file ours; only root can hand it back.
        if (!root && st.st_uid != ::geteuid()) return openInPlace();
    }

    // Same folder, so the final rename never crosses a file system. A short
    // fixed name: the target's own may already be as long as a name can be.
    std::string name = (folder / ".melox-XXXXXX").string();
    {
        StopSignalsBlocked blocked;
        fd_ = ::mkstemp(name.data());
        if (fd_ >= 0) {
            temp_ = name;
            tempSlot_ = rememberTemporary(temp_);
        }
    }
    if (fd_ >= 0) return true;
    const int mkstempErr = errno;
    // The folder takes no new entry, but the file itself may be written.
    if (exists && (mkstempErr == EACCES || mkstempErr == EPERM)) return openInPlace();
    fail("cannot create a temporary file in " + describe(folder), mkstempErr);
    return false;
}

bool SafeFile::openInPlace() {
    inPlace_ = true;
    // Read as well: the old bytes are copied aside before they are overwritten.
    targetFd_ = ::open(real_.c_str(), O_RDWR | O_CLOEXEC);
    if (targetFd_ < 0) {
        if (errno == EACCES)
            error_ = "cannot write " + describe(target_) +
                     " in place: it cannot be read, so no copy of the old contents could be kept";
        else
            fail("cannot write " + describe(target_), errno);
        return false;
    }
    fd_ = anonymousTemporary();
    if (fd_ < 0) {
        fail("cannot create a temporary file for " + describe(target_), errno);
        ::close(targetFd_);
        targetFd_ = -1;
        return false;
    }
    return true;
}

SafeFile::~SafeFile() {
    if (!committed_) abandon();
}

void SafeFile::fail(const std::string& what, int err) {
    if (!error_.empty()) return;
    error_ = what;
    if (err != 0) error_ += ": " + std::generic_category().message(err);
}

bool SafeFile::flushBuffer() {
    if (!writeAll(fd_, buffer_.data(), buffer_.size())) {
        fail("cannot write " + describe(target_), errno);
        return false;
    }
    buffer_.clear();
    return true;
}

bool SafeFile::write(std::string_view bytes) {
    if (failed() || committed_) return false;
    if (fault_ && fault_(written_ + bytes.size())) {
        fail("cannot write " + describe(target_) + " (injected fault after " +
                 std::to_string(written_) + " bytes)",
             EIO);
        abandon();
        return false;
    }
    written_ += bytes.size();
    if (buffer_.size() + bytes.size() > kBufferSize) {
        if (!flushBuffer()) {
            abandon();
            return false;
        }
        if (bytes.size() >= kBufferSize) {
            buffer_.assign(bytes);
            if (!flushBuffer()) {
                abandon();
                return false;
            }
            return true;
        }
    }
    buffer_.append(bytes);
    return true;
}

bool SafeFile::commit() {
    if (failed() || committed_) return false;
    if (!flushBuffer() || !(inPlace_ ? commitInPlace() : commitByRename())) {
        abandon();
        return false;
    }
    committed_ = true;
    return true;
}

bool SafeFile::commitByRename() {
    // The new file takes the owner, group and permissions of the one it
    // replaces; a new one gets what the user's umask allows, as a plainly
    // created file would.
    struct stat st {};
    mode_t mode;
    if (::stat(real_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // Not root: at least the group, when the user belongs to it.
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // After the owner: a change of owner clears the set-id bits.
    ::fchmod(fd_, mode);
    if (::fsync(fd_) != 0) {
        fail("cannot flush " + describe(target_) + " to the disk", errno);
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail("cannot write " + describe(target_), errno);
        return false;
    }
    if (::rename(temp_.c_str(), real_.c_str()) != 0) {
        fail("cannot replace " + describe(target_), errno);
        return false;
    }
    temp_.clear();
    forgetTemporary(tempSlot_);
    tempSlot_ = -1;
    // The rename itself reaches the disk only with the folder's entry.
    const int dir = ::open(folderOf(real_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool SafeFile::commitInPlace() {
    struct stat st {};
    if (::fstat(targetFd_, &st) != 0) {
        fail("cannot write " + describe(target_), errno);
        return false;
    }
    const auto oldSize = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t newSize = written_;
    // From the copy to its removal: a stop in between would leave the copy
    // behind, or the file half old and half new.
    StopSignalsHeld held;
    if (!makeBackup(oldSize)) return false;

    // Room first: a full disk is then found before a byte of the old
    // contents is gone. The size stays as it is until the new bytes are in.
    int err = injected(InPlaceStep::Reserve, 0);
    if (err == 0 && newSize > 0 &&
        ::fallocate(targetFd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(newSize)) != 0)
        err = errno;
    // Some file systems cannot reserve; a full disk then shows while writing,
    // and the copy puts the old bytes back.
    if (err == EOPNOTSUPP || err == ENOSYS) err = 0;
    if (err != 0) {
        // Gives back whatever part of the room was reserved past the end.
        (void)::ftruncate(targetFd_, static_cast<off_t>(oldSize));
        removeBackup();
        error_ = "cannot write " + describe(target_) + ": " + message(err) +
                 "; the file was not changed";
        return false;
    }

    err = copyBytes(fd_, targetFd_, newSize, buffer_,
                    [](std::uint64_t at) { return injected(InPlaceStep::Overwrite, at); });
    if (err == 0) err = injected(InPlaceStep::Finish, newSize);
    // Shorter only now, so the old tail is there until the new text is whole.
    if (err == 0 && newSize < oldSize && ::ftruncate(targetFd_, static_cast<off_t>(newSize)) != 0)
        err = errno;
    if (err == 0 && ::fsync(targetFd_) != 0) err = errno;
    if (err != 0) {
        restoreFromBackup(oldSize, err);
        return false;
    }
    removeBackup();

    const int fd = targetFd_;
    targetFd_ = -1;
    if (::close(fd) != 0) {
        fail("cannot write " + describe(target_), errno);
        return false;
    }
    ::close(fd_);
    fd_ = -1;
    return true;
}

bool SafeFile::makeBackup(std::uint64_t oldSize) {
    const std::filesystem::path folder = inPlaceBackupFolder();
    const auto refuse = [&](int err) {
        error_ = "cannot write " + describe(target_) +
                 " in place: no copy of the old contents could be kept in " + describe(folder);
        if (err != 0) error_ += " (" + message(err) + ")";
        error_ += "; the file was not changed";
        return false;
    };
    if (folder.empty()) return refuse(ENOENT);
    if (const int err = makeFolders(folder)) return refuse(err);

    // The file's own name, so the user knows the copy; cut short (at a whole
    // UTF-8 character) to leave room for the unique ending.
    std::string name = real_.filename().string();
    if (name.size() > 200) {
        size_t cut = 200;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    std::string path = (folder / (name + ".XXXXXX")).string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return refuse(errno);
    backup_ = path;
    int err = injected(InPlaceStep::Backup, 0);
    if (err == 0) err = copyBytes(targetFd_, fd, oldSize, buffer_);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) {
        removeBackup();
        return refuse(err);
    }
    // The copy's name must survive a power cut as well as its bytes.
    syncFolder(folder);
    return true;
}

void SafeFile::restoreFromBackup(std::uint64_t oldSize, int cause) {
    error_ = "cannot write " + describe(target_) + ": " + message(cause);
    int err = injected(InPlaceStep::Restore, 0);
    if (err == 0) {
        const int fd = ::open(backup_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err = errno;
        } else {
            err = copyBytes(fd, targetFd_, oldSize, buffer_);
            ::close(fd);
        }
    }
    if (err == 0 && ::ftruncate(targetFd_, static_cast<off_t>(oldSize)) != 0) err = errno;
    if (err == 0 && ::fsync(targetFd_) != 0) err = errno;
    if (err == 0) {
        removeBackup();
        error_ += "; the old contents were put back";
        return;
    }
    // The copy is all that is left of the old contents: it stays.
    error_ += "; the old contents could not be put back (" + message(err) + ") and are kept in " +
              describe(backup_);
    backup_.clear();
}

void SafeFile::removeBackup() {
    if (backup_.empty()) return;
    ::unlink(backup_.c_str());
    backup_.clear();
}

void SafeFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (targetFd_ >= 0) {
        ::close(targetFd_);
        targetFd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
        forgetTemporary(tempSlot_);
        tempSlot_ = -1;
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
    if (!committed_ && error_.empty()) error_ = "writing " + describe(target_) + " was abandoned";
}

std::string safeWriteFile(const std::filesystem::path& target, std::string_view bytes) {
    SafeFile f(target);
    // Pieces, so that a fault hook sees the file grow as it would with a writer.
    constexpr size_t kPiece = 4096;
    for (size_t at = 0; at < bytes.size() && !f.failed(); at += kPiece)
        f.write(bytes.substr(at, kPiece));
    if (!f.failed()) f.commit();
    return f.error();
}

}  // namespace melox
