/*
 * Reads non-playing characters from JSON and applies the overrides of a single instance.
 * readHeader takes the silence flag, the button labels and the size; readRest takes loot, talk
 * actions, sounds and shop; rezOwn goes over the same keys except the size. Labels and talk
 * actions are strict: a bad one is logged and refuses the character, with false from the readers
 * and an empty optional from rezOwn. Fields set before a refusal are not put back, so a refused
 * object may be half filled.
 */
#include "entities/characters/non_playing_character.hpp"

#include "core/log.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"

namespace cragholm {

namespace {

constexpr const char* kCannotLoad = "Cannot Load NonPlayingCharacter Class source:";
constexpr const char* kCannotLoadFile = "Cannot Load NPC Class File:";
constexpr const char* kCannotLoadClass = "Cannot Load NPC Class:";
constexpr const char* kCannotRez = "Cannot Rez NPC Class:";
constexpr const char* kInvalidTalkAction = "Invalid 'talk_action' value";
constexpr const char* kSoundKeys[] = {"talk"};

// The two button labels, with their keys and messages.
struct Label {
    const char* key;
    const char* invalid;
    std::optional<std::string> NonPlayingCharacter::*field;
};
// The member pointer lets readHeader and rezOwn fill both fields with the same loop; the message
// is logged when labelText gives nothing.
constexpr Label kLabels[] = {
    {"action_label_talk", "Invalid 'action_label_talk' value",
     &NonPlayingCharacter::action_label_talk},
    {"action_label_shop", "Invalid 'action_label_shop' value",
     &NonPlayingCharacter::action_label_shop},
};

// A label's text: the non-empty entry of a per-language map for the current
// language, held to the bound of shown texts (`where` names it in the log).
std::optional<std::string> labelText(const Json& value, const std::string& where) {
    // A plain string is refused as well as a map without the current language. With "en" current,
    // {"en": "Talk"} gives "Talk" and {"fr": "Parler"} gives nothing.
    if (!value.is_object()) return std::nullopt;
    const Json& entry = member(value, currentLang().c_str());
    if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) return std::nullopt;
    std::string text = entry.get<std::string>();
    boundShownText(text, where);
    return text;
}

}  // namespace

bool NonPlayingCharacter::readTalkActions(const Json& list) {
    // Cleared before the type check, so a value that is not a list ends like an empty list: no
    // talk actions, and success.
    talk_actions.clear();
    if (!list.is_array()) return true;
    for (const auto& record : list) {
        auto action = NPCAction::fromJSON(this, record);
        if (!action) return false;
        // Logged before the push, which moves the strings out of the action.
        print("Added Talk Action:" + action->action + " | " + action->param);
        talk_actions.push_back(std::move(*action));
    }
    return true;
}

bool NonPlayingCharacter::readHeader(const Json& json, const std::string& source) {
    notalk = flag(json, "notalk");
    for (const auto& label : kLabels) {
        const Json& value = member(json, label.key);
        if (empty(value)) continue;
        auto text = labelText(value, source + " " + label.key);
        if (!text) {
            print(kCannotLoad, source, label.invalid);
            return false;
        }
        this->*label.field = std::move(text);
    }
    readPieceSize(json, size);
    return true;
}

bool NonPlayingCharacter::readRest(const Json& json, const std::string& source) {
    GameEntityMgr::loadEntityLoot(kEntityClass, *this, member(json, "loot"));
    const Json& actions = member(json, "talk_actions");
    if (!actions.is_null() && !readTalkActions(actions)) {
        print(kCannotLoadFile, source, kInvalidTalkAction);
        return false;
    }
    const Json& ids = member(json, "sound_ids");
    if (!ids.is_null()) storeSoundIds(ids, kSoundKeys, sound_ids, sounds);
    const Json& shopJson = member(json, "shop");
    // The shop can stay null although the key is given, since fromJSON returns null when it could
    // file no item.
    if (!empty(shopJson)) shop = Shop::fromJSON(shopJson);
    return true;
}

// The result has three states: no value refuses the instance, false means that no override
// counted, true that at least one made it a variation.
std::optional<bool> NonPlayingCharacter::rezOwn(const Json& overrides) {
    bool variation = false;

    const Json& silent = member(overrides, "notalk");
    if (!empty(silent)) {
        notalk = flag(silent);
        variation = true;
    }

    for (const auto& label : kLabels) {
        const Json& value = member(overrides, label.key);
        if (empty(value)) continue;
        variation = true;
        auto text = labelText(value, ent.baseClassId + " " + label.key);
        if (!text) {
            print(kCannotRez, ent.baseClassId, label.invalid);
            return std::nullopt;
        }
        this->*label.field = std::move(text);
    }

    const Json& lootJson = member(overrides, "loot");
    if (!lootJson.is_null()) {
        variation = true;
        // Starts from an empty loot, so that nothing of the former one remains beside the
        // override. The key always_loot is looked at in this branch alone.
        loot = Loot{};
        GameEntityMgr::loadEntityLoot(kEntityClass, *this, lootJson);
        const Json& always = member(overrides, "always_loot");
        if (!always.is_null()) always_loot = flag(always);
    }
    // A loot with nothing in it is no loot: the character gives nothing.
    if (loot && loot->holdsNothing()) loot.reset();

    const Json& actions = member(overrides, "talk_actions");
    if (!actions.is_null()) {
        variation = true;
        if (!readTalkActions(actions)) {
            print(kCannotLoadClass, ent.baseClassId, kInvalidTalkAction);
            return std::nullopt;
        }
    }

    // Compared before storing, because storeSoundIds overwrites the sound_ids that the comparison
    // needs.
    if (soundIdsDiffer(overrides, sound_ids)) {
        variation = true;
        storeSoundIds(member(overrides, "sound_ids"), kSoundKeys, sound_ids, sounds);
    }

    const Json& shopJson = member(overrides, "shop");
    if (!shopJson.is_null()) {
        variation = true;
        // An empty value takes the shop away, whereas a null one, tested above, keeps the shop the
        // character has.
        shop = empty(shopJson) ? nullptr : Shop::fromJSON(shopJson);
    }
    return variation;
}

std::shared_ptr<Entity> NonPlayingCharacterClass::create(const std::string& classId,
                                                         const std::string& package) {
    return makeRecord<NonPlayingCharacter>(classId, package);
}

}  // namespace cragholm
