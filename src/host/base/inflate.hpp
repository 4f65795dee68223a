#pragma once
// Inflating gzip or zlib data (embedded particle textures, map tile data).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cragholm::host {

// Inflates gzip or zlib data; raw data that starts with neither header is
// returned unchanged. Nothing when compressed data is corrupt, or when it
// would grow beyond `limit` bytes.
std::optional<std::vector<std::uint8_t>> inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                                             std::size_t limit = 64u << 20);

}  // namespace cragholm::host
