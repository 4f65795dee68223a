#pragma once
// The analytics queues kept in the documents folder between sessions.
// Written atomically (the previous file stays whole when a write fails);
// read back without trusting the file: one that cannot be decoded is
// logged and treated as absent.
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm::Analytics {

// The decoded file; nothing when there is none, or when it is not JSON
// (then "<prefix> Dropped the stored queue <file>: <why>" is logged).
std::optional<Json> readQueueFile(const std::string& path, const std::string& prefix);

// Writes the JSON text of `queue` in place of the file; false when it could
// not be written.
bool writeQueueFile(const std::string& path, const Json& queue);

// The JSON text of a value, with invalid UTF-8 replaced rather than refused.
std::string jsonText(const Json& value);

}  // namespace cragholm::Analytics
