/*
 * Reports play to two services through the clients port: named events with JSON parameters go to
 * one, and player actions, game outcomes and item changes go to the other. The facade's flag is
 * worked out when the facade is built, and while it is off the reports on screens, results, items
 * and heroes return before they build anything. startSession hands both clients their keys, so it
 * belongs before those reports, and endSession closes both. Suggestions travel the other way: the
 * service's records are parsed, turned into entities and passed to the caller's callback.
 */
#include "analytics/analytics.hpp"

#include <algorithm>

#include "analytics/service_clients.hpp"

#include "core/config.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "entities/items/armor_fields.hpp"
#include "entities/items/weapon_fields.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace host {
// The facade is built on the first call, and its constructor reads the config at that moment. The
// device flag and the document directory must therefore be set before anything asks for the
// facade.
template <>
Analytics::Facade& defaultPort<Analytics::Facade>() {
    static Analytics::Facade facade;
    return facade;
}
template <>
Analytics::Clients& defaultPort<Analytics::Clients>() {
    // Also built on first use; callers see only the Clients interface, so another implementation
    // can take its place.
    static Analytics::ServiceClients clients;
    return clients;
}
}  // namespace host

namespace Analytics {

namespace {

// Read anew on each call, so a change of the flag takes effect with the next report.
bool active() {
    return facade().USE_ANALYTICS;
}

// Flags are sent as the numbers 1 and 0, not as JSON booleans.
int flag(bool b) {
    return b ? 1 : 0;
}

// The hero's keys of an event-service record.
void addHeroBlock(Json& params, const Hero* hero) {
    // Without a hero the keys are left out altogether, unlike in getHeroAttributes, which then
    // still sends both flags as 0.
    if (!hero) return;
    params["hero"] = hero->ent.entityId;
    params["hero_style"] = hero->game_style;
    params["hero_permadeath"] = flag(hero->permadeath);
    params["monsters_possessed"] = flag(hero->monsters_possessed);
}

// A null dungeon or monster leaves its key out of the record.
void addIds(Json& params, const Dungeon* dungeon, const Entity* monster) {
    if (dungeon) params["dungeon"] = dungeon->entityId;
    if (monster) params["monster"] = monster->ent.entityId;
}

// The count a bought or sold item reports: a stack's quantity, a weapon's
// or armour's charges, else 1.
double reportedQuantity(const Entity& item) {
    // The weapon and armour casts come before the stack, so charges win over quantity: a weapon
    // with 12 attacks left and a quantity of 1 reports 12.
    if (const auto* weapon = dynamic_cast<const WeaponFields*>(&item)) return weapon->num_attack;
    if (const auto* armor = dynamic_cast<const ArmorFields*>(&item)) return armor->num_defense;
    if (const auto* itm = item.inventoryItem()) return static_cast<double>(itm->quantity);
    return 1;
}

GameOutcome outcomeOf(const std::string& gameType, const std::string& result,
                      std::optional<std::string> opponentKind, const std::string& opponentId) {
    GameOutcome o;
    o.gameType = gameType;
    o.result = result;
    o.opponentKind = std::move(opponentKind);
    o.opponentId = opponentId;
    return o;
}

struct ItemId {
    std::string entityClass, package, classId;
};
// "<entity class>:<package>/<class id>"; nothing for any other shape or an
// empty class or class id.
std::optional<ItemId> parseItemId(const std::string& text) {
    // In "Weapon:common/sword" the colon is at 6 and the slash at 13, which gives "Weapon",
    // "common" and "sword". The slash is searched for only after the colon, and later slashes stay
    // in the class id. An empty package is accepted.
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto slash = text.find('/', colon + 1);
    if (slash == std::string::npos) return std::nullopt;
    ItemId id{text.substr(0, colon), text.substr(colon + 1, slash - colon - 1),
              text.substr(slash + 1)};
    if (id.entityClass.empty() || id.classId.empty()) return std::nullopt;
    return id;
}

}  // namespace

Facade::Facade() {
    const Config& c = config();
    // The empty path is ruled out first, so the file system is asked only about a real one.
    const bool documents =
        !c.documentDirectory.empty() && host::fileSystem().isDirectory(c.documentDirectory);
    // The platform itself must be a phone app: no override of the flag
    // makes the desktop build report.
    USE_ANALYTICS = c.isDevice && inPhoneApp() && documents;
    if (!USE_ANALYTICS) print("Analytics are not supported on this platform");
}

std::string itemReference(const Entity& item) {
    return item.ent.entityClass + ":" + item.ent.entityId;
}

// Skips null, so callers can pass an unselected weapon or an empty armour slot as it is.
void addHeroItemToList(const Entity* item, std::vector<std::string>& list) {
    if (item) list.push_back(itemReference(*item));
}

Json getHeroAttributes(const Hero* hero) {
    Json a = Json::object();
    if (hero) {
        a["class"] = hero->ent.entityId;
        a["body"] = hero->body;
        a["mind"] = hero->mind;
        a["attack"] = hero->attack;
        a["defense"] = hero->defense;
        a["style"] = hero->game_style;
    }
    // These two stand outside the check above, so they are present even without a hero; the &&
    // keeps a null hero from being read.
    a["permadeath"] = flag(hero && hero->permadeath);
    a["monsters_possessed"] = flag(hero && hero->monsters_possessed);
    return a;
}

// Without a hero this is an empty object, not a gold of 0.
Json getHeroCurrencies(const Hero* hero) {
    Json c = Json::object();
    if (hero) c["gold"] = hero->gold;
    return c;
}

std::vector<std::string> getHeroItemsInUse(const Hero* hero) {
    std::vector<std::string> list;
    if (!hero) return list;
    addHeroItemToList(hero->selectedWeapon.get(), list);
    for (const auto& [kind, armor] : hero->armors)
        addHeroItemToList(armor.get(), list);
    return list;
}

// Worn armour is added from its own map after the inventory. The selected weapon is not added
// separately, so it is listed only if the inventory holds it.
std::vector<std::string> getHeroItemsInInventory(const Hero* hero) {
    std::vector<std::string> list;
    if (!hero) return list;
    for (const auto& item : hero->inventory)
        addHeroItemToList(item.get(), list);
    for (const auto& [kind, armor] : hero->armors)
        addHeroItemToList(armor.get(), list);
    return list;
}

void startSession(const std::string& apiMode, bool DEBUG, bool DEBUG_HTTP) {
    if (!active()) return;
    const Config& c = config();
    clients().startEvents(c.Apsalar.apiKey, c.Apsalar.secret, DEBUG, DEBUG_HTTP);
    const bool iOS = c.environment.osBrand == "iOS";
    // Any brand other than iOS gets the Android key; the iPad flag counts only on iOS.
    const std::string& key = iOS ? (c.isIPad ? c.Sogamo.ipad : c.Sogamo.ios) : c.Sogamo.android;
    // A stored id that is not a string is sent as an empty one.
    const Json udid = settingsGET(setting_keys::UDID);
    clients().startPlayerSession(key, udid.is_string() ? udid.get<std::string>() : "",
                                 apiMode.empty() ? "live" : apiMode, DEBUG, DEBUG_HTTP);
    // The settings store reports its changes through the event service.
    setEventSender(
        [](const std::string& event, const Json& params) { clients().sendEvent(event, params); });
}

void endSession() {
    if (!active()) return;
    clients().endEvents();
    clients().endPlayerSession();
}

// Only "open" becomes an event, so opening page "shop" sends "open.shop". Every action, "open"
// included, is also reported as a player action.
void onScreenChanged(const std::string& pageId, const std::string& action, const Hero* hero,
                     const Dungeon* dungeon, const Entity* monster,
                     const std::optional<std::string>& dungeonPackage) {
    if (!active()) return;
    if (action == "open") {
        Json params = Json::object();
        addHeroBlock(params, hero);
        addIds(params, dungeon, monster);
        if (dungeonPackage) params["package"] = *dungeonPackage;
        clients().sendEvent("open." + pageId, params);
    }
    PlayerAction report;
    report.type = action;
    report.description = pageId;
    report.attributes = getHeroAttributes(hero);
    report.currencies = getHeroCurrencies(hero);
    clients().onPlayerAction(report);
}

void onDungeonResult(const Hero* hero, const Dungeon* dungeon, const std::string& result) {
    if (!active()) return;
    Json params = Json::object();
    addHeroBlock(params, hero);
    addIds(params, dungeon, nullptr);
    params["result"] = result;
    clients().sendEvent("dungeon.result", params);
    // A dungeon run has no opponent kind; the dungeon's own id takes the opponent's place, or an
    // empty string when there is no dungeon.
    clients().onGameOutcome(
        outcomeOf("dungeon", result, std::nullopt, dungeon ? dungeon->entityId : ""));
}

void onFightResult(const Hero* hero, const Dungeon* dungeon, const Entity* monster,
                   const std::string& result) {
    if (!active()) return;
    Json params = Json::object();
    addHeroBlock(params, hero);
    addIds(params, dungeon, monster);
    params["result"] = result;
    clients().sendEvent("fight.result", params);
    // Stays unset without a monster, while the opponent id is then an empty string.
    std::optional<std::string> kind;
    if (monster) kind = monster->ent.entityClass;
    clients().onGameOutcome(outcomeOf("fight", result, kind, monster ? monster->ent.entityId : ""));
}

void onItemAction(const Entity* item, const std::string& context, const std::string& action,
                  const Hero* hero, const Dungeon* dungeon, const Entity* monster) {
    if (!active()) return;
    Json params = Json::object();
    addHeroBlock(params, hero);
    addIds(params, dungeon, monster);
    if (item) {
        params["class"] = item->ent.entityClass;
        params["id"] = item->ent.entityId;
    }
    // Context "shop" and action "buy" give the event "shop.item.buy".
    clients().sendEvent(context + ".item." + action, params);

    ItemsChange change;
    change.action = action;
    // A sale fills the same bought fields as a purchase, and only the action tells them apart. The
    // three lists hold one entry each and belong together by position. Other actions leave them
    // unset.
    if (item && (action == "buy" || action == "sell")) {
        change.bought = std::vector<std::string>{itemReference(*item)};
        change.boughtQuantities = std::vector<double>{reportedQuantity(*item)};
        const auto* itm = item->inventoryItem();
        // An item without an inventory component reports a price of 0.
        change.boughtPrices = std::vector<Json>{Json{{"gold", itm ? itm->price : 0.0}}};
    }
    // Sent for every action and read from the hero at the time of this call, so whether the lists
    // and the gold show the trade depends on whether the caller has already applied it.
    change.itemsInUse = getHeroItemsInUse(hero);
    change.itemsInInventory = getHeroItemsInInventory(hero);
    change.attributes = getHeroAttributes(hero);
    change.currencies = getHeroCurrencies(hero);
    clients().onItemsChange(change);
}

// Goes to the event service only; no player action is reported with it.
void onHeroChange(const std::string& action, const Hero* hero) {
    if (!active()) return;
    Json params = Json::object();
    addHeroBlock(params, hero);
    clients().sendEvent("hero." + action, params);
}

void getSuggestions(const std::string& suggestionType, SuggestionsCallback callback) {
    if (!callback) return;
    // The caller still gets its answer, an empty list, before this function returns.
    if (!active()) {
        callback({});
        return;
    }
    clients().getSuggestions(
        suggestionType, [callback = std::move(callback)](const std::vector<ServiceSuggestion>& in) {
            std::vector<Suggestion> kept;
            for (const ServiceSuggestion& s : in) {
                auto id = parseItemId(s.item_id);
                // A record whose id does not parse, or whose entity cannot be made, is dropped
                // without stopping the rest. The list handed on can be shorter than the service's,
                // or empty.
                if (!id) continue;
                auto entity =
                    GameEntityMgr::rez(id->entityClass, id->classId, id->package, Json::object());
                if (!entity) continue;
                // The quantity is held to 1e9 before the cast, because a double beyond the range
                // of int has no defined result. The cast drops the fraction: 2.7 becomes 2, while
                // 0.5 counts as 1.
                Suggestion out;
                out.entityClassId = id->entityClass;
                out.entityPackage = id->package;
                out.entityClassName = id->classId;
                out.entity = std::move(entity);
                // The service's own id is kept, so that onSuggestionResponse can name the
                // suggestion the player answered.
                out.suggestion_id = s.id;
                // Below 1 (or not a number) counts as 1.
                out.quantity = s.quantity >= 1 ? static_cast<int>(std::min(s.quantity, 1e9)) : 1;
                kept.push_back(std::move(out));
            }
            callback(std::move(kept));
        });
}

void onSuggestionResponse(const std::string& suggestion_id, bool suggestion_accepted) {
    clients().onSuggestionResponse(suggestion_id, suggestion_accepted);
}

}  // namespace Analytics
}  // namespace cragholm
