#include "core/files.hpp"

#include <cstring>
#include <map>
#include <string_view>

#include "core/log.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

std::map<std::string, std::shared_ptr<Json>>& jsonCache() {
    static std::map<std::string, std::shared_ptr<Json>> cache;
    return cache;
}

}  // namespace

std::optional<std::string> loadFile(const std::string& name) {
    return host::fileSystem().readFile(name);
}

std::optional<std::string> loadTextFile(const std::string& name) {
    return loadFile(name);
}

namespace {

// Whether JSON text nests records and lists more than `limit` deep,
// counting brackets outside texts only. One pass over the text; the parse
// itself then runs without a callback (a parser callback makes every end of
// a record rescan its parent, which is quadratic in the size of a list).
// Text that is not JSON may count wrongly here: the parse refuses it anyway.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        switch (*p++) {
            case '"':
                // To the closing quote: one not preceded by an odd number of
                // backslashes.
                for (;;) {
                    const auto* quote = static_cast<const char*>(
                        std::memchr(p, '"', static_cast<std::size_t>(end - p)));
                    if (!quote) return false;
                    const char* b = quote;
                    while (b > p && b[-1] == '\\')
                        --b;
                    p = quote + 1;
                    if ((quote - b) % 2 == 0) break;
                }
                break;
            case '[':
            case '{':
                if (++depth > limit) return true;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> parseJSON(const std::string& text, std::string* what) {
    if (nestsDeeperThan(text, kMaxJsonDepth)) {
        if (what) *what = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (what) *what = text.empty() ? "the file is empty" : "not valid JSON";
        return std::nullopt;
    }
    return value;
}

std::shared_ptr<Json> loadJSONFile(const std::string& name, bool useCache) {
    if (useCache) {
        auto it = jsonCache().find(name);
        if (it != jsonCache().end()) return it->second;
    }
    auto text = loadFile(name);
    if (!text) return nullptr;
    std::string why;
    auto value = parseJSON(*text, &why);
    if (!value) {
        print("loadJSONFile> Error decoding " + name + ": " + why);
        return nullptr;
    }
    auto shared = std::make_shared<Json>(std::move(*value));
    if (useCache) jsonCache()[name] = shared;
    return shared;
}

bool writeJSONFile(const std::string& path, const Json& value, int indent) {
    if (path.empty()) return false;
    return host::fileSystem().writeAtomic(path, jsonText(value, indent));
}

bool isJSONFileCached(const std::string& name) {
    return jsonCache().count(name) > 0;
}

namespace {

std::optional<std::string> moveAside(const std::string& file) {
    constexpr int kMaxCopies = 1000;
    auto& fs = host::fileSystem();
    for (int n = 1; n <= kMaxCopies; ++n) {
        std::string kept = file + ".corrupt";
        if (n > 1) kept += "." + std::to_string(n);
        if (fs.exists(kept)) continue;
        if (fs.rename(file, kept)) return kept;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> keepFileAside(const std::string& file, const std::string& module,
                                         const std::string& why, const std::string& carryOn) {
    auto kept = moveAside(file);
    print(module + "> " + file + " cannot be used (" + why + "); " +
          (kept ? "kept as " + *kept : std::string("could not keep it aside")) + ", " + carryOn);
    return kept;
}

void clearJSONCache() {
    jsonCache().clear();
}

}  // namespace cragholm
