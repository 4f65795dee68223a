#pragma once
// The files a map names (external tilesets, tileset images) are read only
// from under the map's own folder: a path that is absolute, holds a
// backslash or climbs out of the folder, even through a link, is refused.
#include <optional>
#include <string>

namespace cragholm {

// A relative path with its "." and ".." parts resolved ("a/./b/../c" gives
// "a/c"); nothing when it is absolute, holds a backslash or a NUL, climbs
// above its start, or names nothing.
std::optional<std::string> normalizedRelativePath(const std::string& path);

// The file `relative` of the folder, or nothing when it would lie outside
// that folder (through its parts or through a link). An empty folder is the
// working folder.
std::optional<std::string> mapFileUnder(const std::string& folder, const std::string& relative);

}  // namespace cragholm
