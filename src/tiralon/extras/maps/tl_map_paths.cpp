/*
 * Turns a path named inside a map into one that stays under a given folder. The text is checked
 * first, part by part, and the file system is then asked where links lead, so a path refused by
 * its text is not looked up at all.
 */
#include "tiralon/extras/maps/tl_map_paths.hpp"

#include <vector>

#include "host/base/file_system.hpp"

namespace cragholm {

std::optional<std::string> normalizedRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With `<=` a path ending in a slash gets one more pass with an empty part, which is skipped.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const auto part = path.substr(start, end - start);
        if (part == "..") {
            // Nothing left to drop means a climb above the start: "a/../../b" is refused at its
            // second "..".
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::optional<std::string> mapFileUnder(const std::string& folder, const std::string& relative) {
    auto rel = normalizedRelativePath(relative);
    if (!rel) return std::nullopt;
    const std::string base = folder.empty() ? "." : folder;
    std::string path = base + "/" + *rel;
    // Links must not lead out either.
    auto& fs = host::fileSystem();
    auto realFolder = fs.realPath(base);
    auto realFile = fs.realPath(path);
    // The slash added to the folder keeps "/maps" from matching "/maps2/x".
    if (realFolder && realFile &&
        realFile->compare(0, realFolder->size() + 1, *realFolder + "/") != 0)
        return std::nullopt;
    return path;
}

}  // namespace cragholm
