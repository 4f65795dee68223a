/*
 * Reads the price and size of a raise from the hero class's table and applies it to the hero. A
 * type name leads two ways: to a row of the table, and to pointers at the hero's own fields, which
 * showing a value and raising it share. A purchase needs both and checks the points before it
 * changes anything. The table is looked up anew for each query, so nothing is kept between calls.
 */
#include "world/hero/hero_upgrades.hpp"

#include <cmath>
#include <memory>
#include <type_traits>

#include "core/config.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_values.hpp"

namespace cragholm::HeroUpgrades {

namespace {

// The stat a type raises and its maximum, when it has one.
template <class Int>
struct Stat {
    Int* value = nullptr;
    Int* max = nullptr;
};

// Serves const and mutable heroes alike: the doubled parentheses in decltype carry the hero's
// constness into the pointers, so a const hero yields pointers to const.
template <class H>
auto statOf(H& hero, const std::string& type) {
    using S = Stat<std::remove_reference_t<decltype((hero.body))>>;
    if (type == "body") return S{&hero.body, &hero.body_max};
    if (type == "attack") return S{&hero.attack, nullptr};
    if (type == "defense") return S{&hero.defense, nullptr};
    if (type == "mind") return S{&hero.mind, &hero.mind_max};
    if (type == "attack_speed") return S{&hero.attack_speed, &hero.attack_speed_max};
    if (type == "stamina") return S{&hero.stamina, &hero.stamina_max};
    return S{};
}

// Whole points, within what the counters hold.
long long wholePoints(double value) {
    return hero_values::wholeCount(value);
}

// Added as doubles, so the sum cannot overflow int before it is converted back.
int raised(int value, int add) {
    return hero_values::whole(static_cast<double>(value) + add);
}

}  // namespace

Json table(const Hero& hero) {
    const std::string& cls = hero.ent.baseClassId;
    if (const auto& misc = config().MiscValues) {
        const Json& heroes = misc->get("heroes");
        if (heroes.is_array()) {
            // The first entry of the class settles the answer even if it has no upgrade; the class
            // definition is asked only when no entry matches.
            for (const Json& entry : heroes)
                if (text(entry, "class") == cls) return member(entry, "upgrade");
        }
    }
    auto header = std::dynamic_pointer_cast<Hero>(
        GameEntityMgr::getBaseClass(Hero::kEntityClass, cls, hero.ent.package, true));
    return header ? header->upgrade : Json();
}

std::optional<Rule> rule(const Hero& hero, const std::string& type) {
    const Json entry = member(table(hero), type.c_str());
    const auto cost = optionalNumber(entry, "cost");
    const auto add = optionalNumber(entry, "add");
    // The negated comparisons refuse NaN as well. An add of 0.5 rounds down to 0 and is refused,
    // while a cost of 2.5 becomes 3.
    if (!cost || !add || !(*cost >= 0) || !(std::floor(*add) >= 1)) return std::nullopt;
    return Rule{wholePoints(std::ceil(*cost)), hero_values::whole(std::floor(*add))};
}

int shownValue(const Hero& hero, const std::string& type) {
    const auto stat = statOf(hero, type);
    if (stat.max) return *stat.max;
    return stat.value ? *stat.value : 0;
}

bool canBuy(const Hero& hero, const std::string& type) {
    const auto r = rule(hero, type);
    return r && hero.upgrade_points >= r->cost;
}

bool buy(Hero& hero, const std::string& type) {
    const auto r = rule(hero, type);
    const auto stat = statOf(hero, type);
    if (!r || !stat.value || hero.upgrade_points < r->cost) return false;
    hero.upgrade_points -= r->cost;
    if (stat.max) {
        *stat.max = raised(*stat.max, r->add);
        *stat.value = *stat.max;
    } else {
        *stat.value = raised(*stat.value, r->add);
    }
    // Mana follows from mind, so it is worked out after mind_max has been raised.
    if (type == "mind") {
        const double perMind =
            config().MiscValues ? number(config().MiscValues->get("mana_per_mind_point")) : 0;
        hero.mana_max = hero_values::whole(perMind * hero.mind_max);
        hero.mana = hero.mana_max;
    }
    return true;
}

bool canBuyAnyButStamina(const Hero& hero) {
    for (const char* type : kTypes)
        if (std::string(type) != "stamina" && canBuy(hero, type)) return true;
    return false;
}

}  // namespace cragholm::HeroUpgrades
