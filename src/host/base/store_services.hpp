#pragma once
// The desktop store's own services (its mods folder). They are not on this
// machine: the desktop implementation answers that none is available.
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm::host {

class StoreServices {
  public:
    virtual ~StoreServices() = default;
    // Whether the store's client is there to ask at all.
    virtual bool available() = 0;
    // The folder holding the store's mods for this game, when there is one.
    virtual std::optional<std::string> modsFolder() = 0;
};

// No store client on this machine.
class NoStoreServices final : public StoreServices {
  public:
    bool available() override { return false; }
    std::optional<std::string> modsFolder() override { return std::nullopt; }
};

inline StoreServices& storeServices() {
    return port<StoreServices>();
}

}  // namespace cragholm::host
