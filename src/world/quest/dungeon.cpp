/*
 * Works out a quest's identity and level, and passes board queries on to its layout.
 * baseQuestLevel looks the hero's level up in a tuning table, questLevel adds difficulty and style
 * and clamps the sum, and getQuestLevel supplies the inputs from the hero and config(). The door,
 * sight and path methods test `layout_` first, so a quest without a board gives an empty answer.
 */
#include "world/quest/dungeon.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/config.hpp"
#include "core/paths.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero.hpp"

namespace cragholm {

namespace {

// A number written as JSON text or as a JSON number.
std::optional<double> numberIn(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& s = value.get_ref<const std::string&>();
    // strtod leaves `end` at the start of an empty text, which is also its end, so without this
    // test "" would pass as 0.
    if (s.empty()) return std::nullopt;
    // strtod sets errno on overflow but never clears it, so an older error would refuse a good
    // number. Below, the `end` test refuses "5x" and isfinite refuses the text "inf".
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

}  // namespace

std::string Dungeon::createDungeonId(const std::string& classId, const std::string& package) {
    return package + "/" + classId;
}

std::unique_ptr<Dungeon> Dungeon::create(const std::string& classId, const std::string& package) {
    if (classId.empty()) return nullptr;
    auto d = std::make_unique<Dungeon>();
    d->package = package;
    if (!d->package.empty() && d->package.back() == '/') d->package.pop_back();
    d->baseClassId = d->classId = classId;
    d->entityId = d->dungeonId = createDungeonId(classId, d->package);
    return d;
}

int Dungeon::clampDifficulty(double fileValue) {
    // Casting NaN or an infinity to int is undefined, so both become 0 first. Otherwise 1.9 gives
    // 1 and -7.5 gives -2.
    if (!std::isfinite(fileValue)) return 0;
    return static_cast<int>(
        std::clamp(std::trunc(fileValue), double(MIN_DIFFICULTY), double(MAX_DIFFICULTY)));
}

int Dungeon::baseQuestLevel(int heroLevel, const Json& heroToQuestLevel) {
    if (!heroToQuestLevel.is_object()) return 0;
    std::optional<double> bestThreshold;
    double base = 0;
    for (const auto& [key, value] : heroToQuestLevel.items()) {
        const auto threshold = numberIn(Json(key));
        const auto level = numberIn(value);
        if (!threshold || !level || *threshold > heroLevel) continue;
        // Keys are compared as numbers because their order in the table cannot be relied on: as
        // text, "10" sorts before "5". With thresholds 1, 5 and 10 giving levels 1, 2 and 3, a
        // hero of level 7 gets 2.
        if (!bestThreshold || *threshold > *bestThreshold) {
            bestThreshold = threshold;
            base = *level;
        }
    }
    // Far beyond the quest levels either way; the caller clamps to 1 to 5.
    return static_cast<int>(std::trunc(std::clamp(base, -1000.0, 1000.0)));
}

int Dungeon::questLevel(int heroLevel, int difficulty, const std::string& gameStyle,
                        const Json& heroToQuestLevel) {
    const int level = baseQuestLevel(heroLevel, heroToQuestLevel) + difficulty +
                      GameStyle::questLevelOffset(gameStyle);
    // With a style offset of 0, base 1 and difficulty -2 give -1, raised to 1; base 4 and
    // difficulty 2 give 6, lowered to 5.
    return std::clamp(level, 1, MAX_QUEST_LEVEL);
}

int Dungeon::getQuestLevel(const Hero& hero) const {
    const Json table =
        config().MiscValues ? config().MiscValues->get("hero_to_quest_level") : Json();
    return questLevel(hero.get_level(), difficulty, hero.game_style, table);
}

}  // namespace cragholm

namespace cragholm {

const std::vector<std::shared_ptr<DungeonDoor>>& Dungeon::doors() const {
    // Static because the method returns a reference, and the empty list has to outlive the call.
    static const std::vector<std::shared_ptr<DungeonDoor>> kNone;
    return layout_ ? layout_->doors() : kNone;
}

DungeonDoor* Dungeon::doorById(std::string_view id) const {
    return layout_ ? layout_->doorById(id) : nullptr;
}

bool Dungeon::openDoor(DungeonDoor& door) {
    // This changes the board only; counting and logging the door is left to a separate call of
    // onActionDoorOpen.
    return layout_ && layout_->openDoor(door);
}

bool Dungeon::traceRay(TileRef tile1, TileRef tile2, double fov, bool allowBlockedTiles,
                       AllowedDoors allowedDoors, bool debug) {
    return layout_ && layout_->traceRay(tile1, tile2, fov, allowBlockedTiles, allowedDoors, debug);
}

std::optional<FoundPath> Dungeon::findPath(TileRef tile1, TileRef tile2,
                                           const FindPathOptions& options) {
    if (!layout_) return std::nullopt;
    return layout_->findPath(tile1, tile2, options);
}

}  // namespace cragholm
