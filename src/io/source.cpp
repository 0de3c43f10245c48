#include "io/source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace melox {
namespace {
// Small enough to stay in the L2 cache between being read and being decoded,
// and cheap to set up for the many small files; long lines still grow the buffer.
constexpr size_t kChunk = 64 << 10;

// A cue's time line has "-->" at characters 14 to 16; a MicroDVD line begins with "{".
// Only the first 16 bytes of a line matter here.
constexpr size_t kCueHead = 16;
bool looksLikeCue(std::string_view head, size_t lineSize) {
    return (lineSize > 15 && head.substr(13, 3) == "-->") || (lineSize > 0 && head[0] == '{');
}
}  // namespace

ByteSource ByteSource::file(std::filesystem::path path) {
    ByteSource s;
    s.path_ = std::move(path);
    s.isFile_ = true;
    return s;
}

ByteSource ByteSource::memory(std::string_view bytes) {
    ByteSource s;
    s.memory_ = bytes;
    return s;
}

ByteSource::ByteSource(ByteSource&&) noexcept = default;
ByteSource& ByteSource::operator=(ByteSource&&) noexcept = default;
ByteSource::~ByteSource() = default;

ByteSource::Descriptor& ByteSource::Descriptor::operator=(Descriptor&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

ByteSource::Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool ByteSource::rewind() {
    failed_ = false;
    memoryPos_ = 0;
    if (!isFile_) return true;
    // The scan and the reading must see the same file: once open, it is only
    // wound back, never opened again under a name that may now mean another file.
    if (fd_.valid()) return ::lseek(fd_.get(), 0, SEEK_SET) == 0;
    // Without O_NONBLOCK a pipe with no writer would block here for ever. What
    // kind of file it is, is asked of the open descriptor, so nothing can be
    // swapped in between the question and the reading.
    Descriptor fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        // A folder, a device such as /dev/zero (whose reading never ends) or a pipe.
        notRegular_ = true;
        return false;
    }
    if (const int flags = ::fcntl(fd.get(), F_GETFL); flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    fd_ = std::move(fd);
    return true;
}

size_t ByteSource::read(char* buffer, size_t n) {
    if (!isFile_) {
        const size_t k = std::min(n, memory_.size() - memoryPos_);
        std::memcpy(buffer, memory_.data() + memoryPos_, k);
        memoryPos_ += k;
        return k;
    }
    if (!fd_.valid()) return 0;
    while (true) {
        const ssize_t k = ::read(fd_.get(), buffer, n);
        if (k >= 0) return static_cast<size_t>(k);
        if (errno == EINTR) continue;
        failed_ = true;
        return 0;
    }
}

std::string ByteSource::describe() const {
    return isFile_ ? path_.string() : "<memory>";
}

ScanError scan(ByteSource& src, ScanResult& out) {
    out = {};
    if (!src.rewind()) return src.notRegular() ? ScanError::NotRegularFile : ScanError::CannotOpen;
    std::string buf(kChunk, '\0');
    Utf8Validator utf8;
    bool first = true;
    bool allZero = true;
    bool any = false;
    bool tail = false;    // bytes seen after the last LF
    std::string cutHead;  // first bytes of the line that runs past the chunk's end
    size_t cutSize = 0;   // bytes of that line seen so far
    size_t crs = 0;       // CRs, and whether the last byte was one: a file
    bool crLast = false;  // without LF is counted by them
    while (true) {
        size_t n = src.read(buf.data(), buf.size());
        if (src.failed()) return ScanError::ReadFailed;
        if (n == 0) break;
        std::string_view chunk(buf.data(), n);
        if (first) {
            first = false;
            auto starts = [&](std::string_view p) { return chunk.substr(0, p.size()) == p; };
            using namespace std::string_view_literals;
            if (starts("\xEF\xBB\xBF"sv)) {
                out.encoding = {Encoding::Utf8, true};
                chunk.remove_prefix(3);
            } else if (starts("\x00\x00\xFE\xFF"sv) || starts("\xFF\xFE"sv) ||
                       starts("\xFE\xFF"sv)) {
                return ScanError::WideEncoding;
            }
        }
        bool stop = false;
        if (const void* z = std::memchr(chunk.data(), 0x1A, chunk.size())) {
            chunk =
                chunk.substr(0, static_cast<size_t>(static_cast<const char*>(z) - chunk.data()));
            stop = true;
        }
        if (!chunk.empty()) {
            any = true;
            crs += static_cast<size_t>(std::count(chunk.begin(), chunk.end(), '\r'));
            crLast = chunk.back() == '\r';
        }
        if (allZero)
            for (char c : chunk)
                if (c != 0) {
                    allZero = false;
                    break;
                }
        size_t pos = 0;
        while (pos < chunk.size()) {
            const void* lf = std::memchr(chunk.data() + pos, '\n', chunk.size() - pos);
            if (!lf) {
                // The line goes on in the next chunk; its head is kept so that a time
                // line cut in two still counts. A missed cue would make the document's
                // table outgrow its reserve and double at the very end of a big file.
                const std::string_view rest = chunk.substr(pos);
                if (cutHead.size() < kCueHead)
                    cutHead.append(rest.substr(0, kCueHead - cutHead.size()));
                cutSize += rest.size();
                tail = true;
                break;
            }
            const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - chunk.data());
            const std::string_view line = chunk.substr(pos, at - pos);
            if (tail) {
                if (cutHead.size() < kCueHead)
                    cutHead.append(line.substr(0, kCueHead - cutHead.size()));
                if (looksLikeCue(cutHead, cutSize + line.size())) ++out.cueEstimate;
                cutHead.clear();
                cutSize = 0;
            } else if (looksLikeCue(line, line.size())) {
                ++out.cueEstimate;
            }
            ++out.lineCount;
            tail = false;
            pos = at + 1;
        }
        utf8.feed(chunk);
        if (stop) break;
    }
    // A single line ended by its one CR reads the same either way.
    if (out.lineCount == 0 && (crs > 1 || (crs == 1 && !crLast))) {
        // No LF at all but CRs: the lines end in CR alone, as old Mac editors
        // wrote them. Read as one line, such a file gives no subtitle.
        out.crLineEnds = true;
        out.lineCount = crs + (crLast ? 0 : 1);
        out.cueEstimate = out.lineCount / 4;
    } else if (tail) {
        ++out.lineCount;
    }
    if (any && allZero) return ScanError::AllZero;
    if (out.encoding.encoding != Encoding::Utf8 && utf8.valid() && utf8.sawMultiByte())
        out.encoding.encoding = Encoding::Utf8;
    if (out.encoding.byteOrderMark && !utf8.valid()) {
        // A mark followed by bytes that are not UTF-8: read them as Windows-1250 but keep
        // skipping the mark, so that nothing of it turns into text.
        out.encoding.encoding = Encoding::Windows1250;
    }
    return ScanError::None;
}

std::pair<Text, Text> scanErrorText(ScanError e, const ByteSource& src) {
    const Text name = fromUtf8(src.path().filename().string());
    switch (e) {
        case ScanError::CannotOpen:
            return {u"A file-t nem tudtam megnyitni!", u"Nem létezik vagy nem olvasható: " + name};
        case ScanError::NotRegularFile:
            return {u"A file-t nem tudtam megnyitni!",
                    u"Nem közönséges file (mappa, eszköz vagy csővezeték): " + name};
        case ScanError::ReadFailed:
            return {u"Hiba a file olvasásakor!", u"A file nem olvasható végig: " + name};
        case ScanError::WideEncoding:
            return {u"A file UTF-16 vagy UTF-32 kódolású!",
                    u"Ezt a kódolást nem tudom beolvasni: " + name};
        case ScanError::AllZero:
            return {u"A file csak nulla bájtokat tartalmaz!", u"Nem felirat file: " + name};
        case ScanError::None:
            break;
    }
    return {};
}

LineReader::LineReader(ByteSource& src, size_t skip, bool crLineEnds)
    : src_(src), lineEnd_(crLineEnds ? '\r' : '\n') {
    buf_.resize(kChunk);
    if (!src_.rewind()) eof_ = true;
    fill();
    pos_ = std::min(skip, end_);
}

bool LineReader::fill() {
    if (eof_) return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    if (end_ == buf_.size()) buf_.resize(buf_.size() * 2);
    const size_t n = src_.read(buf_.data() + end_, buf_.size() - end_);
    if (n == 0) {
        eof_ = true;
        return false;
    }
    if (const void* z = std::memchr(buf_.data() + end_, 0x1A, n)) {
        end_ = static_cast<size_t>(static_cast<const char*>(z) - buf_.data());
        eof_ = true;
        return true;
    }
    end_ += n;
    return true;
}

bool LineReader::next(std::string_view& line) {
    size_t searchFrom = pos_;
    while (true) {
        const void* lf = std::memchr(buf_.data() + searchFrom, lineEnd_, end_ - searchFrom);
        std::string_view raw;
        if (lf) {
            const size_t at = static_cast<size_t>(static_cast<const char*>(lf) - buf_.data());
            raw = std::string_view(buf_.data() + pos_, at - pos_);
            pos_ = at + 1;
        } else {
            const size_t have = end_ - pos_;
            if (fill()) {
                searchFrom = pos_ + have;
                continue;
            }
            if (end_ == pos_) return false;
            raw = std::string_view(buf_.data() + pos_, end_ - pos_);
            pos_ = end_;
        }
        // In a CR LF file every line ends in the one CR: cutting it off needs no copy.
        // Only a CR inside the line costs a copy.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const void* cr = std::memchr(raw.data(), '\r', raw.size());
        if (cr) {
            const size_t at = static_cast<size_t>(static_cast<const char*>(cr) - raw.data());
            line_.assign(raw.data(), at);
            for (char c : raw.substr(at + 1))
                if (c != '\r') line_.push_back(c);
            line = line_;
        } else {
            line = raw;
        }
        return true;
    }
}

TextLineReader::TextLineReader(ByteSource& src, const FileEncoding& enc, bool crLineEnds)
    : lines_(src, enc.byteOrderMark ? 3 : 0, crLineEnds), encoding_(enc.encoding) {}

bool TextLineReader::next(Text& line) {
    std::string_view raw;
    if (!lines_.next(raw)) return false;
    line.clear();
    decode(raw, encoding_, line);
    ++count_;
    return true;
}

}  // namespace melox
