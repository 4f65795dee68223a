#pragma once
// The one base64 decoder of the program: embedded particle textures and
// the tile data of map files both come through here.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace cragholm::host {

// Standard base64 (RFC 4648) decoding; white space is skipped and the
// padding may be left out. Strict otherwise: nothing when the text holds
// any other character, has data after its padding, is cut short, or leaves
// bits set in its last symbol that no byte uses.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace cragholm::host
