#pragma once
// The game's analytics facade: the one entry point through which start-up,
// the screens, the hero panels and the settings report play events and ask
// for shop suggestions. It turns each report into the records of the event
// service and of the player service (analytics_clients.hpp).
//
// Analytics run only in the phone apps. Everywhere else (this desktop game
// among them), and when the documents folder is absent, every operation
// returns at once and suggestions come back as an empty list.
//
//   Analytics::onScreenChanged("inventory", "open", hero.get(), dungeon.get());
//   Analytics::getSuggestions("suggestion.shop", [](auto list) { ... });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_clients.hpp"
#include "core/analytics_events.hpp"  // onSettingsChanged
#include "core/json.hpp"
#include "host/base/port.hpp"

namespace cragholm {

class Dungeon;
class Entity;
class Hero;

namespace Analytics {

// The facade's state: whether analytics run in this program. Made on first
// use (logging "Analytics are not supported on this platform" when they do
// not); tests install their own after setting the platform flags.
struct Facade {
    Facade();
    bool USE_ANALYTICS = false;
};
inline Facade& facade() {
    return host::port<Facade>();
}

// --- Records built from the hero ------------------------------------------
// "<entity class>:<package>/<class id>".
std::string itemReference(const Entity& item);
// Appends the item's reference when there is an item.
void addHeroItemToList(const Entity* item, std::vector<std::string>& list);
// class, body, mind, attack, defense, style, permadeath, monsters_possessed;
// without a hero only permadeath 0 and monsters_possessed 0.
Json getHeroAttributes(const Hero* hero);
// gold; empty without a hero.
Json getHeroCurrencies(const Hero* hero);
// The held weapon (when there is one), then every worn armour.
std::vector<std::string> getHeroItemsInUse(const Hero* hero);
// Every carried item in order, then every worn armour.
std::vector<std::string> getHeroItemsInInventory(const Hero* hero);

// --- Reports ----------------------------------------------------------------
// Once at start-up, right after the settings are loaded.
void startSession(const std::string& apiMode = "live", bool DEBUG = false, bool DEBUG_HTTP = false);
// When the player leaves through the exit prompt.
void endSession();
// A screen shown ("open") or closed ("close").
void onScreenChanged(const std::string& pageId, const std::string& action,
                     const Hero* hero = nullptr, const Dungeon* dungeon = nullptr,
                     const Entity* monster = nullptr,
                     const std::optional<std::string>& dungeonPackage = std::nullopt);
void onDungeonResult(const Hero* hero, const Dungeon* dungeon, const std::string& result);
void onFightResult(const Hero* hero, const Dungeon* dungeon, const Entity* monster,
                   const std::string& result);
// "<context>.item.<action>": contexts "inventory" and "fight"; actions
// "use", "drop", "sell", "repair", "upgrade", "buy", "chest_in", "chest_out".
void onItemAction(const Entity* item, const std::string& context, const std::string& action,
                  const Hero* hero = nullptr, const Dungeon* dungeon = nullptr,
                  const Entity* monster = nullptr);
// "hero.<action>": "create", "load".
void onHeroChange(const std::string& action, const Hero* hero);

// A shop suggestion: the item made for display and what the service said.
struct Suggestion {
    std::string entityClassId;    // the entity class
    std::string entityPackage;    // the item's package
    std::string entityClassName;  // the item's class id
    std::shared_ptr<Entity> entity;
    bool followed = false;  // set by the shop when the suggested item is bought
    std::string suggestion_id;
    int quantity = 1;  // at least 1
};
using SuggestionsCallback = std::function<void(std::vector<Suggestion>)>;
// The player service's suggestions of that type, each made into an entity
// (those that cannot be are left out), in the service's order. Empty, at
// once, where analytics do not run or the service is not connected.
void getSuggestions(const std::string& suggestionType, SuggestionsCallback callback);
// The player's answer to a suggestion.
void onSuggestionResponse(const std::string& suggestion_id, bool suggestion_accepted);

}  // namespace Analytics
}  // namespace cragholm
