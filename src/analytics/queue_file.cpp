/*
 * Reads and writes the stored queues, turning a missing, unreadable or undecodable file into an
 * empty result that callers handle alike.
 */
#include "analytics/queue_file.hpp"

#include "core/files.hpp"
#include "core/log.hpp"
#include "host/base/file_system.hpp"

namespace cragholm::Analytics {

std::optional<Json> readQueueFile(const std::string& path, const std::string& prefix) {
    auto& fs = host::fileSystem();
    if (!fs.exists(path)) return std::nullopt;
    const auto text = fs.readFile(path);
    // Stands when reading fails; parseJSON gets it to fill in its own reason.
    std::string why = "the file cannot be read";
    if (text) {
        if (auto value = parseJSON(*text, &why)) return value;
    }
    print(prefix + " Dropped the stored queue " + path + ": " + why);
    return std::nullopt;
}

bool writeQueueFile(const std::string& path, const Json& queue) {
    return writeJSONFile(path, queue);
}

std::string jsonText(const Json& value) {
    // Qualified because the bare name would find this function and recurse.
    return cragholm::jsonText(value);
}

}  // namespace cragholm::Analytics
