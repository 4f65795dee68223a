/*
 * Judges by the first two bytes whether data is compressed and, if so, inflates it piece by piece
 * through a fixed buffer into a growing vector.
 */
#include "host/base/inflate.hpp"

#include <zlib.h>

#include <array>

namespace cragholm::host {

std::optional<std::vector<std::uint8_t>> inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                                             std::size_t limit) {
    const bool gzip = data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    // A zlib header has 8 (deflate) in its low four bits, and its two bytes, high byte first, make
    // a multiple of 31: 0x78 0x9c is 30876, or 31 * 996.
    const bool zlibHeader = data.size() >= 2 && (data[0] & 0x0f) == 8 &&
                            ((static_cast<unsigned>(data[0]) << 8) | data[1]) % 31 == 0;
    if (!gzip && !zlibHeader) return data;

    z_stream zs{};
    // 15 + 32: accept both the gzip and the zlib header.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return std::nullopt;
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 16384> chunk{};
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
        // Checked after each chunk, so memory use passes the limit by one chunk at most; exactly
        // `limit` bytes are still accepted.
        if (out.size() > limit) {
            rc = Z_DATA_ERROR;
            break;
        }
        // A full chunk may leave output waiting inside zlib, so only a chunk with room left proves
        // that the input ended early.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // cut short
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace cragholm::host
