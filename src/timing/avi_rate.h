// The frame rate of an AVI file, read from its main header. The program uses
// only the two numbers the file states for the whole film, the rate R and the
// scale S (frames per second = R ÷ S); here they come from the main header
// `avih` of the `hdrl` list: R = 1,000,000 and S = the microseconds per frame.
//
// The file is untrusted: every read stays inside the chunk that holds it and
// inside the file, every size is checked before it is used, and the walk gives
// up after a fixed number of chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/text.h"

namespace melox {

/// Why an AVI file gave no rate.
enum class AviFault : std::uint8_t {
    None,
    CannotOpen,     ///< missing, not a regular file, or unreadable
    NotRiff,        ///< shorter than a RIFF header or not starting with "RIFF"
    NotAvi,         ///< a RIFF file of another form than "AVI "
    NoHeaderList,   ///< no `LIST hdrl` among the RIFF's chunks
    NoMainHeader,   ///< the `hdrl` list holds no `avih`
    ShortChunk,     ///< a list without its type, or an `avih` shorter than the main header
    ChunkPastEnd,   ///< a chunk's size reaches beyond the chunk or file that holds it
    TooManyChunks,  ///< the header was not found within the chunks walked
    ZeroFrameTime,  ///< the main header gives 0 microseconds per frame
};

/// What reading an AVI file's header found: the rate and scale when `fault` is None.
struct AviRate {
    std::uint32_t rate = 0;
    std::uint32_t scale = 0;
    AviFault fault = AviFault::None;

    [[nodiscard]] bool ok() const { return fault == AviFault::None; }
};

/// Random access to the bytes of a file, so that a film of gigabytes is read
/// only where its header is.
class AviBytes {
  public:
    virtual ~AviBytes() = default;
    [[nodiscard]] virtual std::uint64_t size() const = 0;
    /// Fills `out` from `offset`; false when those bytes cannot all be read.
    virtual bool read(std::uint64_t offset, std::span<std::byte> out) = 0;
};

/// The size of the main header `avih` (MainAVIHeader).
inline constexpr std::uint32_t kAviMainHeaderSize = 56;
/// Chunks walked at most, over all levels, before the search gives up.
inline constexpr int kAviChunkLimit = 4096;

AviRate readAviRate(AviBytes& bytes);
AviRate readAviRate(std::span<const std::byte> bytes);
/// Opens the file, reads its header, and closes it again.
AviRate readAviRateFromFile(const std::filesystem::path& path);

/// 1 ÷ (S ÷ R) as the shortest decimal text of up to 15 significant digits
/// with a decimal comma ("25", "29,9697006623911"). `r` must be ok().
Text aviRateText(const AviRate& r);

}  // namespace melox
