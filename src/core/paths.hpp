#pragma once
// Path and file-name text functions. They work on text only; none touches
// the file system except fileExists.
#include <string>

namespace cragholm {

// The path with "/" appended, unless it already ends with one.
std::string add_trailing_slash(const std::string& path);
// The path without a first "/".
std::string remove_leading_slash(const std::string& path);
// The path without one last "/".
std::string remove_trailing_slash(const std::string& path);
// Everything before the last "." of the whole text; unchanged without one.
std::string remove_file_extension(const std::string& path);

struct FileInfo {
    std::string folder;     // through the last "/" or "\" ("" when none)
    std::string name;       // the file name
    std::string extension;  // after the last "." of the name; "" when it has none
};
FileInfo get_file_info(const std::string& path);

// Drops characters from the end until the text is empty, ends with "/",
// "/." or "/..", or is "." or ".."; empty becomes "."; a "/" is appended
// when the result does not end with one.
std::string dirname(const std::string& path);
// Drops trailing "/", then the text after the last "/"; empty becomes "/".
// This keeps a name taken from data to one path component.
std::string basename(const std::string& path);

// The folder that holds the file at `path`: the text before its last "/",
// "." when there is none, "/" for a file at the root ("a/b.tmx" gives "a",
// "b.tmx" gives ".", "/b.tmx" gives "/").
std::string folderOf(const std::string& path);

bool fileExists(const std::string& name);

// True when `name` can stand as one component of a path built from data:
// not empty, no "/" or "\", not "." or "..", no leading ".", no NUL.
bool isSafePathComponent(const std::string& name);

}  // namespace cragholm
