#include "host/base/environment.hpp"

#include <cstdlib>

namespace cragholm::host {

std::optional<std::string> SystemEnvironment::variable(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string SystemEnvironment::documentsDir() {
    if (auto home = variable("CRAGHOLM_HOME"); home && !home->empty()) return *home;
    if (auto xdg = variable("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg + "/cragholm";
    if (auto home = variable("HOME"); home && !home->empty())
        return *home + "/.local/share/cragholm";
    return ".cragholm";
}

template <>
Environment& defaultPort<Environment>() {
    static SystemEnvironment env;
    return env;
}

}  // namespace cragholm::host
