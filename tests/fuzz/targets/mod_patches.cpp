// Mod patches: a mod's file of any content over one of the fixture's
// definitions (chosen by the first byte) is merged or refused, and the
// patched class makes an instance that saves.
#include <array>
#include <utility>

#include "core/config.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "fuzz/hero_support.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(mod_patches) {
    if (size == 0) return;
    static constexpr std::array<std::pair<const char*, const char*>, 7> kPatched{{
        {"Weapon", "sword"},
        {"Armor", "mail"},
        {"Article", "toolkit"},
        {"Potion", "heal"},
        {"Spell", "bolt"},
        {"Hero", "knight"},
        {"Weapon", "newcomer"},  // a file no definition of the game has
    }};
    const auto& [className, classId] = kPatched[data[0] % kPatched.size()];
    test::HeroFixture f;
    const std::string mods = f.home / "mods/";
    fuzz::writeFile(mods + "fuzz/resources/common/" + className + "/" + classId + ".json",
                    fuzz::text(data + 1, size - 1));
    config().modsDirectory = mods;
    GameEntityMgr::loadAllMods();
    auto base = GameEntityMgr::getBaseClass(className, classId, "common");
    if (!base) return;
    auto instance = GameEntityMgr::rez(className, classId, "common");
    if (instance) (void)instance->toSaveJSON();
}

}  // namespace cragholm
