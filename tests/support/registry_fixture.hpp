#pragma once
// A clean entity registry over a fixture package: the host fakes, the
// resource root `root`, no mods folders (a test loads mods itself), the
// language "en", and the classes each registration installs (callables such
// as registerItemClasses, run in order). The registry and the entities'
// other globals are reset again when the fixture ends (CleanModelGlobals).
#include <string>
#include <utility>

#include "core/config.hpp"
#include "core/settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/fakes.hpp"
#include "support/model_globals.hpp"

namespace cragholm::test {

class RegistryFixture : public HostFixture {
  public:
    template <class... Registrations>
    explicit RegistryFixture(std::string root, Registrations&&... classes) {
        config().resourcesPath = std::move(root);
        config().modsDirectory.reset();
        config().modsDirectorySteam.reset();
        settingsSET(setting_keys::lang, "en", true);
        (std::forward<Registrations>(classes)(), ...);
    }
    RegistryFixture(const RegistryFixture&) = delete;
    RegistryFixture& operator=(const RegistryFixture&) = delete;

  private:
    CleanModelGlobals modelGlobals_;
};

}  // namespace cragholm::test
