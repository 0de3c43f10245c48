#include "timing/avi_rate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/timecode.h"

namespace melox {

namespace {

using FourCc = std::array<char, 4>;

constexpr FourCc kRiff{'R', 'I', 'F', 'F'};
constexpr FourCc kAvi{'A', 'V', 'I', ' '};
constexpr FourCc kList{'L', 'I', 'S', 'T'};
constexpr FourCc kHdrl{'h', 'd', 'r', 'l'};
constexpr FourCc kAvih{'a', 'v', 'i', 'h'};

class SpanBytes final : public AviBytes {
  public:
    explicit SpanBytes(std::span<const std::byte> bytes) : bytes_(bytes) {}
    [[nodiscard]] std::uint64_t size() const override { return bytes_.size(); }
    bool read(std::uint64_t offset, std::span<std::byte> out) override {
        if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
        std::memcpy(out.data(), bytes_.data() + offset, out.size());
        return true;
    }

  private:
    std::span<const std::byte> bytes_;
};

class FileBytes final : public AviBytes {
  public:
    FileBytes(std::ifstream& in, std::uint64_t size) : in_(in), size_(size) {}
    [[nodiscard]] std::uint64_t size() const override { return size_; }
    bool read(std::uint64_t offset, std::span<std::byte> out) override {
        if (offset > size_ || out.size() > size_ - offset) return false;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return static_cast<std::size_t>(in_.gcount()) == out.size();
    }

  private:
    std::ifstream& in_;
    std::uint64_t size_;
};

std::uint32_t le32(const std::byte* p) {
    return std::to_integer<std::uint32_t>(p[0]) | std::to_integer<std::uint32_t>(p[1]) << 8 |
           std::to_integer<std::uint32_t>(p[2]) << 16 | std::to_integer<std::uint32_t>(p[3]) << 24;
}

FourCc fourCc(const std::byte* p) {
    FourCc f;
    std::memcpy(f.data(), p, 4);
    return f;
}

struct Chunk {
    FourCc id;
    std::uint64_t body;  ///< where the data starts
    std::uint32_t size;  ///< of the data, without the pad byte
};

/// Searches chunks laid end to end; every chunk looked at, on any level,
/// counts against one limit, so a file of tiny chunks cannot keep it busy.
class Walker {
  public:
    explicit Walker(AviBytes& bytes) : bytes_(bytes) {}

    /// The first chunk with `id` in [begin, end), or the fault that ended the search.
    /// A list is matched by its list type when `listType` is given.
    AviFault find(std::uint64_t begin, std::uint64_t end, const FourCc& id, const FourCc* listType,
                  AviFault notFound, Chunk& found) {
        std::uint64_t pos = begin;
        // A chunk header needs 8 bytes; anything shorter at the end is slack.
        while (pos <= end && end - pos >= 8) {
            if (++walked_ > kAviChunkLimit) return AviFault::TooManyChunks;
            std::array<std::byte, 8> head;
            if (!bytes_.read(pos, head)) return AviFault::ChunkPastEnd;
            const Chunk c{fourCc(head.data()), pos + 8, le32(head.data() + 4)};
            // 64-bit positions: a 32-bit size added to a position below 2^33 cannot wrap.
            const std::uint64_t bodyEnd = c.body + c.size;
            if (bodyEnd > end) return AviFault::ChunkPastEnd;
            if (c.id == id) {
                if (!listType) {
                    found = c;
                    return AviFault::None;
                }
                if (c.size < 4) return AviFault::ShortChunk;
                std::array<std::byte, 4> type;
                if (!bytes_.read(c.body, type)) return AviFault::ChunkPastEnd;
                if (fourCc(type.data()) == *listType) {
                    found = c;
                    return AviFault::None;
                }
            }
            // Chunks are padded to an even length; a missing pad after the
            // last chunk only ends the walk.
            pos = bodyEnd + (c.size & 1u);
            if (pos > end) break;
        }
        return notFound;
    }

  private:
    AviBytes& bytes_;
    int walked_ = 0;
};

}  // namespace

AviRate readAviRate(AviBytes& bytes) {
    AviRate out;
    const std::uint64_t fileSize = bytes.size();
    std::array<std::byte, 12> head;
    if (fileSize < head.size() || !bytes.read(0, head) || fourCc(head.data()) != kRiff) {
        out.fault = AviFault::NotRiff;
        return out;
    }
    if (fourCc(head.data() + 8) != kAvi) {
        out.fault = AviFault::NotAvi;
        return out;
    }
    // A film cut short while it was recorded states a RIFF size beyond the
    // file; its header is complete all the same, so the file's end bounds the walk.
    const std::uint64_t riffEnd =
        std::min<std::uint64_t>(std::uint64_t{8} + le32(head.data() + 4), fileSize);

    Walker walker(bytes);
    Chunk hdrl{};
    out.fault = walker.find(12, riffEnd, kList, &kHdrl, AviFault::NoHeaderList, hdrl);
    if (!out.ok()) return out;
    Chunk avih{};
    out.fault = walker.find(hdrl.body + 4, hdrl.body + hdrl.size, kAvih, nullptr,
                            AviFault::NoMainHeader, avih);
    if (!out.ok()) return out;
    if (avih.size < kAviMainHeaderSize) {
        out.fault = AviFault::ShortChunk;
        return out;
    }
    std::array<std::byte, 4> microSecPerFrame;
    if (!bytes.read(avih.body, microSecPerFrame)) {
        out.fault = AviFault::ChunkPastEnd;
        return out;
    }
    out.scale = le32(microSecPerFrame.data());
    if (out.scale == 0) {
        out.fault = AviFault::ZeroFrameTime;
        return out;
    }
    out.rate = 1'000'000;
    return out;
}

AviRate readAviRate(std::span<const std::byte> bytes) {
    SpanBytes source(bytes);
    return readAviRate(source);
}

AviRate readAviRateFromFile(const std::filesystem::path& path) {
    AviRate failed;
    failed.fault = AviFault::CannotOpen;
    std::error_code ec;
    // A folder or a pipe named like a film must not be opened: a pipe would block.
    if (!std::filesystem::is_regular_file(path, ec) || ec) return failed;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return failed;
    std::ifstream in(path, std::ios::binary);
    if (!in) return failed;
    FileBytes source(in, size);
    return readAviRate(source);
}

Text aviRateText(const AviRate& r) {
    const long double seconds = static_cast<long double>(r.scale) / r.rate;
    return formatReal(static_cast<double>(1.0L / seconds));
}

}  // namespace melox
