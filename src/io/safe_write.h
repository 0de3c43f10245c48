// Every file Melox writes goes through here: the bytes go to a temporary file
// beside the target, reach the disk, and only then take the target's name.
// A failure at any point leaves the old file as it was and no temporary behind,
// and so does SIGTERM, SIGINT or SIGHUP arriving in the middle.
//
// What the user sees as the target is kept: a symbolic link is followed and
// the file it points to is replaced; the old file's owner, group and mode pass
// to the new one. Only regular files are written: a device, pipe or socket is
// refused. A file the user may not write is refused as write-protected, and
// for root that includes a file without any write bit: root could force it,
// but a file marked read-only is not what a save should overwrite.
//
// When the new file cannot take the old one's place by a rename (the folder
// refuses a new entry, or the file belongs to another user whose ownership a
// rename would lose), the old file is overwritten in place instead. The bytes
// are still collected in an anonymous temporary file first; only then is a
// copy of the old bytes made in the user's state folder
// ($XDG_STATE_HOME/melox/backups, ~/.local/state/melox/backups by default),
// the room for the new bytes reserved on the target's file system, and the
// file overwritten with the stop signals held back. A failure puts the old
// bytes back from the copy; without a copy nothing is overwritten. Only a
// power cut or SIGKILL in the middle leaves the copy behind, for the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace melox {

/// Where the bytes of a writer go.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    /// False once anything has failed; later calls do nothing.
    virtual bool write(std::string_view bytes) = 0;
};

/// Collects the bytes in memory (for tests and for callers that want the text).
class StringSink : public ByteSink {
  public:
    bool write(std::string_view bytes) override {
        data.append(bytes);
        return true;
    }
    std::string data;
};

/// Called with the number of bytes accepted so far; returning true makes the
/// write fail there, as a full or vanished disk would.
using WriteFaultHook = std::function<bool(std::uint64_t bytesSoFar)>;

/// Installs a hook for every SafeFile created while it lives (tests only).
class ScopedWriteFault {
  public:
    explicit ScopedWriteFault(WriteFaultHook hook);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

  private:
    WriteFaultHook previous_;
};

/// The steps of an in-place overwrite, in order.
enum class InPlaceStep {
    Backup,     ///< copying the old bytes to the state folder
    Reserve,    ///< reserving room for the new bytes on the target's file system
    Overwrite,  ///< before each piece written over the old bytes
    Finish,     ///< cutting the file to its new length and syncing it
    Restore,    ///< putting the old bytes back after a failure
};

/// Called before each step with the bytes already on the target; a nonzero
/// errno makes that step fail with it.
using InPlaceFaultHook = std::function<int(InPlaceStep, std::uint64_t bytesSoFar)>;

/// Installs a hook for every in-place overwrite started while it lives (tests only).
class ScopedInPlaceFault {
  public:
    explicit ScopedInPlaceFault(InPlaceFaultHook hook);
    ~ScopedInPlaceFault();
    ScopedInPlaceFault(const ScopedInPlaceFault&) = delete;
    ScopedInPlaceFault& operator=(const ScopedInPlaceFault&) = delete;

  private:
    InPlaceFaultHook previous_;
};

/// The folder where an in-place overwrite keeps the old bytes until the new
/// ones are complete.
std::filesystem::path inPlaceBackupFolder();

class SafeFile : public ByteSink {
  public:
    /// Prepares the temporary file; check `failed()` before writing.
    explicit SafeFile(std::filesystem::path target);
    ~SafeFile() override;  ///< an uncommitted file is thrown away
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool write(std::string_view bytes) override;
    /// Flushes, syncs and renames over the target. True when the target now
    /// holds exactly the bytes written.
    bool commit();
    /// Throws the temporary away; the target stays as it was.
    void abandon();

    [[nodiscard]] bool failed() const { return !error_.empty(); }
    /// What went wrong, in one English sentence naming the file.
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::filesystem::path& target() const { return target_; }
    [[nodiscard]] std::uint64_t bytesWritten() const { return written_; }

  private:
    bool prepare();
    bool openInPlace();
    bool flushBuffer();
    bool commitByRename();
    bool commitInPlace();
    bool makeBackup(std::uint64_t oldSize);
    void restoreFromBackup(std::uint64_t oldSize, int cause);
    void removeBackup();
    void fail(const std::string& what, int err);

    std::filesystem::path target_;
    std::filesystem::path real_;  ///< the target with its symbolic links followed
    std::filesystem::path temp_;
    std::filesystem::path backup_;  ///< the old bytes during an in-place overwrite
    int tempSlot_ = -1;             ///< where the signal handlers find `temp_`
    int fd_ = -1;                   ///< the temporary file the bytes go to
    int targetFd_ = -1;             ///< the old file, when it is overwritten in place
    bool inPlace_ = false;          ///< the old file is overwritten rather than replaced
    std::string buffer_;
    std::uint64_t written_ = 0;
    std::string error_;
    WriteFaultHook fault_;
    bool committed_ = false;
};

/// The whole of `bytes` into `target`. Returns an empty string on success,
/// otherwise the error.
std::string safeWriteFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace melox
