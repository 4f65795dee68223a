/*
 * Hashes the bytes in one libcrypto call and writes each as two digits, high half first: 0x0f
 * becomes "0f". A failed digest gives an empty string.
 */
#include "host/base/digest.hpp"

#include <openssl/evp.h>

namespace cragholm::host {

std::string sha1Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace cragholm::host
