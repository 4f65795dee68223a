#pragma once
// Message digests as lower-case hexadecimal text (libcrypto).
#include <string>
#include <string_view>

namespace cragholm::host {

// The SHA-1 digest of the bytes: 40 hexadecimal digits.
std::string sha1Hex(std::string_view data);

}  // namespace cragholm::host
