// Entity definitions: a definition file of any content, for one of the
// item classes or the hero (chosen by the first byte), loads as a class or
// is refused, and a class that loads makes an instance that saves.
#include <array>

#include "core/config.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "fuzz/hero_support.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(entity_definitions) {
    if (size == 0) return;
    static constexpr std::array<const char*, 6> kClasses{"Weapon", "Armor", "Article",
                                                         "Potion", "Spell", "Hero"};
    const std::string className = kClasses[data[0] % kClasses.size()];
    test::HeroFixture f;
    // A resource root of its own holding the one definition.
    config().resourcesPath = f.home / "resources/";
    fuzz::writeFile(config().resourcesPath + "common/" + className + "/fuzzed.json",
                    fuzz::text(data + 1, size - 1));
    auto base = GameEntityMgr::getBaseClass(className, "fuzzed", "common");
    auto header = GameEntityMgr::getBaseClass(className, "fuzzed", "common", true);
    fuzz::check(static_cast<bool>(base) == static_cast<bool>(header),
                "a definition loads as a header but not whole, or the other way round");
    if (!base) return;
    auto instance = GameEntityMgr::rez(className, "fuzzed", "common");
    if (instance) (void)instance->toSaveJSON();
    (void)GameEntityMgr::loadAllEntitiesFromClass(className);
}

}  // namespace cragholm
