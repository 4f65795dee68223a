#include "world/hero/hero_saves.hpp"

#include <ctime>

#include "core/config.hpp"
#include "core/log.hpp"
#include "host/base/clock.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

constexpr std::size_t kSaveIdLength = 14;

std::string localTimeId(std::int64_t epochSeconds) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    const std::size_t n = std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return std::string(buffer, n);
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool isValidSaveId(const std::string& saveId) {
    if (saveId.size() != kSaveIdLength) return false;
    for (char c : saveId)
        if (c < '0' || c > '9') return false;
    return true;
}

void logRefusedSaveId(const std::string& saveId, const std::string& source) {
    print("Heroes> Refused save id", Json(saveId).dump(), "from", source);
}

std::optional<std::string> heroSaveFilePath(const std::string& saveId) {
    if (!isValidSaveId(saveId)) {
        logRefusedSaveId(saveId, "the heroes folder");
        return std::nullopt;
    }
    return config().savedHeroesFolder + saveId + ".json";
}

std::string newHeroSaveId() {
    std::int64_t seconds = host::port<host::Clock>().epochSeconds();
    for (;;) {
        std::string id = localTimeId(seconds);
        if (!host::fileSystem().exists(config().savedHeroesFolder + id + ".json")) return id;
        ++seconds;
    }
}

bool saveHeroFile(Hero& hero, std::function<void(std::shared_ptr<Hero>, bool)> callback) {
    if (!hero.saveId || hero.saveId->empty()) hero.saveId = newHeroSaveId();
    auto path = heroSaveFilePath(*hero.saveId);
    if (!path) {
        if (callback) callback(std::static_pointer_cast<Hero>(hero.shared_from_this()), false);
        return false;
    }
    return hero.saveToFile(*path, std::move(callback));
}

std::vector<SavedHero> listSavedHeroes() {
    std::vector<SavedHero> heroes;
    const std::string& folder = config().savedHeroesFolder;
    for (const auto& entry : host::fileSystem().list(folder)) {
        if (entry.isDirectory || !endsWith(entry.name, ".json")) continue;
        const std::string path = folder + entry.name;
        auto hero = Hero::restoreFromFile(path);
        if (!hero) {
            print("Could not load hero " + path);
            continue;
        }
        if (!hero->saveId || hero->saveId->empty()) {
            const std::string id = entry.name.substr(0, entry.name.size() - 5);
            if (isValidSaveId(id))
                hero->saveId = id;
            else
                logRefusedSaveId(id, path);
        }
        print("Hero Loaded: " + hero->ent.package + "::" + hero->ent.classId + " -> " +
              hero->ent.name);
        heroes.push_back({path, std::move(hero)});
    }
    return heroes;
}

}  // namespace cragholm
