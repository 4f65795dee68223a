/*
 * Reads, instantiates and saves the data shared by several kinds of item: trade values such as
 * price and weight, and the magic effects of potions and spells. Reading a definition with
 * fromJSON logs and returns false on a bad required value; rez then applies overrides on top of
 * the values already held. The result of rez has three states: nothing when an override is
 * refused, true when the change makes the instance a variation of its class, false otherwise. The
 * entity passed in supplies the names for the log, the package for particle files and the owner
 * link of each effect.
 */
#include "entities/registry/item_components.hpp"

#include <algorithm>
#include <limits>

#include "core/log.hpp"
#include "core/paths.hpp"
#include "entities/items/equipment_prices.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/entity_images.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/misc_values.hpp"

namespace cragholm {

namespace {

void logRead(const Entity& self, const std::string& source, const char* what) {
    print(self.ent.entityClass, self.ent.baseClassId, "Cannot Load from source:", source, what);
}

void logRez(const Entity& self, const char* what) {
    print(self.ent.entityClass, self.ent.baseClassId, what);
}

}  // namespace

// ---------------------------------------------------------------------------
// Inventory item component.

int InventoryItemComponent::rarityNumber(const std::string& word) {
    // An unknown word ranks like "common", as 0, so a misspelt rarity does not reject the
    // definition.
    if (word == "uncommon") return 1;
    if (word == "rare") return 2;
    if (word == "legendary") return 3;
    return 0;
}

bool InventoryItemComponent::keptOutOfShops() const {
    if (noshop.is_null()) return false;
    if (noshop.is_boolean()) return noshop.get<bool>();
    if (noshop.is_number()) return noshop.get<double>() != 0;
    return true;
}

bool InventoryItemComponent::fromJSON(Entity& self, const Json& json, const std::string& source) {
    if (!member(json, "noshop").is_null()) noshop = json["noshop"];

    const Json& w = member(json, "weight");
    // Weight is optional: a missing, negative or non-numeric one becomes 1, while 0 is kept.
    // Price, below, is required, and the same input there rejects the whole definition.
    weight = (w.is_number() && w.get<double>() >= 0) ? w.get<double>() : 1;

    const Json& p = member(json, "price");
    if (!p.is_number() || p.get<double>() < 0) {
        logRead(self, source, "Invalid 'price' value");
        return false;
    }
    price = p.get<double>();

    // Runs once weight and price are stored, so the rule can rely on both; rarity, heroes and
    // armour kinds are not read yet at this point.
    if (pricePerQ1Rule) pricePerQ1Rule(self, json);

    rarity = rarityNumber(text(json, "rarity", "common"));

    const Json& heroes = member(json, "hero");
    if (heroes.is_array()) {
        for (const auto& entry : heroes) {
            // An entry is either a plain class id or an object with "class" and an optional
            // "package". Entries of another type are skipped without failing the definition.
            if (empty(entry)) continue;
            std::string classId;
            std::string package;
            if (entry.is_string()) {
                classId = entry.get<std::string>();
            } else if (entry.is_object()) {
                classId = text(entry, "class");
                package = text(entry, "package");
            } else {
                continue;
            }
            // The header form is enough here, since only the entity id is compared later. Keying
            // by that id makes a hero listed twice count once, and a class that does not load is
            // left out.
            auto hero = GameEntityMgr::getBaseClass("Hero", classId, package, true);
            if (hero) allowed_heroes[hero->ent.entityId] = hero;
        }
    }

    const Json& kinds = member(json, "armor_kind_restriction");
    if (kinds.is_array()) {
        for (const auto& k : kinds) {
            if (k.is_string() && !k.get_ref<const std::string&>().empty())
                armor_kind_restriction.insert(k.get<std::string>());
        }
    }
    if (!member(json, "skills").is_null()) skills = json["skills"];
    return true;
}

// Only a changed weight reports a variation. Quantity, price and price_per_q1 can differ between
// instances while the result stays false.
std::optional<bool> InventoryItemComponent::rez(Entity& self, const Json& overrides) {
    const Json& q = member(overrides, "quantity");
    if (q.is_number() && q.get<double>() > 0) quantity = equipment::clampToInt(q.get<double>());
    // Guarantees at least one item, whether the count came from the override or was already held.
    if (quantity <= 0) quantity = 1;

    bool variation = false;
    const Json& w = member(overrides, "weight");
    if (w.is_number() && w.get<double>() > 0 &&
        GameEntityMgr::overrideNumber(weight, overrides, "weight")) {
        variation = true;
    }

    // The override is stored before it is checked, so after a refusal the instance already holds
    // the negative price and must be dropped by the caller.
    if (GameEntityMgr::overrideNumber(price, overrides, "price") && price < 0) {
        logRez(self, "Cannot Rez: Invalid 'price' value");
        return std::nullopt;
    }

    const Json& ppq = member(overrides, "price_per_q1");
    if (ppq.is_number() && (!price_per_q1 || *price_per_q1 != ppq.get<double>())) {
        price_per_q1 = ppq.get<double>();
        // A negative override asks for the class default instead of failing: with -1, the value is
        // looked up in MiscValues by entity class, and stays unset when there is no table or no
        // number for that class.
        if (*price_per_q1 < 0) {
            price_per_q1.reset();
            if (auto mv = config().MiscValues) {
                price_per_q1 = mv->defaultPricePerQ1(self.ent.entityClass);
            }
        }
    }
    return variation;
}

void InventoryItemComponent::toJSON(Json& out) const {
    out["price"] = jsonNumber(price);
    // The key is left out when unset, which keeps "no value" distinct from a stored 0.
    if (price_per_q1) out["price_per_q1"] = jsonNumber(*price_per_q1);
    out["quantity"] = quantity;
    out["weight"] = jsonNumber(weight);
}

bool InventoryItemComponent::canHeroUse(const Entity& hero) const {
    return allowed_heroes.empty() || allowed_heroes.count(hero.ent.entityId) > 0;
}

std::pair<bool, std::string> InventoryItemComponent::canHeroUseWithArmors(
    const std::set<std::string>& wornArmorKinds) const {
    // The set is sorted, so with several forbidden kinds worn the one reported is the first in
    // string order, not the first put on.
    for (const auto& kind : armor_kind_restriction) {
        if (wornArmorKinds.count(kind)) return {false, kind};
    }
    return {true, {}};
}

// ---------------------------------------------------------------------------
// Magic item component.

ParticleRecord MagicItemComponent::particleRecord(const Entity& self, const Json& particles) {
    ParticleRecord record;
    const auto path =
        EntityImages::particleFilePath(text(particles, "pexName"), self.ent.package,
                                       self.ent.entityClass, self.ent.baseClassId, config().isDev);
    // Without a path the name stays empty and the plugin null; rez fills in a missing plugin
    // later.
    if (path) {
        record.pexName = *path;
        record.pexPlugin = LoadPexPlugin(*path);
    }
    return record;
}

bool MagicItemComponent::fromJSON(Entity& self, const Json& json, const std::string& source) {
    if (!member(json, "school").is_null()) school = json["school"];

    const Json& m = member(json, "mind");
    if (m.is_number()) {
        if (m.get<double>() < 0) {
            logRead(self, source, "Invalid 'mind' value");
            return false;
        }
        mind = m.get<double>();
    }

    const Json& only = member(json, "only_for");
    if (only.is_string()) only_for_class = only.get<std::string>();

    const Json& bolts = member(json, "num_bolts");
    // (More bolts than an int holds are as many as it holds.)
    num_bolts = (bolts.is_number() && bolts.get<double>() > 0)
                    ? static_cast<int>(
                          std::min(bolts.get<double>(), double(std::numeric_limits<int>::max())))
                    : 1;
    // The cast drops the fraction, so 2.7 gives 2 bolts and 0.5 would give 0, which is raised to 1
    // here.
    if (num_bolts <= 0) num_bolts = 1;

    const Json& list = member(json, "magic");
    if (!isArray(list)) {
        print(self.ent.entityClass, self.ent.baseClassId, "Invalid 'magic' value", source);
        return false;
    }
    // Clearing first keeps a repeated read from appending to the earlier effects. On a bad entry,
    // the effects read before it remain in the list although the read fails.
    magic.clear();
    for (const auto& entry : list) {
        if (empty(entry)) continue;
        // The effect gets a weak link to its item, so item and effects do not keep each other
        // alive. The entity must already be held by a shared_ptr, or the link is empty.
        auto effect = Magic::fromJSON(self.weak_from_this(), source, entry);
        if (!effect) {
            print(self.ent.entityClass, self.ent.baseClassId, "Magic class couldn't be loaded",
                  source);
            return false;
        }
        magic.push_back(std::move(*effect));
    }

    const Json& p = member(json, "particles");
    if (p.is_object() && !p.empty()) {
        ParticleRecord record = particleRecord(self, p);
        record.json = p;
        particles = std::move(record);
    } else {
        particles.reset();
    }
    return true;
}

std::optional<bool> MagicItemComponent::rez(Entity& self, const Json& overrides) {
    std::vector<Magic> own;
    own.reserve(magic.size());
    // Each effect is instantiated anew and tied to this entity, so the instance does not keep
    // effects whose owner is the definition. They are collected in a second vector because `magic`
    // is being iterated, and swapped in afterwards.
    for (const auto& effect : magic) {
        Magic instance = effect.rez();
        instance.owner = self.weak_from_this();
        own.push_back(std::move(instance));
    }
    magic = std::move(own);

    bool variation = false;
    const Json& m = member(overrides, "mind");
    // Negative overrides are ignored, but a 0 that replaces another value is refused below. With
    // mind 5, an override of -3 leaves 5 and an override of 0 fails; with mind already 0, an
    // override of 0 changes nothing and passes.
    if (m.is_number() && m.get<double>() >= 0 &&
        GameEntityMgr::overrideNumber(mind, overrides, "mind")) {
        variation = true;
        if (mind <= 0) {
            logRez(self, "Cannot Rez: Invalid 'mind' value");
            return std::nullopt;
        }
    }

    const Json& bolts = member(overrides, "num_bolts");
    if (bolts.is_number() && bolts.get<double>() >= 1) {
        // overrideNumber works on a double, so the int count goes through a temporary and is
        // written back only on a change.
        double value = num_bolts;
        if (GameEntityMgr::overrideNumber(value, overrides, "num_bolts")) {
            num_bolts = static_cast<int>(value);
            variation = true;
        }
    }
    if (num_bolts <= 0) num_bolts = 1;

    const Json& p = member(overrides, "particles");
    if (p.is_object() && !p.empty()) {
        variation = true;
        particles = particleRecord(self, p);
    }
    // Covers records from the definition as well as from the override, so a record kept here does
    // not go on with a null plugin if the fallback exists.
    if (particles && !particles->pexPlugin) particles->pexPlugin = cragholm::fallbackPexPlugin();
    return variation;
}

void MagicItemComponent::toJSON(Json& out) const {
    Json list = Json::array();
    for (const auto& effect : magic)
        list.push_back(effect.toSaveJSON());
    out["magic"] = std::move(list);
}

void MagicItemComponent::updateSubject(const std::string& selfClass,
                                       const std::string& enemyClass) {
    // The names are replaced in place, so a later call with other classes finds no "Self" or
    // "Enemy" left to change. The else keeps a subject just set from being mapped a second time.
    for (auto& effect : magic) {
        if (effect.subject == "Self")
            effect.subject = selfClass;
        else if (effect.subject == "Enemy")
            effect.subject = enemyClass;
    }
}

void MagicItemComponent::setOwner(const std::shared_ptr<Entity>& owner) {
    for (auto& effect : magic)
        effect.owner = owner;
}

}  // namespace cragholm
