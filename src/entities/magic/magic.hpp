#pragma once
// One magic effect of a potion or spell: whom it strikes (subject), what it
// does (effect name), how strongly (quantity) and for how long (duration).
// Definitions are read with the item's definition; an item instance gets
// instances of its definition's effects.
#include <memory>
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

class Entity;

struct Magic {
    static constexpr const char* kEntityClass = "Magic";

    // The five subjects. "Self" and "Enemy" are resolved to "Hero" or
    // "Monster" when the item comes to the hero or a monster.
    static bool isSubject(const std::string& subject);

    // `new`: the defaults, for the given owner.
    explicit Magic(std::weak_ptr<Entity> owner = {});

    // Reads one entry of a `magic` list; nothing when it is invalid (logged).
    // `source` names the file for the log.
    static std::optional<Magic> fromJSON(std::weak_ptr<Entity> owner, const std::string& source,
                                         const Json& json);

    // An instance: a copy with `ttl` set (the duration when above 0, else
    // -1), `rezClass` the record it was made from and `rezId` "Magic<n>"
    // from the one counter of all effects.
    Magic rez() const;
    // Releases the summoned pet, if any.
    void unrez();
    // The log text: subject, "[class id]", "> effect", "(quantity)", " TTL=ttl".
    std::string toString() const;
    // `subject`, `subjectClassId`, `effect`, `duration`, `params`, `quantity`.
    Json toSaveJSON() const;

    // Effect instances made since start-up.
    static long& rezCounter();

    std::string subject;
    std::optional<std::string> subjectClassId;
    std::string effect;
    double quantity = 0;
    double duration = 0;
    double ttl = 0;
    Json params;  // a record or null (absent)
    // "summon_pet": the pet armour made once when the effect is read; an
    // instance shares it with its record.
    std::shared_ptr<Entity> entity;
    // The potion or spell the effect belongs to (not owned).
    std::weak_ptr<Entity> owner;
    // Active copies in a quest: the fresh instance of the used item that
    // `owner` names, kept alive as long as the copy.
    std::shared_ptr<Entity> ownerInstance;
    bool isNew = true;  // `new`: not yet taken into account by the quest scenes
    std::string rezId;  // "" on a definition (its id is 0), "Magic<n>" on an instance
    std::shared_ptr<const Magic> rezClass;        // instances: the record they came from
    std::optional<std::string> spellCasterClass;  // active copies of timed effects
};

}  // namespace cragholm
