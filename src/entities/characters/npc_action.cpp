/*
 * Turns a JSON record into a talk action and runs it on the hero, passing the tag on to
 * dropItemByTag.
 */
#include "entities/characters/npc_action.hpp"

#include "core/log.hpp"

namespace cragholm {

std::optional<NPCAction> NPCAction::fromJSON(const Entity*, const Json& json) {
    if (json.is_null()) return std::nullopt;
    const Json& action = member(json, "action");
    // A value that is not a string also compares unequal, so the string conversion at the end
    // cannot throw.
    if (action != DropArticle) {
        print("Cannot Load NPCAction class - invalid Action:", action, json);
        return std::nullopt;
    }
    const Json& param = member(json, "param");
    if (empty(param)) {
        print("Cannot Load NPCAction class - Action requires parameter:", action, json);
        return std::nullopt;
    }
    return NPCAction{.action = action.get<std::string>(), .param = valueText(param)};
}

bool NPCAction::execute(TaggedItemHolder& hero) const {
    if (action == DropArticle) return hero.dropItemByTag(param);
    return false;
}

}  // namespace cragholm
