/*
 * Reads the effects of potions and spells, makes instances of them, and turns them into log text
 * and save data. A definition comes from fromJSON; rez copies it, starts its time to live and
 * links the copy to a snapshot of its record. A summoned pet is created while the definition is
 * read and is then shared by pointer with the copies.
 */
#include "entities/magic/magic.hpp"

#include "core/log.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {
constexpr const char* kLoadFailed = "Cannot Load Magic Class from source:";
}

bool Magic::isSubject(const std::string& s) {
    return s == "Hero" || s == "Monster" || s == "Dungeon" || s == "Self" || s == "Enemy";
}

Magic::Magic(std::weak_ptr<Entity> ownerItem)
    : params(Json::object()), owner(std::move(ownerItem)) {}

// Returned by reference so that rez can raise it before use: the first instance gets the id
// "Magic1".
long& Magic::rezCounter() {
    static long counter = 0;
    return counter;
}

std::optional<Magic> Magic::fromJSON(std::weak_ptr<Entity> ownerItem, const std::string& source,
                                     const Json& json) {
    Magic m(std::move(ownerItem));
    const Json& subject = member(json, "subject");
    if (!subject.is_string() || !isSubject(subject.get<std::string>())) {
        print(kLoadFailed, source, "Invalid 'subject' value", subject);
        return std::nullopt;
    }
    m.subject = subject.get<std::string>();

    // Negative amounts are raised to 0 rather than refused, so they don't make the entry invalid.
    const double duration = number(json, "duration");
    const double quantity = number(json, "quantity");
    m.duration = duration < 0 ? 0 : duration;
    m.quantity = quantity < 0 ? 0 : quantity;
    const std::string classId = text(json, "subjectClassId");
    if (!classId.empty()) m.subjectClassId = classId;

    const Json& effect = member(json, "effect");
    if (!effect.is_string() || effect.get_ref<const std::string&>().empty()) {
        print(kLoadFailed, source, "Invalid 'effect' value", effect);
        return std::nullopt;
    }
    m.effect = effect.get<std::string>();

    m.params = member(json, "params");

    if (m.effect == "summon_pet") {
        if (empty(m.params) || !m.params.is_object()) {
            print(kLoadFailed, source, "Invalid 'params' value", m.params);
            return std::nullopt;
        }
        // The same params name the pet's class and package and serve as its overrides. Making the
        // pet now means a wrong class fails the definition instead of a later use of the item.
        auto pet = GameEntityMgr::rez("Armor", text(m.params, "class"), text(m.params, "package"),
                                      m.params);
        if (!pet || pet->armorKind() != "pet") {
            print("Cannot Load Magic Class source:", source,
                  "Conjured Pet class not found or not a pet", m.params);
            return std::nullopt;
        }
        m.entity = std::move(pet);
    }
    return m;
}

Magic Magic::rez() const {
    Magic instance = *this;
    // A duration of 5 gives a ttl of 5; a duration of 0 gives -1, which marks an effect without a
    // time limit and keeps TTL out of the log text.
    instance.ttl = duration > 0 ? duration : -1;
    instance.rezClass = std::make_shared<const Magic>(*this);
    instance.rezId = std::string(kEntityClass) + std::to_string(++rezCounter());
    return instance;
}

void Magic::unrez() {
    if (entity) entity = entity->unrez();
}

std::string Magic::toString() const {
    std::string out = subject;
    if (subjectClassId && !subjectClassId->empty()) out += "[" + *subjectClassId + "]";
    out += "> " + effect;
    if (quantity > 0) out += "(" + numberText(quantity) + ")";
    if (ttl >= 0) out += " TTL=" + numberText(ttl);
    return out;
}

// Empty subject and effect are left out, while duration and quantity are written even when 0. The
// ttl, ids and pet belong to the running instance and aren't saved.
Json Magic::toSaveJSON() const {
    Json out = Json::object();
    if (!subject.empty()) out["subject"] = subject;
    if (subjectClassId) out["subjectClassId"] = *subjectClassId;
    if (!effect.empty()) out["effect"] = effect;
    out["duration"] = duration;
    if (!params.is_null()) out["params"] = params;
    out["quantity"] = quantity;
    return out;
}

}  // namespace cragholm
