#pragma once
// Talk actions: what a non-playing character does after the hero talked to
// it. The one action, "drop_article", takes from the hero every item that
// carries the action's tag.
#include <optional>
#include <string>

#include "core/json.hpp"

namespace cragholm {

class Entity;

// What a talk action asks of the hero (the hero implements it).
class TaggedItemHolder {
  public:
    TaggedItemHolder() = default;
    TaggedItemHolder(const TaggedItemHolder&) = default;
    TaggedItemHolder& operator=(const TaggedItemHolder&) = default;
    virtual ~TaggedItemHolder() = default;
    // Gives up every carried item and worn armour whose tag is `tag`; true
    // when at least one went.
    virtual bool dropItemByTag(const std::string& tag) = 0;
};

struct NPCAction {
    static constexpr const char* DropArticle = "drop_article";

    // The action of a record {action, param}; nothing (logged) for an
    // unknown action or an empty parameter, nothing for a null record.
    static std::optional<NPCAction> fromJSON(const Entity* owner, const Json& json);
    // Runs the action; true when the hero changed.
    bool execute(TaggedItemHolder& hero) const;

    std::string action;
    std::string param;
    friend bool operator==(const NPCAction&, const NPCAction&) = default;
};

}  // namespace cragholm
