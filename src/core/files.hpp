#pragma once
// Reading files, and JSON files with a shared cache.
#include <memory>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> loadFile(const std::string& name);
std::optional<std::string> loadTextFile(const std::string& name);

// The decoded JSON value of a file, or null when the file cannot be read or
// is not JSON (logged). JSON nested deeper than kMaxJsonDepth is refused.
//
// With useCache, the decoded value is kept under the name exactly as spelt
// and every later cached load of that name gets the same object: what one
// caller changes, all see. A failed load caches nothing. Without useCache
// the cache is neither read nor filled and the value is always fresh.
std::shared_ptr<Json> loadJSONFile(const std::string& name, bool useCache = false);

// True when a cached load of the name would answer the cached object.
bool isJSONFileCached(const std::string& name);

// Decodes JSON text without throwing; null on failure, with `what` telling why.
std::optional<Json> parseJSON(const std::string& text, std::string* what = nullptr);

// Records and lists nested up to this deep decode; deeper text is refused.
inline constexpr int kMaxJsonDepth = 64;

// Writes the JSON text of the value over the file, atomically (the old file
// stays whole when anything fails); every player file is written through
// it. Texts that are not valid UTF-8 are written with U+FFFD in place of
// their broken bytes (jsonText), so no value can make a save fail. False
// for an empty path or when the file could not be written.
bool writeJSONFile(const std::string& path, const Json& value, int indent = -1);

// Moves a player file that cannot be used out of the way of the next save:
// to "<file>.corrupt", or when that is taken "<file>.corrupt.2", ".3" and
// so on, so that no copy kept earlier is ever replaced. Logs
// "<module>> <file> cannot be used (<why>); kept as <copy>, <carryOn>" (or
// "could not keep it aside" in place of the copy). The copy's name, or
// nothing when the file could not be moved.
std::optional<std::string> keepFileAside(const std::string& file, const std::string& module,
                                         const std::string& why, const std::string& carryOn);

// Drops every cached file (tests only; the game never empties the cache).
void clearJSONCache();

}  // namespace cragholm
