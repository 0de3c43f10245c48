// Bytes of a subtitle file, read in chunks and cut into lines the way the
// readers expect: LF ends a line, every CR is dropped, byte 1A ends the file;
// in a file without any LF each CR ends a line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/encoding.h"
#include "core/text.h"

namespace melox {

/// A file on disk or bytes in memory, readable from the start any number of times.
class ByteSource {
  public:
    static ByteSource file(std::filesystem::path path);
    static ByteSource memory(std::string_view bytes);

    ByteSource(ByteSource&&) noexcept;
    ByteSource& operator=(ByteSource&&) noexcept;
    ~ByteSource();

    /// Goes back to the first byte. A file is opened at the first call and kept
    /// open, so every pass reads the same file. False when it cannot be opened or
    /// is not a regular file (a folder, a device, a pipe).
    [[nodiscard]] bool rewind();
    /// After a failed `rewind`: true when the path named something other than a regular file.
    [[nodiscard]] bool notRegular() const { return notRegular_; }
    /// Up to `n` bytes; 0 at the end. Sets `failed()` on a read error.
    size_t read(char* buffer, size_t n);
    [[nodiscard]] bool failed() const { return failed_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string describe() const;

  private:
    ByteSource() = default;
    /// An open descriptor, closed with its owner.
    class Descriptor {
      public:
        Descriptor() = default;
        explicit Descriptor(int fd) : fd_(fd) {}
        Descriptor(Descriptor&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
        Descriptor& operator=(Descriptor&& o) noexcept;
        ~Descriptor();
        [[nodiscard]] int get() const { return fd_; }
        [[nodiscard]] bool valid() const { return fd_ >= 0; }

      private:
        int fd_ = -1;
    };
    std::filesystem::path path_;
    bool isFile_ = false;
    bool notRegular_ = false;
    Descriptor fd_;
    std::string_view memory_;
    size_t memoryPos_ = 0;
    bool failed_ = false;
};

/// What one pass over the bytes tells before the real reading starts.
struct ScanResult {
    size_t lineCount = 0;
    size_t cueEstimate = 0;  ///< lines that look like a cue's time line; for reserving
    /// The file has CRs and no LF: each CR ends a line.
    bool crLineEnds = false;
    FileEncoding encoding;
};

enum class ScanError { None, CannotOpen, NotRegularFile, ReadFailed, WideEncoding, AllZero };

/// Counts lines, decides the encoding and refuses what cannot be a subtitle.
ScanError scan(ByteSource& src, ScanResult& out);

/// Hungarian words for a scan error, line 1 and line 2 of the report.
std::pair<Text, Text> scanErrorText(ScanError e, const ByteSource& src);

/// Pulls lines one at a time. The view stays valid until the next call.
class LineReader {
  public:
    /// `skip` bytes at the start are not part of the text (the UTF-8 mark).
    /// With `crLineEnds` a CR ends a line, for a file that has no LF.
    LineReader(ByteSource& src, size_t skip, bool crLineEnds = false);
    bool next(std::string_view& line);
    [[nodiscard]] bool failed() const { return src_.failed(); }

  private:
    bool fill();
    ByteSource& src_;
    std::string buf_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;  // no more bytes from the source
    char lineEnd_ = '\n';
    std::string line_;
};

/// A line reader that also decodes into text and counts lines read.
class TextLineReader {
  public:
    TextLineReader(ByteSource& src, const FileEncoding& enc, bool crLineEnds = false);
    /// The next line as text; false at the end of the file.
    bool next(Text& line);
    [[nodiscard]] size_t linesRead() const { return count_; }
    [[nodiscard]] bool failed() const { return lines_.failed(); }

  private:
    LineReader lines_;
    Encoding encoding_;
    size_t count_ = 0;
};

}  // namespace melox
