#include "core/config.hpp"

namespace cragholm {

Config& config() {
    static Config instance;
    return instance;
}

}  // namespace cragholm
