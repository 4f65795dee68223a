#pragma once
// What the fuzz targets share: writing an input where a loader looks for
// it, and cutting one input into several parts.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/files.hpp"

namespace cragholm::fuzz {

// Writes the file, making its folders.
inline void writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The input cut at every NUL byte.
inline std::vector<std::string> parts(const std::string& input) {
    std::vector<std::string> out(1);
    for (char c : input) {
        if (c == '\0') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// A decoded record, or nothing (the loaders' own parser, without throwing).
inline std::optional<Json> decoded(const std::string& text) {
    return parseJSON(text);
}

}  // namespace cragholm::fuzz
