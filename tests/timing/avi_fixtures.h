// Small AVI files built byte by byte: a RIFF form of chunks and lists, each
// chunk with its little-endian size and even padding, so that a test can
// state a wrong size or leave a chunk out where the fault it is about lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace melox::avi_fixture {

using Bytes = std::vector<std::byte>;

inline void put(Bytes& out, std::string_view text) {
    for (char c : text) out.push_back(static_cast<std::byte>(c));
}

inline void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(v >> (8 * i) & 0xFF));
}

inline Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

/// A chunk with its body padded to an even length; `statedSize` replaces the
/// true size in the header.
inline Bytes chunk(std::string_view id, const Bytes& body,
                   std::optional<std::uint32_t> statedSize = std::nullopt) {
    Bytes out;
    put(out, id);
    put32(out, statedSize.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 == 1) out.push_back(std::byte{0});
    return out;
}

inline Bytes list(std::string_view type, std::initializer_list<Bytes> children,
                  std::optional<std::uint32_t> statedSize = std::nullopt) {
    Bytes body;
    put(body, type);
    for (const Bytes& c : children) body.insert(body.end(), c.begin(), c.end());
    return chunk("LIST", body, statedSize);
}

inline Bytes riff(std::string_view form, std::initializer_list<Bytes> chunks,
                  std::optional<std::uint32_t> statedSize = std::nullopt) {
    Bytes body;
    put(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body, statedSize);
}

inline Bytes filler(std::size_t n, std::byte value = std::byte{0}) {
    return Bytes(n, value);
}

/// The main header: microseconds per frame first, then the rest of its 56
/// bytes (frame count 250, one stream, 320×240) so that only the first value
/// can be what a test sees. `bodySize` cuts or lengthens the body.
inline Bytes mainHeader(std::uint32_t microSecPerFrame, std::size_t bodySize = 56) {
    Bytes body;
    put32(body, microSecPerFrame);
    for (std::uint32_t v : {0u, 0u, 0x10u, 250u, 0u, 1u, 0u, 320u, 240u, 0u, 0u, 0u, 0u})
        put32(body, v);
    body.resize(bodySize, std::byte{0});
    return chunk("avih", body);
}

/// A video stream header with a rate and scale of its own (30000/1001), which
/// the reader must not take for the file's.
inline Bytes videoStreamList() {
    Bytes strh;
    put(strh, "vidsDIB ");
    for (std::uint32_t v : {0u, 0u, 0u, 1001u, 30000u, 0u, 250u, 0u, 0u, 0u, 0u, 0u})
        put32(strh, v);
    return list("strl", {chunk("strh", strh), chunk("strf", filler(40))});
}

/// A whole small film: header list, stream list, an empty frame list.
inline Bytes film(std::uint32_t microSecPerFrame) {
    return riff("AVI ", {list("hdrl", {mainHeader(microSecPerFrame), videoStreamList()}),
                         list("movi", {chunk("00dc", filler(5, std::byte{0x55}))})});
}

inline Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace melox::avi_fixture
