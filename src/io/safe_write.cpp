#include "io/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace melox {

namespace {

constexpr size_t kBufferSize = 64 * 1024;

WriteFaultHook& installedFault() {
    static WriteFaultHook hook;
    return hook;
}

std::string describe(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

}  // namespace

ScopedWriteFault::ScopedWriteFault(WriteFaultHook hook) : previous_(std::move(installedFault())) {
    installedFault() = std::move(hook);
}

ScopedWriteFault::~ScopedWriteFault() {
    installedFault() = std::move(previous_);
}

SafeFile::SafeFile(std::filesystem::path target)
    : target_(std::move(target)), fault_(installedFault()) {
    if (target_.empty() || !target_.has_filename()) {
        error_ = "cannot write " + describe(target_) + ": no file name";
        return;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(target_, ec)) {
        error_ = "cannot write " + describe(target_) + ": it is a folder";
        return;
    }
    std::filesystem::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        error_ = "cannot write " + describe(target_) + ": the folder " + describe(folder) +
                 " does not exist";
        return;
    }
    // Same folder, so the final rename never crosses a file system.
    const std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) {
        fail("cannot create a temporary file in " + describe(folder), errno);
        return;
    }
    temp_ = name.data();
    buffer_.reserve(kBufferSize);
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
    size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write " + describe(target_), errno);
            return false;
        }
        done += static_cast<size_t>(n);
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
    if (!flushBuffer()) {
        abandon();
        return false;
    }
    if (::fsync(fd_) != 0) {
        fail("cannot flush " + describe(target_) + " to the disk", errno);
        abandon();
        return false;
    }
    // The new file keeps the permissions of the one it replaces; a new one
    // gets what the user's umask allows, as a plainly created file would.
    struct stat st {};
    mode_t mode;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail("cannot write " + describe(target_), errno);
        abandon();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        fail("cannot replace " + describe(target_), errno);
        abandon();
        return false;
    }
    committed_ = true;
    temp_.clear();
    // The rename itself reaches the disk only with the folder's entry.
    std::filesystem::path folder = target_.parent_path();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void SafeFile::abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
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
