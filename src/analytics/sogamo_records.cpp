/*
 * Builds the JSON records that Sogamo queues or sends, and reads what the service gives back. The
 * builders keep no state; optional inputs that are absent leave their member out, and an empty
 * result tells the caller to queue nothing. Sogamo adds the event type, ids and time to event
 * records afterwards, while loginRecord is complete as built. idText, normaliseBaseUrl and
 * readSuggestions handle the looser side, where a reply may vary in type or shape.
 */
#include "analytics/sogamo_records.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "analytics/queue_file.hpp"
#include "analytics/sogamo_params.hpp"

namespace cragholm::Analytics {

namespace {

// Turns a typed vector into a JSON array so that list2String can join it.
template <class T>
Json listOf(const std::vector<T>& values) {
    Json list = Json::array();
    for (const T& v : values)
        list.push_back(v);
    return list;
}

// Adds the parts a player action and an item change share.
void addProgress(Json& r, const std::optional<double>& level, const std::optional<double>& xp) {
    // An absent level leaves the member out, which differs from a level of 0, written as "0". A
    // level of 7.8 is written as "7".
    if (level) r["level"] = int2Param(*level);
    if (xp) r["experience"] = int2Param(*xp);
}

}  // namespace

// Uses its own English names, so the text does not depend on the locale: 0 gives "Thu, 01 Jan 1970
// 00:00:00 GMT". A time that cannot be converted gives an empty text.
std::string getUTCDateTime(std::int64_t epochSeconds) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    if (!::gmtime_r(&t, &utc)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[utc.tm_wday % 7],
                  utc.tm_mday, months[utc.tm_mon % 12], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    return text;
}

Json playerActionRecord(const PlayerAction& a) {
    Json r = {{"type", a.type}, {"successful", bool2Param(a.success)}};
    if (!a.attributes.is_null()) r["attributes"] = table2String(a.attributes);
    if (!a.currencies.is_null()) r["virtualCurrency"] = table2String(a.currencies);
    addProgress(r, a.level, a.experience);
    // Written even when empty, unlike the optional members around it.
    r["description"] = a.description;
    if (a.rewards) r["rewards"] = list2String(*a.rewards);
    if (a.requirements) r["requirements"] = list2String(*a.requirements);
    return r;
}

std::optional<Json> itemsChangeRecord(const ItemsChange& c) {
    if (c.action.empty()) return std::nullopt;
    Json r = Json::object();
    static const std::pair<const char*, const char*> logActions[] = {
        {"buy", "1"}, {"sell", "2"}, {"drop", "3"}, {"repair", "4"}};
    for (const auto& [action, code] : logActions) {
        // "sell" gives "2". Another non-empty action still yields a record, only without
        // log_action.
        if (c.action == action) r["log_action"] = code;
    }
    if (c.remaining) {
        r["items_remaining"] = list2String(listOf(*c.remaining));
        // Quantities match items by position, so they are written only when both lists have the
        // same length: three quantities for two items are left out, while the items stay. The
        // bought quantities and prices below follow the same rule, each on its own.
        if (c.remainingQuantities && c.remainingQuantities->size() == c.remaining->size())
            r["items_remaining_quantity"] = list2String(listOf(*c.remainingQuantities));
    }
    if (c.bought) {
        r["items_bought"] = list2String(listOf(*c.bought));
        if (c.boughtQuantities && c.boughtQuantities->size() == c.bought->size())
            r["items_bought_quantity"] = list2String(listOf(*c.boughtQuantities));
        if (c.boughtPrices && c.boughtPrices->size() == c.bought->size())
            r["items_bought_price"] = list2String(listOf(*c.boughtPrices));
    }
    r["items_in_use"] = list2String(listOf(c.itemsInUse));
    r["items_in_inventory"] = list2String(listOf(c.itemsInInventory));
    if (!c.attributes.is_null()) r["attributes"] = table2String(c.attributes);
    if (!c.currencies.is_null()) r["virtualCurrency"] = table2String(c.currencies);
    addProgress(r, c.level, c.experience);
    if (c.requirements) r["requirements"] = list2String(*c.requirements);
    return r;
}

// Type "duel", result "win", kind "ai" and opponent "42" give "duel.win:ai:42"; without the kind
// it is "duel.win:42". Type and result are both required, since the text is built on them.
std::optional<Json> gameOutcomeRecord(const GameOutcome& o) {
    if (o.gameType.empty() || o.result.empty()) return std::nullopt;
    std::string outcome = o.gameType + "." + o.result;
    if (o.opponentKind && !o.opponentKind->empty()) outcome += ":" + *o.opponentKind;
    if (!o.opponentId.empty()) outcome += ":" + o.opponentId;
    Json r = {{"outcome", outcome}};
    if (o.rewards) r["rewards"] = list2String(*o.rewards);
    if (o.itemsUsed) r["cards_used"] = list2String(*o.itemsUsed);
    return r;
}

Json suggestionResponseRecord(const std::string& suggestionId, bool accepted) {
    return {{"suggestionId", suggestionId},
            {"suggestion_id", suggestionId},
            {"response", bool2Param(accepted)}};
}

// An id may come as a number or a text: 17 and "17" both give "17". Null gives an empty text.
std::string idText(const Json& id) {
    if (id.is_null()) return "";
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer() || id.is_number_unsigned()) return id.dump();
    if (id.is_number()) return numberText(number(id));
    return jsonText(id);
}

// Has no "_eventType", and that is how sender tells a left-over login record from an event. The
// ids keep the JSON type the service sent; only "action" uses the game id as text. One time value
// fills all the date members, so they agree.
Json loginRecord(const SogamoIds& ids, std::int64_t utcSeconds, const std::string& platform) {
    const std::string seconds = std::to_string(utcSeconds);
    return {{"action", idText(ids.game_id) + ".session.login_datetime"},
            {"gameId", ids.game_id},
            {"game_id", ids.game_id},
            {"playerId", ids.player_id},
            {"player_id", ids.player_id},
            {"session_id", ids.session_id},
            {"login_datetime", seconds},
            {"username", ""},
            {"firstname", ""},
            {"lastname", ""},
            {"dob", ""},
            {"email", ""},
            {"gender", ""},
            {"signupDatetime", getUTCDateTime(utcSeconds)},
            {"number_of_friends", 0},
            {"last_active_datetime", seconds},
            {"platform", platform}};
}

std::string normaliseBaseUrl(const std::string& url, bool useHTTPs) {
    static const std::string plain = "http://", secure = "https://";
    const auto startsWith = [&url](const std::string& scheme) {
        return url.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    std::string out;
    if (startsWith(secure)) {
        out = url;
    } else if (startsWith(plain)) {
        out = useHTTPs ? secure + url.substr(plain.size()) : url;
    } else {
        out = (useHTTPs ? secure : plain) + url;
    }
    // out holds at least a scheme here, even for an empty URL, so back() is valid.
    if (out.back() != '/') out += '/';
    return out;
}

std::vector<ServiceSuggestion> readSuggestions(const Json& reply) {
    std::vector<ServiceSuggestion> out;
    if (!reply.is_object()) return out;
    const Json& one = member(reply, "suggestion");
    // The singular member wins unless it is empty. Either one may hold a single object or a list
    // of them.
    const Json& given = empty(one) ? member(reply, "suggestions") : one;
    auto take = [&](const Json& s) {
        if (!s.is_object()) return;
        const Json& id = member(s, "id");
        const Json& item = member(s, "item_id");
        // Skips an incomplete entry without giving up the others. item_id must be a text, whereas
        // id may also be a number, since idText converts it.
        if (empty(id) || empty(item) || !item.is_string()) return;
        ServiceSuggestion kept;
        kept.id = idText(id);
        kept.item_id = item.get<std::string>();
        const double quantity = number(s, "quantity", 1);
        // A missing quantity counts as 1 and smaller ones are raised to 1: 0.5 becomes 1, while
        // 2.5 stays 2.5.
        kept.quantity = quantity < 1 ? 1 : quantity;
        out.push_back(std::move(kept));
    };
    if (given.is_array()) {
        for (const Json& s : given)
            take(s);
    } else {
        take(given);
    }
    return out;
}

}  // namespace cragholm::Analytics
