#pragma once
// The inventory item component ("ITM", the five item classes) and the magic
// item component ("MAG", potions and spells). Each is a member of the
// record of a class that has it; see entity.hpp for how classes use them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "entities/magic/magic.hpp"
#include "host/base/particle_designer.hpp"

namespace cragholm {

class Entity;

class InventoryItemComponent {
  public:
    static constexpr const char* kName = "ITM";
    // `doComputePricePerQ1FromJSON`: sets `price_per_q1` while a definition
    // is read (weapons and armour).
    using PricePerQ1Rule = std::function<void(Entity& record, const Json& json)>;

    void attach(PricePerQ1Rule rule = {}) { pricePerQ1Rule = std::move(rule); }
    // Reads `noshop`, `weight`, `price`, `rarity`, `hero`,
    // `armor_kind_restriction`, `skills`; false: invalid definition.
    bool fromJSON(Entity& self, const Json& json, const std::string& source);
    // Applies `quantity`, `weight`, `price`, `price_per_q1`.
    std::optional<bool> rez(Entity& self, const Json& overrides);
    // `price`, `price_per_q1` (when set), `quantity`, `weight`.
    void toJSON(Json& out) const;

    // True when no hero is listed or the hero's class is.
    bool canHeroUse(const Entity& hero) const;
    // True when no kind is restricted or the hero wears none of them;
    // otherwise false and the first restricted kind worn.
    std::pair<bool, std::string> canHeroUseWithArmors(
        const std::set<std::string>& wornArmorKinds) const;

    static int rarityNumber(const std::string& word);

    // True when `noshop` keeps the item out of the shop of all items: any
    // value but absent (null), false or the number 0, so "", [], {} and
    // "0" count as set.
    bool keptOutOfShops() const;

    int rarity = 0;
    double weight = 0;
    double price = 0;
    std::optional<double> price_per_q1;
    Json noshop = 0;
    long quantity = 1;
    // The class of the entity whose inventory took the item ("Hero",
    // "Monster"); empty until then. Not saved.
    std::string ownerClass;
    std::map<std::string, std::shared_ptr<const Entity>> allowed_heroes;  // by entity id
    std::set<std::string> armor_kind_restriction;
    Json skills = Json::array();
    PricePerQ1Rule pricePerQ1Rule;
};

// The particle effect shown when a potion or spell is used.
struct ParticleRecord {
    Json json = Json::object();  // the definition's `particles` object
    std::string pexName;         // the particle file
    std::shared_ptr<const host::ParticlePlugin> pexPlugin;
};

class MagicItemComponent {
  public:
    static constexpr const char* kName = "MAG";

    // Reads `school`, `mind`, `only_for`, `num_bolts`, `magic`, `particles`.
    bool fromJSON(Entity& self, const Json& json, const std::string& source);
    // Gives the instance its own effect instances, then applies `mind`,
    // `num_bolts`, `particles`.
    std::optional<bool> rez(Entity& self, const Json& overrides);
    // `magic`: the effects' save forms, in order.
    void toJSON(Json& out) const;
    // "Self" becomes selfClass and "Enemy" enemyClass in every effect.
    void updateSubject(const std::string& selfClass, const std::string& enemyClass);
    // Points every effect back at its item.
    void setOwner(const std::shared_ptr<Entity>& owner);

    // The particle record for a `particles` object: its file (`pexName`
    // when given, else the class's default path, see entity_images.hpp) and
    // the system loaded from it (or the fallback).
    static ParticleRecord particleRecord(const Entity& self, const Json& particles);

    int num_bolts = 1;
    std::optional<std::string> only_for_class;
    double mind = 0;
    std::vector<Magic> magic;
    std::optional<ParticleRecord> particles;
    Json school = Json::array();
};

}  // namespace cragholm
