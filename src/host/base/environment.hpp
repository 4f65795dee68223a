#pragma once
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm::host {

// What the machine tells about itself.
class Environment {
  public:
    virtual ~Environment() = default;
    // The game's documents folder: $CRAGHOLM_HOME when set, else
    // $XDG_DATA_HOME/cragholm, else ~/.local/share/cragholm. Not created here.
    virtual std::string documentsDir() = 0;
    virtual std::optional<std::string> variable(const std::string& name) = 0;
};

class SystemEnvironment final : public Environment {
  public:
    std::string documentsDir() override;
    std::optional<std::string> variable(const std::string& name) override;
};

inline Environment& environment() {
    return port<Environment>();
}

}  // namespace cragholm::host
