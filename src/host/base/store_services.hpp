#pragma once
// The desktop store's own services (its mods folder, its achievements).
// They are not on this machine: the desktop implementation answers that
// none is available.
#include <optional>
#include <string>

#include "host/base/port.hpp"

namespace cragholm::host {

// The store's answer to a question it may not be able to answer.
enum class StoreAnswer { yes, no, unknown };

class StoreServices {
  public:
    virtual ~StoreServices() = default;
    // Whether the store's client is there to ask at all.
    virtual bool available() = 0;
    // The folder holding the store's mods for this game, when there is one.
    virtual std::optional<std::string> modsFolder() = 0;
    // Whether the store holds the achievement of that store id.
    virtual StoreAnswer achievementStored(const std::string& storeId) = 0;
    // Reports the achievement of that store id as reached; true when the
    // store took it.
    virtual bool reportAchievement(const std::string& storeId) = 0;
};

// No store client on this machine.
class NoStoreServices final : public StoreServices {
  public:
    bool available() override { return false; }
    std::optional<std::string> modsFolder() override { return std::nullopt; }
    StoreAnswer achievementStored(const std::string&) override { return StoreAnswer::unknown; }
    bool reportAchievement(const std::string&) override { return false; }
};

inline StoreServices& storeServices() {
    return port<StoreServices>();
}

}  // namespace cragholm::host
