// The heroes folder: files of any name and content (the input's parts, cut
// at NUL bytes: name, content, name, content...) list without failing, and
// every listed hero saves back.
#include "core/config.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "fuzz/hero_support.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(heroes_folder) {
    test::HeroFixture f;
    const auto parts = fuzz::parts(fuzz::text(data, size));
    for (std::size_t i = 0; i + 1 < parts.size() && i < 16; i += 2) {
        std::string name = parts[i];
        for (char& c : name)
            if (c == '/') c = '_';
        if (name.empty() || name == "." || name == ".." || name.size() > 200) continue;
        fuzz::writeFile(config().savedHeroesFolder + name, parts[i + 1]);
    }
    for (const auto& saved : listSavedHeroes()) {
        (void)saved.hero->toSaveJSON();
        (void)saveHeroFile(*saved.hero);
    }
    (void)listSavedHeroes();
}

}  // namespace cragholm
