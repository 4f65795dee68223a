// The player service's records and value texts, built from the facade's
// reports.
#include "analytics/sogamo_records.hpp"

#include <gtest/gtest.h>

#include "analytics/sogamo_params.hpp"

namespace cragholm {
namespace {

using namespace Analytics;

TEST(SogamoParams, ValueTexts) {
    // Flag text: any present value but false is "1", the number 0 included.
    for (const auto& [value, text] : std::vector<std::pair<Json, std::string>>{
             {0, "1"}, {true, "1"}, {"", "1"}, {false, "0"}, {Json(), "0"}})
        EXPECT_EQ(bool2Param(value), text) << value;
    // Fractions are cut toward zero, so -2.5 gives "-2" and not "-3". Text is not parsed: the
    // string "3" counts as no number and gives "0".
    for (const auto& [value, text] : std::vector<std::pair<Json, std::string>>{
             {7, "7"}, {7.9, "7"}, {-2.5, "-2"}, {Json(), "0"}, {"3", "0"}})
        EXPECT_EQ(int2Param(value), text) << value;
    // Commas separate the entries of a list, so each one inside a text becomes a dash. Two in a
    // row become two dashes; they are not merged.
    EXPECT_EQ(string2ListParam("a,b,,c"), "a-b--c");

    // A record: one pair per member, names and texts without commas.
    EXPECT_EQ(table2String(Json{{"body", 10}, {"style", "hard,core"}}), "body=10,style=hard-core");
    // A different separator changes only what stands between the pairs: the comma in the name is
    // still replaced, true is written as 1 and 2.7 is cut to 2.
    EXPECT_EQ(table2String(Json{{"a,b", true}, {"n", 2.7}}, ";"), "a-b=1;n=2");
    EXPECT_EQ(table2String(Json::object()), "");
    // A list: records with ";" inside, numbers whole, flags 1 or 0.
    EXPECT_EQ(list2String(Json::array({Json{{"gold", 100}, {"gems", 2}}, 3.5, false, "x,y"})),
              "gems=2;gold=100,3,0,x-y");
    EXPECT_EQ(list2String(Json::array({"a", "b"}), "|"), "a|b");
}

// Compares the entire record first, so a member that was never set, such as the level, must be
// left out and not written as empty.
TEST(SogamoRecords, PlayerActionsAndSuggestionResponses) {
    PlayerAction a;
    a.type = "close";
    a.description = "settings, top";
    a.success = false;
    a.attributes = {{"permadeath", 0}, {"monsters_possessed", 0}};
    // The attributes come out in name order, not in the order they were given, because a Json
    // object sorts its members. The description is a field of its own and keeps its comma, and the
    // currencies appear as an empty text even when there are none.
    EXPECT_EQ(playerActionRecord(a), (Json{{"type", "close"},
                                           {"successful", "0"},
                                           {"attributes", "monsters_possessed=0,permadeath=0"},
                                           {"virtualCurrency", ""},
                                           {"description", "settings, top"}}));
    // Setting the optional members makes them appear, as text: 3.7 is cut to "3", and the rewards
    // are joined like any other list. The requirements stay unset and so stay out.
    a.level = 3.7;
    a.experience = 120;
    a.rewards = Json::array({"gold", 5});
    const Json full = playerActionRecord(a);
    EXPECT_EQ(full["level"], "3");
    EXPECT_EQ(full["experience"], "120");
    EXPECT_EQ(full["rewards"], "gold,5");
    EXPECT_FALSE(full.contains("requirements"));

    // The id is written under two spellings, and both have to carry the same value.
    EXPECT_EQ(suggestionResponseRecord("s9", true),
              (Json{{"suggestionId", "s9"}, {"suggestion_id", "s9"}, {"response", "1"}}));
    EXPECT_EQ(suggestionResponseRecord("s9", false)["response"], "0");
}

TEST(SogamoRecords, ItemChangesCarryTheBoughtListsAndTheLogActionOfFourActions) {
    // The three bought lists run in parallel: entry i of the quantities and of the prices belongs
    // to entry i of the bought items.
    ItemsChange c;
    c.action = "buy";
    c.bought = std::vector<std::string>{"Weapon:common/sword"};
    c.boughtQuantities = std::vector<double>{5};
    c.boughtPrices = std::vector<Json>{Json{{"gold", 100}}};
    c.itemsInUse = {"Weapon:common/sword", "Armor:common/helmet"};
    c.itemsInInventory = {"Weapon:common/sword"};
    c.currencies = {{"gold", 20}};
    // The builder may return no record, so it is dereferenced here only because the action is set.
    // The last check of this test shows the empty case.
    const Json r = *itemsChangeRecord(c);
    EXPECT_EQ(r["log_action"], "1");
    EXPECT_EQ(r["items_bought"], "Weapon:common/sword");
    EXPECT_EQ(r["items_bought_quantity"], "5");
    // A price is itself a record inside a list, so the one price {"gold": 100} becomes "gold=100".
    EXPECT_EQ(r["items_bought_price"], "gold=100");
    EXPECT_EQ(r["items_in_use"], "Weapon:common/sword,Armor:common/helmet");
    EXPECT_EQ(r["items_in_inventory"], "Weapon:common/sword");
    EXPECT_EQ(r["virtualCurrency"], "gold=20");

    // Quantities and prices only as long as the bought list.
    c.boughtQuantities = std::vector<double>{5, 6};
    // Two quantities for one bought item cannot be matched up, so the whole member is dropped
    // rather than cut to length. The rest of the record is still built.
    EXPECT_FALSE(itemsChangeRecord(c)->contains("items_bought_quantity"));

    for (const auto& [action, code] : std::vector<std::pair<std::string, std::string>>{
             {"sell", "2"}, {"drop", "3"}, {"repair", "4"}}) {
        // Only the action changes from round to round. The mismatched quantities are still in
        // place and do not affect the code.
        c.action = action;
        EXPECT_EQ((*itemsChangeRecord(c))["log_action"], code);
    }
    // An action outside the four still gives a record, just without a code, and unset bought lists
    // leave no members behind.
    ItemsChange use;
    use.action = "use";
    const Json used = *itemsChangeRecord(use);
    EXPECT_FALSE(used.contains("log_action"));
    EXPECT_FALSE(used.contains("items_bought"));
    // Without an action there is nothing to report, so no record comes back at all.
    use.action = "";
    EXPECT_FALSE(itemsChangeRecord(use));
}

TEST(SogamoRecords, GameOutcomes) {
    // The outcome reads as game type, dot, result, then kind and id after colons: "fight" and
    // "monster.dead" against the Monster "common/goblin" give
    // "fight.monster.dead:Monster:common/goblin".
    GameOutcome fight;
    fight.gameType = "fight";
    fight.result = "monster.dead";
    fight.opponentKind = "Monster";
    fight.opponentId = "common/goblin";
    EXPECT_EQ(*gameOutcomeRecord(fight),
              (Json{{"outcome", "fight.monster.dead:Monster:common/goblin"}}));
    GameOutcome dungeon;
    dungeon.gameType = "dungeon";
    dungeon.result = "dungeon.completed";
    dungeon.opponentId = "common/crypt";
    // The result already starts with "dungeon." and is not shortened, so the word appears twice.
    // With no opponent kind its colon goes too, leaving a single one before the id.
    EXPECT_EQ((*gameOutcomeRecord(dungeon))["outcome"], "dungeon.dungeon.completed:common/crypt");
    dungeon.itemsUsed = Json::array({"Potion:common/heal"});
    EXPECT_EQ((*gameOutcomeRecord(dungeon))["cards_used"], "Potion:common/heal");
    // The result is required: with it empty there is no record, even though items were used.
    dungeon.result = "";
    EXPECT_FALSE(gameOutcomeRecord(dungeon));
}

TEST(SogamoRecords, TheLoginRecordGivesTrueUtcSecondsAndAnEnglishDate) {
    // 1767225600 is exactly 20454 days after the epoch, so the time of day must be midnight; a
    // local time zone slipping in would shift it.
    EXPECT_EQ(getUTCDateTime(1767225600), "Thu, 01 Jan 2026 00:00:00 GMT");
    // Covers the leap day of a century year: 951782400 is midnight of 29 February 2000, and the
    // added 47109 seconds make 13:05:09, with minutes and seconds padded to two digits.
    EXPECT_EQ(getUTCDateTime(951782400 + 13 * 3600 + 5 * 60 + 9), "Tue, 29 Feb 2000 13:05:09 GMT");

    // The braces hold the game, session and player ids in that order. The game id stays a number
    // in the record but is turned into text at the front of the action.
    const Json login = loginRecord({77, "sess-1", "player-9"}, 1767225600, "3");
    EXPECT_EQ(login["action"], "77.session.login_datetime");
    EXPECT_EQ(login["game_id"], 77);
    EXPECT_EQ(login["gameId"], 77);
    EXPECT_EQ(login["player_id"], "player-9");
    EXPECT_EQ(login["session_id"], "sess-1");
    EXPECT_FALSE(login.contains("sessionId"));
    // The same instant appears in two forms: as seconds in a text for the login and last activity,
    // and as a written date for the signup.
    EXPECT_EQ(login["login_datetime"], "1767225600");
    EXPECT_EQ(login["last_active_datetime"], "1767225600");
    EXPECT_EQ(login["signupDatetime"], "Thu, 01 Jan 2026 00:00:00 GMT");
    EXPECT_EQ(login["number_of_friends"], 0);
    EXPECT_EQ(login["platform"], "3");
    // These members must be present though empty, since reading a missing name from a const Json
    // is not allowed.
    for (const char* key : {"username", "firstname", "lastname", "dob", "email", "gender"})
        EXPECT_EQ(login[key], "") << key;
}

TEST(SogamoRecords, BaseUrlsGetASchemeAndATrailingSlash) {
    // Each case pairs a url and the https flag with the base expected from them.
    struct Case {
        const char* url;
        bool useHTTPs;
        const char* base;
    };
    // With the flag on, plain http is raised to https whatever the case of its letters. With it
    // off, a missing scheme becomes http, but a url that already says https keeps it. A slash is
    // added only where none closes the url.
    const Case cases[] = {
        {"lc.example/log", true, "https://lc.example/log/"},
        {"http://lc.example/", true, "https://lc.example/"},
        {"HTTP://lc.example/log", true, "https://lc.example/log/"},
        {"https://lc.example/log", true, "https://lc.example/log/"},
        {"httpbin.example/log", true, "https://httpbin.example/log/"},  // a host, not a scheme
        {"lc.example/log", false, "http://lc.example/log/"},
        {"https://lc.example/log", false, "https://lc.example/log/"},
        {"http://lc.example/", false, "http://lc.example/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normaliseBaseUrl(c.url, c.useHTTPs), c.base) << c.url << " " << c.useHTTPs;
}

TEST(SogamoRecords, SuggestionsOfAReply) {
    // Packs each suggestion into one text so that order and content are compared together: id
    // "s3", item "Armor:common/helmet" and quantity 1 give "s3=Armor:common/helmetx1". The number
    // 4 as an id is read as the text "4".
    auto ids = [](const Json& reply) {
        std::vector<std::string> out;
        for (const auto& s : readSuggestions(reply))
            out.push_back(s.id + "=" + s.item_id + "x" +
                          std::to_string(static_cast<int>(s.quantity)));
        return out;
    };
    // One object is a list of one; quantities below 1, or none, are 1.
    EXPECT_EQ(ids(Json::parse(R"({"suggestion": {"id": "s1", "item_id": "Weapon:common/sword",
                                                  "quantity": 0}})")),
              (std::vector<std::string>{"s1=Weapon:common/swordx1"}));
    // An empty `suggestion` gives way to `suggestions`; entries without an
    // item or an id are left out, the rest keep their order.
    EXPECT_EQ(ids(Json::parse(R"({"suggestion": [], "suggestions": [
                {"id": 4, "item_id": "Potion:common/heal", "quantity": 3},
                {"id": "s2", "item_id": ""}, {"item_id": "Armor:common/helmet"},
                "junk", {"id": "s3", "item_id": "Armor:common/helmet"}]})")),
              (std::vector<std::string>{"4=Potion:common/healx3", "s3=Armor:common/helmetx1"}));
    // A reply with neither member, or one that is not an object at all, gives an empty list and
    // does not throw.
    EXPECT_TRUE(ids(Json::parse(R"({"other": 1})")).empty());
    EXPECT_TRUE(ids(Json::array()).empty());
}

}  // namespace
}  // namespace cragholm
