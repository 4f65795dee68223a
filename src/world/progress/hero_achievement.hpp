#pragma once
// Achievements: tests over a hero's long-run progress that reward it with
// upgrade points. They are the `achievements` records of the tuning values
// (misc_values.json), read once at start-up; registerAchievementReader()
// makes the tuning values reader build them.
//
// An achievement tests the hero's statistics totals (gold found, entity
// counters, action counters), its completed quests, or the campaigns it
// completed. Completion lives in the hero (`achievements_completed`, under
// the achievement's id): once recorded, an achievement is not tested again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "entities/registry/misc_values.hpp"
#include "host/base/store_services.hpp"

namespace cragholm {

class Hero;

class HeroAchievement : public AchievementRecord {
  public:
    // The kinds; each id is its own name.
    enum class Action {
        gold_collector,
        weapon_master,
        weapons_master,
        armor_master,
        armors_master,
        monster_killer,
        monsters_killer,
        spell_caster,
        spells_caster,
        potion_drinker,
        potions_drinker,
        article_user,
        articles_user,
        object_inspector,
        objects_inspector,
        trap_disarmer,
        traps_disarmer,
        resurrector,
        traps_jumper,
        doors_opener,
        secretdoors_opener,
        chatty,
        keys_collector,
        missions_collector,
        quests_hero,
        campaign_hero,
    };
    static std::optional<Action> actionFromName(const std::string& name);
    static const char* actionName(Action action);

    // What checkCompleted answers.
    struct Check {
        bool completed = false;
        bool evaluated = false;  // false: already recorded in the hero, not tested
        bool operator==(const Check&) const = default;
    };

    // The achievement of one record, or null for an absent record or an
    // `action` that is not a kind (logged).
    static std::shared_ptr<HeroAchievement> fromJSON(const Json& json);

    // (true, false) when the hero already holds the id; otherwise the kind's
    // test, and true.
    Check checkCompleted(const Hero& hero) const;
    // Whether the hero can do it at all: for the kinds about one weapon,
    // armour, spell, potion or article (and the resurrection spell), that
    // definition loads and the hero may use it; every other kind is doable.
    bool checkDoable(const Hero& hero) const;
    // The campaign loads (through the JSON cache) and every quest of it is
    // in the hero's completed quests.
    static bool checkCampaignCompleted(const Hero& hero, const std::string& campaignId);

    // Whether the store holds this achievement: unknown without a store id
    // or without a store.
    host::StoreAnswer storeAnswer() const;
    // Reports the achievement to the store; false without a store id or a
    // store, or when the store refuses it.
    bool reportToStore() const;

    Action action = Action::gold_collector;
    std::optional<double> quantity;
    std::optional<std::string> param;
    Json name = Json::object();         // language code -> text
    Json description = Json::object();  // language code -> text
    double upgrade_points = 0;
    std::optional<std::string> steam_id;  // the store id; absent when empty
    bool invisible = false;
    // The kind; "#" and the quantity, when given; "@" and the param, when given.
    std::string id;
};

// Makes the tuning values build a HeroAchievement from each record of
// `achievements` (start-up installs it before reading them).
void registerAchievementReader();

// The achievements of the tuning values in config(), in list order.
std::vector<std::shared_ptr<HeroAchievement>> heroAchievements();

}  // namespace cragholm
