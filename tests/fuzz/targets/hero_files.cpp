// Hero save files: any record restores or is refused, and a hero that
// restores saves, restores and saves again to the very same record (items
// whose definition does not load included: they are carried through).
// An input starting with "#" is instead the overrides of a new knight, so
// that the fuzzer also reaches every record the game itself writes; such a
// hero is first saved and read back once, as the game reads a file it
// wrote, since reading holds its name to the typed length.
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "fuzz/hero_support.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(hero_files) {
    test::HeroFixture f;
    std::string input = fuzz::text(data, size);
    const bool made = !input.empty() && input[0] == '#';
    if (made) input.erase(0, 1);
    auto json = fuzz::decoded(input);
    if (!json) return;
    std::shared_ptr<Hero> hero;
    if (made) {
        hero = f.newHero("knight", *json);
        if (hero) {
            hero = Hero::restoreFromJSON("fuzz", hero->toSaveJSON());
            fuzz::check(static_cast<bool>(hero), "a new hero's record does not restore");
        }
    } else {
        hero = Hero::restoreFromJSON("fuzz", *json);
    }
    if (!hero) return;
    (void)hero->get_level();
    const Json first = hero->toSaveJSON();
    auto restored = Hero::restoreFromJSON("fuzz", first);
    fuzz::check(static_cast<bool>(restored), "a saved hero does not restore");
    const Json second = restored->toSaveJSON();
    fuzz::check(second == first, "save, restore and save again changed the record:\n" +
                                     first.dump() + "\n" + second.dump());
    const std::string file = f.home / "heroes/20260101120000.json";
    fuzz::check(restored->saveToFile(file), "a restored hero could not be written");
}

}  // namespace cragholm
