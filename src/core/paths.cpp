/*
 * Cuts and joins paths as plain text, without resolving "..". get_file_info splits at a backslash
 * too, while dirname, basename and folderOf know only "/", so "a\b.txt" is a single name to them.
 * dirname keeps the closing "/"; folderOf drops it except at the root.
 */
#include "core/paths.hpp"

#include "host/base/file_system.hpp"

namespace cragholm {

namespace {
bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::string add_trailing_slash(const std::string& path) {
    return (!path.empty() && path.back() == '/') ? path : path + "/";
}

std::string remove_leading_slash(const std::string& path) {
    return (!path.empty() && path.front() == '/') ? path.substr(1) : path;
}

std::string remove_trailing_slash(const std::string& path) {
    return (!path.empty() && path.back() == '/') ? path.substr(0, path.size() - 1) : path;
}

std::string remove_file_extension(const std::string& path) {
    // The dot is searched in the folders too: "a.b/c" gives "a".
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

FileInfo get_file_info(const std::string& path) {
    FileInfo info;
    const auto slash = path.find_last_of("/\\");
    info.folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    info.name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = info.name.rfind('.');
    info.extension = dot == std::string::npos ? "" : info.name.substr(dot + 1);
    return info;
}

std::string dirname(const std::string& path) {
    std::string s = path;
    // "a/b.txt" shrinks to "a/" and "b.txt" to nothing, hence "./"; "a/.." stops at once and
    // becomes "a/../".
    while (!s.empty() && !endsWith(s, "/") && !endsWith(s, "/.") && !endsWith(s, "/..") &&
           s != "." && s != "..") {
        s.pop_back();
    }
    if (s.empty()) s = ".";
    if (!endsWith(s, "/")) s += "/";
    return s;
}

std::string basename(const std::string& path) {
    std::string s = path;
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    const auto slash = s.rfind('/');
    if (slash != std::string::npos) s = s.substr(slash + 1);
    return s.empty() ? "/" : s;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool fileExists(const std::string& name) {
    return host::fileSystem().exists(name);
}

bool isSafePathComponent(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    // The length 3 is needed: a text built from the bare literal would end before the NUL and
    // leave it out of the search.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace cragholm
