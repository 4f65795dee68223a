/*
 * Turns achievement records of the tuning values into HeroAchievement objects and tests them
 * against a hero. fromJSON resolves the action name and composes the id; checkCompleted first
 * looks that id up in the hero, then lets ruleOf pick one of six tests over the statistics totals,
 * the completed quests or the campaigns. The hero is taken as const throughout, so recording a
 * completion is the caller's step. registerAchievementReader has to run before the tuning values
 * are read, and heroAchievements later takes the built objects back out of config(). The store
 * calls depend only on steam_id and on whether a store is available.
 */
#include "world/progress/hero_achievement.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"

namespace cragholm {

namespace {

using Action = HeroAchievement::Action;

const char* const kInvalidAction = "Cannot Load HeroAchievement class - invalid Action:";
const char* const kUnique = "unique";

// Both name lookups scan this table, and ids start with these names, so renaming one detaches the
// completions heroes have recorded under it. A new kind needs a row here, a higher count and a
// case in ruleOf; a count above the number of rows would leave a null name for actionFromName to
// compare.
constexpr std::array<std::pair<Action, const char*>, 26> kActionNames{{
    {Action::gold_collector, "gold_collector"},
    {Action::weapon_master, "weapon_master"},
    {Action::weapons_master, "weapons_master"},
    {Action::armor_master, "armor_master"},
    {Action::armors_master, "armors_master"},
    {Action::monster_killer, "monster_killer"},
    {Action::monsters_killer, "monsters_killer"},
    {Action::spell_caster, "spell_caster"},
    {Action::spells_caster, "spells_caster"},
    {Action::potion_drinker, "potion_drinker"},
    {Action::potions_drinker, "potions_drinker"},
    {Action::article_user, "article_user"},
    {Action::articles_user, "articles_user"},
    {Action::object_inspector, "object_inspector"},
    {Action::objects_inspector, "objects_inspector"},
    {Action::trap_disarmer, "trap_disarmer"},
    {Action::traps_disarmer, "traps_disarmer"},
    {Action::resurrector, "resurrector"},
    {Action::traps_jumper, "traps_jumper"},
    {Action::doors_opener, "doors_opener"},
    {Action::secretdoors_opener, "secretdoors_opener"},
    {Action::chatty, "chatty"},
    {Action::keys_collector, "keys_collector"},
    {Action::missions_collector, "missions_collector"},
    {Action::quests_hero, "quests_hero"},
    {Action::campaign_hero, "campaign_hero"},
}};

// How a kind is tested.
enum class Test { gold, single, total, action, quests, campaign };
struct KindRule {
    Test test;
    const char* subject;  // the entity class, or the action id
};

// Singular and plural kinds share an entity class and differ only in the test. With a quantity of
// 10, weapon_master needs a count of 10 on the one weapon named by param, while weapons_master is
// also met by 6 on one weapon and 4 on another.
KindRule ruleOf(Action action) {
    switch (action) {
        case Action::gold_collector:
            return {Test::gold, ""};
        case Action::weapon_master:
            return {Test::single, "Weapon"};
        case Action::weapons_master:
            return {Test::total, "Weapon"};
        case Action::armor_master:
            return {Test::single, "Armor"};
        case Action::armors_master:
            return {Test::total, "Armor"};
        case Action::monster_killer:
            return {Test::single, "Monster"};
        case Action::monsters_killer:
            return {Test::total, "Monster"};
        case Action::spell_caster:
            return {Test::single, "Spell"};
        case Action::spells_caster:
            return {Test::total, "Spell"};
        case Action::potion_drinker:
            return {Test::single, "Potion"};
        case Action::potions_drinker:
            return {Test::total, "Potion"};
        case Action::article_user:
            return {Test::single, "Article"};
        case Action::articles_user:
            return {Test::total, "Article"};
        case Action::object_inspector:
            return {Test::single, "Furniture"};
        case Action::objects_inspector:
            return {Test::total, "Furniture"};
        case Action::trap_disarmer:
            return {Test::single, "Trap"};
        case Action::traps_disarmer:
            return {Test::total, "Trap"};
        case Action::resurrector:
            return {Test::action, HeroAction::resurrect};
        case Action::traps_jumper:
            return {Test::action, HeroAction::trap_jump};
        case Action::doors_opener:
            return {Test::action, HeroAction::open_door};
        case Action::secretdoors_opener:
            return {Test::action, HeroAction::open_secretdoor};
        case Action::chatty:
            return {Test::action, HeroAction::talk_npc};
        case Action::keys_collector:
            return {Test::action, HeroAction::find_key};
        case Action::missions_collector:
            return {Test::action, HeroAction::mission_completed};
        case Action::quests_hero:
            return {Test::quests, ""};
        case Action::campaign_hero:
            return {Test::campaign, ""};
    }
    // Every enumerator returns above, so this serves only a value outside the enum. Leaving out a
    // default label lets compilers warn when a new kind has no case.
    return {Test::gold, ""};
}

// The definition a single-item kind names, for checkDoable: its entity
// class and "<package>/<class id>".
std::optional<std::pair<std::string, std::string>> doableSubject(
    Action action, const std::optional<std::string>& param) {
    // An absent param becomes an empty string, so the kind still has a subject to look up instead
    // of passing as doable without a check.
    const std::string given = param.value_or("");
    switch (action) {
        case Action::weapon_master:
            return std::pair{std::string("Weapon"), given};
        case Action::armor_master:
            return std::pair{std::string("Armor"), given};
        case Action::spell_caster:
            return std::pair{std::string("Spell"), given};
        case Action::potion_drinker:
            return std::pair{std::string("Potion"), given};
        case Action::article_user:
            return std::pair{std::string("Article"), given};
        // Its completion is counted through an action, yet being able to do it depends on one
        // fixed spell, so param plays no part here.
        case Action::resurrector:
            return std::pair{std::string("Spell"), std::string("common/resurrection")};
        // No subject means nothing to check, which checkDoable answers with true. The single kinds
        // for monsters, furniture and traps end here too.
        default:
            return std::nullopt;
    }
}

// The quantity as the id writes it: a whole number in decimal.
std::string wholeText(double value) {
    // The clamp keeps the value inside the range of long long, since converting a larger double is
    // undefined. The cast drops the fraction: 2.9 is written as 2.
    return std::to_string(static_cast<long long>(std::clamp(value, -9.0e18, 9.0e18)));
}

}  // namespace

std::optional<Action> HeroAchievement::actionFromName(const std::string& name) {
    for (const auto& [action, text] : kActionNames)
        if (name == text) return action;
    return std::nullopt;
}

const char* HeroAchievement::actionName(Action action) {
    for (const auto& [kind, text] : kActionNames)
        if (kind == action) return text;
    return "";
}

std::shared_ptr<HeroAchievement> HeroAchievement::fromJSON(const Json& json) {
    // An absent record is not an error, so it gives null without the message that a bad action
    // gets.
    if (json.is_null()) return nullptr;
    const Json& actionValue = member(json, "action");
    // A value that is not a string is treated like an unknown name; both reach the log and the
    // null result below.
    const auto action =
        actionValue.is_string() ? actionFromName(actionValue.get<std::string>()) : std::nullopt;
    if (!action) {
        print(kInvalidAction, actionValue, json);
        return nullptr;
    }
    auto a = std::make_shared<HeroAchievement>();
    a->action = *action;
    // A missing quantity stays absent instead of becoming 0, and the difference matters:
    // checkCompleted treats an absent one as out of reach.
    a->quantity = optionalNumber(json, "quantity");
    if (const Json& p = member(json, "param"); p.is_string()) a->param = p.get<std::string>();
    a->name = asRecord(member(json, "name"));
    a->description = asRecord(member(json, "description"));
    boundShownText(a->name, "achievement name");
    boundShownText(a->description, "achievement description");
    a->upgrade_points = number(json, "upgrade_points");
    if (std::string steam = text(json, "steam_id"); !steam.empty()) a->steam_id = std::move(steam);
    a->invisible = number(json, "invisible") == 1;
    // The id is the key under which completion is kept in the hero. Kind weapon_master with
    // quantity 10 and param "common/sword" gives "weapon_master#10@common/sword". Two records with
    // the same three values share an id, so completing one completes both.
    a->id = actionName(a->action);
    if (a->quantity) a->id += "#" + wholeText(*a->quantity);
    if (a->param) a->id += "@" + *a->param;
    return a;
}

HeroAchievement::Check HeroAchievement::checkCompleted(const Hero& hero) const {
    // This comes before any test, so a recorded achievement stays completed even if its totals or
    // the quantity change later.
    if (hero.achievements_completed.count(id)) return {true, false};
    const KindRule rule = ruleOf(action);
    const EntitiesStats& totals = hero.stats.totals();
    // Without a quantity no value is enough. A quantity of 0 is met by a value of 0, but only
    // where a value exists: the tests below fail first when the hero has no counter for the
    // subject.
    const auto reaches = [&](double value) { return quantity && value >= *quantity; };

    switch (rule.test) {
        case Test::gold:
            return {reaches(totals.gold), true};
        case Test::single: {
            auto cls = totals.entities.find(rule.subject);
            if (cls == totals.entities.end() || !param) return {false, true};
            // Counters are nested by package and then class id, so param must spell both, as in
            // "common/sword". The first match decides, whether its count suffices or not.
            for (const auto& [package, byId] : cls->second)
                for (const auto& [classId, count] : byId)
                    if (package + "/" + classId == *param) return {reaches(count), true};
            return {false, true};
        }
        case Test::total: {
            auto cls = totals.entities.find(rule.subject);
            if (cls == totals.entities.end()) return {false, true};
            double sum = 0;
            for (const auto& [package, byId] : cls->second)
                for (const auto& [classId, count] : byId) {
                    sum += count;
                    // Testing after each addition ends the scan early: with counts 3, 4 and 5 and
                    // a quantity of 6, the sum 7 answers and the 5 is not read.
                    if (reaches(sum)) return {true, true};
                }
            return {false, true};
        }
        case Test::action: {
            auto counter = totals.actions.find(rule.subject);
            return {counter != totals.actions.end() && reaches(counter->second), true};
        }
        case Test::quests: {
            const bool unique = param == kUnique;
            double count = 0;
            for (const auto& [quest, times] : hero.dungeons_completed) {
                // For a quest completed three times and another completed once, the plain count is
                // 4 and the "unique" count is 2.
                count += unique ? 1 : static_cast<double>(times);
                if (reaches(count)) return {true, true};
            }
            return {false, true};
        }
        case Test::campaign: {
            // Only "unique" together with a quantity counts campaigns over all packages. Otherwise
            // param is taken as the id of one campaign and the quantity is not looked at.
            if (param == kUnique && quantity) {
                if (!config().MiscValues) return {false, true};
                double count = 0;
                for (const auto& package : config().MiscValues->packages()) {
                    // Each check asks for the campaign's package, so returning as soon as the
                    // quantity is reached also spares loading the rest.
                    if (!checkCampaignCompleted(hero, package)) continue;
                    count += 1;
                    if (reaches(count)) return {true, true};
                }
                return {false, true};
            }
            return {checkCampaignCompleted(hero, param.value_or("")), true};
        }
    }
    return {false, true};
}

bool HeroAchievement::checkDoable(const Hero& hero) const {
    const auto subject = doableSubject(action, param);
    if (!subject) return true;
    const auto [package, classId] = GameEntityMgr::splitPackageEntityClassId(subject->second);
    auto definition = GameEntityMgr::getBaseClass(subject->first, classId, package, false);
    // A definition that does not load makes the achievement not doable; the null test must stay
    // ahead of the dereference.
    return definition && GameEntityMgr::canHeroUse(hero, *definition);
}

bool HeroAchievement::checkCampaignCompleted(const Hero& hero, const std::string& campaignId) {
    auto campaign = DungeonsPackage::fromJSONFile(campaignId, true);
    return campaign && campaign->isCompletedBy(hero.dungeons_completed);
}

host::StoreAnswer HeroAchievement::storeAnswer() const {
    auto& store = host::storeServices();
    // The id is tested first because it is dereferenced below, and an achievement without one does
    // not ask whether the store is available.
    if (!steam_id || !store.available()) return host::StoreAnswer::unknown;
    return store.achievementStored(*steam_id);
}

bool HeroAchievement::reportToStore() const {
    auto& store = host::storeServices();
    // The same guard as in storeAnswer, but here false also stands for a refusal by the store, so
    // a caller cannot tell the cases apart from the result.
    if (!steam_id || !store.available()) return false;
    return store.reportAchievement(*steam_id);
}

void registerAchievementReader() {
    // The explicit return type converts the result to the base record pointer that the reader
    // works with. A record that fromJSON turns down is passed on as null.
    MiscValues::setAchievementReader([](const Json& record) -> std::shared_ptr<AchievementRecord> {
        return HeroAchievement::fromJSON(record);
    });
}

std::vector<std::shared_ptr<HeroAchievement>> heroAchievements() {
    std::vector<std::shared_ptr<HeroAchievement>> out;
    if (!config().MiscValues) return out;
    // The result shares the objects held by the tuning values, so a change through it is seen
    // there as well. The cast skips null entries and records of another type.
    for (const auto& record : config().MiscValues->achievements)
        if (auto a = std::dynamic_pointer_cast<HeroAchievement>(record))
            out.push_back(std::move(a));
    return out;
}

}  // namespace cragholm
