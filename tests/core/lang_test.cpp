#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// "a.{x,y}.b" -> "a.x.b", "a.y.b" (braces may repeat, not nest).
std::vector<std::string> expand(const std::string& pattern) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const auto close = pattern.find('}', open);
    std::vector<std::string> out;
    std::string choices = pattern.substr(open + 1, close - open - 1) + ",";
    for (std::size_t start = 0, comma; (comma = choices.find(',', start)) != std::string::npos;
         start = comma + 1) {
        const std::string choice = choices.substr(start, comma - start);
        for (auto& rest : expand(pattern.substr(0, open) + choice + pattern.substr(close + 1)))
            out.push_back(rest);
    }
    return out;
}

// Every text of a table by dotted path, with its conversions ("s", "d", ...).
// The release-notes lists are left out: their lines are free per language.
void collectTexts(const LangNode& node, const std::string& path,
                  std::map<std::string, std::string>& out, std::vector<std::string>& errors) {
    if (node.isText()) {
        std::string conversions;
        if (!formatConversions(node.text(), &conversions))
            errors.push_back(path + ": a '%' that is not %s, %d or %%");
        out[path] = conversions;
        return;
    }
    if (node.isList()) {
        if (path.rfind("LastUpdates.", 0) != 0) errors.push_back(path + ": an unexpected list");
        return;
    }
    for (const auto& [key, child] : node.members())
        collectTexts(child, path.empty() ? key : path + "." + key, out, errors);
}

std::map<std::string, std::string> textsOf(const LangTable& table,
                                           std::vector<std::string>* errors = nullptr) {
    std::map<std::string, std::string> out;
    std::vector<std::string> ignored;
    collectTexts(table.groups(), "", out, errors ? *errors : ignored);
    return out;
}

// The keys every table holds, and the arguments of the format texts.
const std::vector<std::string> kKeyPatterns = {
    "Achievements.{popup_title,btn_achievements,btn_upgrades,btn_hero_stats,btn_player_stats,"
    "btn_upgrade_buy,achievement_achievements_title,achievement_upgrade_title,"
    "upgrade_points_available,desc_body,desc_attack,desc_defense,desc_mind,desc_attack_speed,"
    "desc_stamina}",
    "Armor.Kinds.{body,arms,legs,head,shield,pet}",
    "Blacksmith.{title,message,btn_repair,need_gold,message_used}",
    "BuyItem.{title,title_Q,message,btn_buy1,btn_buy10,btn_buyQ}",
    "CheatCodes.{title,invalid,already_used,hero_invalid}",
    "CheatCodes.codes.{god_on,god_off,dalbry,qej,vorx,kwobzine,unlock_hero,unlock_gold,"
    "unlock_upgrade_points,hero_renamed}",
    "ConfirmExit.{title,message,lbl_OK,lbl_CANCEL}",
    "ConfirmExitDungeon.{title,message_save,message_nosave,lbl_OK,lbl_CANCEL}",
    "Credits.{title,special_code,pledgewick_title,pledgewick_names_0,pledgewick_names_1,"
    "pledgewick_names_2,pledgewick_names_3,vondrel,kestrune,publisher_marrowfen,"
    "publisher_marrowfen_link,publisher_moregames}",
    "Credits.{design,programming,gameboards,quests,monster_names,sounds,testing,translations,"
    "special}",
    "Credits.{design,programming,gameboards,quests,monster_names,sounds,testing,translations,"
    "special}_title",
    "DropItem.{title,title_Q,message,btn_drop,btn_dropAll,btn_dropQ}.{drop,sell,chest_in,"
    "chest_out}",
    "Dungeon.{btn_menu,door_too_far,monster_too_far,furniture_too_far,npc_too_far,trap_too_far,"
    "tile_blocked}",
    "Dungeon.trap.{btn_jump,btn_disarm}",
    "Dungeon.trap.result.{disarm_success,disarm_fail,jump_success,jump_fail,setoff}",
    "Dungeon.loot_popup.{btn_ok,btn_keep,btn_discard,btn_inventory,title_gold}",
    "Dungeon.door_blocked.{title,message}",
    "DungeonCompleted.{title,message,btn_stay,btn_leave}",
    "DungeonMenu.{objectives,btn_ok,btn_village,btn_exit}",
    "DungeonMission.{killall,kill,open_door,inspect_object,talk_npc,find_key,find_article,"
    "find_entity}",
    "DungeonMission.popup_completed.{title,message}",
    "EquipmentUpgrade.{title,message,btn_upgrade}",
    "Fight.{hero_hit,hero_miss,monster_hit,monster_miss,hitzone_body,weapon_destroyed,"
    "monsters_gang_bonus}",
    "Fight.armor_destroyed.{body,arms,legs,head,shield,pet}",
    "Game.{paused,saving,restoring,loading,btn_OK,hero_not_saved}",
    "Game.HeroName.title",
    "Game.MonsterName.possessed",
    "GameStyle.{title,btn_on,btn_off,btn_done}",
    "GameStyle.{original,nightmare,almighty,weakling,turnbased_fight,lightning,"
    "monsters_possessed,permadeath}{,_desc}",
    "HeroDead.{title,btn_dungeon,btn_village,btn_resurrect}",
    "HeroDead.message.{dungeon,village,permadeath}",
    "HeroKey.{title,message}",
    "HeroStats.{dungeon_stats_title,dungeonpackage_stats_title,dungeon_completed,doors_opened,"
    "secretdoors_opened,gold_collected}",
    "HeroStats.entities.{Monster,Weapon,Armor,Potion,Spell,Article,Furniture,Trap}",
    "HeroVictoriousFight.{title,message,btn_village}",
    "Inventory.{tab_inventory,tab_repair,tab_shop,btn_use,btn_equip,btn_drop,btn_keep,btn_sell,"
    "btn_repair,btn_upgrade,btn_upgrade_hero,btn_buy,btn_buy_more,btn_chest_in,btn_chest_out,"
    "pagination,select_gold_amound}",
    "Inventory.confirm_drop.{drop,sell,chest_in,chest_out}",
    "Inventory.noweapon.{name,description}",
    "Inventory.cannot_buy_reasons.{already_own,hero_class_restriction,need_gold}",
    "Inventory.cannot_use_reasons.{already_equipped,already_has_pet,already_own_kind,"
    "full_health,hero_class_restriction,monster_immunity_magic,need_dungeon,need_hero_class,"
    "need_mana,"
    "need_mind,need_monster,need_monster_class,need_stamina,pets_transfer_chest,quantity_empty,"
    "wait_for_turn,weapon_restriction}",
    "ItemDropped.{item_already_exists,armor_already_exists}",
    "ItemDropped.{dropped,found,give}.{nothing,gold,key,weapon,armor,potion,spell,article}",
    "KeyboardControls.{btn_title,title,general_title,general_windows,general_mac,dungeon_title,"
    "dungeon_windows,dungeon_mac,inventory_title,inventory,shop_title,shop,village_title,village}",
    "KeyboardInput.{lbl_back,lbl_space,lbl_done}",
    "Keys.names.{dragon,diamond,skeleton,gold,silver,bronze,magic}",
    "LastUpdates.{title,version_header,new_version_header}",
    "NPCTalk.{btn_talk,btn_shop}",
    "ObjectInspect.{btn_inspect,btn_teleport}",
    "RequiredKey.{title,message}",
    "SelectDungeon.{btn_select,btn_stats,cannot_load}",
    "SelectDungeonsPackage.{title,num_quests,btn_stats}",
    "SelectDungeonsPackage.training_arena.{title,description}",
    "SelectDungeonsPackage.updates.{web,btn_web}",
    "SelectHero.{title,btn_select,btn_new,btn_delete,gameStyle,title_delete,message_delete,"
    "btn_delete_ok,btn_delete_cancel}",
    "SelectMonster.{title,title_difficulty,btn_select}",
    "Settings.{title,music,sound,btn_on,btn_off,change_hero,hero_achievements,tutorial,credits,"
    "versions,lang_title,lang_toast,windowed_title,windowed_toast}",
    "Settings.lang.{de,en,es,fr,hu,it,pl,ru}",
    "Settings.{turnbased_fight,low_memory,dungeon_bg,store_filter_canuse,zoomscreen_hud,"
    "bloodsplat,fight_show_stats,fight_no_monstergang,monsters_name,disable_hit_flash,"
    "inverted_scroll,no_combine_fights}{,_desc}",
    "Tavern.{title,message,btn_buy,btn_no,need_gold}",
    "Village.{quests,shop,inventory,tavern,settings,btn_exit,heroChestUnlockRequirements_title,"
    "heroChestUnlockRequirements,not_built,hero_unreadable_title,hero_unreadable}",
};

// The format texts and their arguments; every other text takes none.
const std::map<std::string, std::string> kArguments = [] {
    std::map<std::string, std::string> args;
    const std::vector<std::pair<std::string, std::string>> patterns = {
        {"Blacksmith.message", "s"},
        {"Blacksmith.message_used", "sd"},
        {"BuyItem.message", "s"},
        {"CheatCodes.codes.qej", "s"},
        {"CheatCodes.codes.vorx", "ss"},
        {"CheatCodes.codes.unlock_hero", "s"},
        {"CheatCodes.codes.unlock_gold", "d"},
        {"CheatCodes.codes.unlock_upgrade_points", "d"},
        {"DropItem.message.{drop,sell,chest_in,chest_out}", "s"},
        {"DropItem.title_Q.{drop,sell,chest_in,chest_out}", "d"},
        {"DungeonMission.{kill,open_door,inspect_object,talk_npc,find_key,find_article,"
         "find_entity}",
         "s"},
        {"DungeonMission.popup_completed.message", "s"},
        {"EquipmentUpgrade.message", "s"},
        {"Fight.monsters_gang_bonus", "d"},
        {"Fight.armor_destroyed.{body,arms,legs,head,shield,pet}", "s"},
        {"Game.MonsterName.possessed", "s"},
        {"HeroKey.message", "s"},
        {"HeroStats.{dungeon_completed,doors_opened,secretdoors_opened}", "d"},
        {"HeroVictoriousFight.message", "s"},
        {"Inventory.pagination", "dd"},
        {"Inventory.select_gold_amound", "d"},
        {"Inventory.cannot_use_reasons.weapon_restriction", "s"},
        {"ItemDropped.armor_already_exists", "ss"},
        {"ItemDropped.{dropped,found,give}.nothing", "s"},
        {"ItemDropped.{dropped,found,give}.gold", "sd"},
        {"ItemDropped.{dropped,found,give}.{key,weapon,armor,potion,spell,article}", "ss"},
        {"LastUpdates.{version_header,new_version_header}", "s"},
        {"RequiredKey.message", "s"},
        {"SelectDungeonsPackage.num_quests", "d"},
        {"SelectHero.{gameStyle,title_delete,message_delete}", "s"},
        {"Settings.lang_toast", "s"},
        {"Village.heroChestUnlockRequirements", "d"},
    };
    for (const auto& [pattern, conversions] : patterns)
        for (const auto& path : expand(pattern))
            args[path] = conversions;
    return args;
}();

// The texts of the English table that are fixed word for word.
const std::map<std::string, std::string> kEnglishTexts = {
    {"Game.paused", "Game Paused"},
    {"Game.saving", "Saving"},
    {"Game.restoring", "Restoring"},
    {"Game.loading", "Loading"},
    {"Game.HeroName.title", "Enter your Hero's Name"},
    {"Game.MonsterName.possessed", "Possessed %s"},
    {"Game.btn_OK", "OK"},
    {"GameStyle.title", "Select Gaming Style"},
    {"GameStyle.original", "Original"},
    {"GameStyle.original_desc", "The way the game was designed."},
    {"GameStyle.nightmare", "Nightmare"},
    {"GameStyle.nightmare_desc", "Your hero can die easily but is much stronger."},
    {"GameStyle.almighty", "Almighty"},
    {"GameStyle.almighty_desc", "Your hero is a semi-god, strong and powerful."},
    {"GameStyle.weakling", "Weakling"},
    {"GameStyle.weakling_desc", "Your hero's health is always very low."},
    {"GameStyle.turnbased_fight", "Turn-based Fights"},
    {"GameStyle.turnbased_fight_desc",
     "Fights are turn-based (action points) or timer based (5 seconds to act)"},
    {"GameStyle.lightning", "Lightning Speed"},
    {"GameStyle.lightning_desc", "Your hero is as fast as lightning, he can attack 5x faster."},
    {"GameStyle.monsters_possessed", "Monsters Possessed"},
    {"GameStyle.monsters_possessed_desc",
     "All the monsters are possessed and have devillish strength."},
    {"GameStyle.permadeath", "Permanent death"},
    {"GameStyle.permadeath_desc", "Your hero will die permanently and be deleted if killed."},
    {"GameStyle.btn_on", "ON"},
    {"GameStyle.btn_off", "OFF"},
    {"GameStyle.btn_done", "OK"},
    {"CheatCodes.title", "Enter code"},
    {"CheatCodes.invalid", "Code Invalid"},
    {"CheatCodes.already_used", "Code Already Used"},
    {"CheatCodes.hero_invalid", "Please Select a Hero first"},
    {"CheatCodes.codes.god_on", "God Mode ON"},
    {"CheatCodes.codes.god_off", "God Mode OFF"},
    {"CheatCodes.codes.dalbry", "Your reward: 25 fireballs"},
    {"CheatCodes.codes.qej", "Dungeon completed: %s"},
    {"CheatCodes.codes.vorx", "Added %s %s"},
    {"CheatCodes.codes.kwobzine", "Reveal secret shop items, please restart"},
    {"CheatCodes.codes.unlock_hero", "You have unlocked the hero %s"},
    {"CheatCodes.codes.unlock_gold", "You found %d gold coins"},
    {"CheatCodes.codes.unlock_upgrade_points", "You gained %d upgrade points"},
    {"CheatCodes.codes.hero_renamed", "Name changed"},
    {"Dungeon.btn_menu", "Menu"},
    {"Dungeon.door_too_far", "Door too far!"},
    {"Dungeon.monster_too_far", "Too far!"},
    {"Dungeon.furniture_too_far", "Too far to inspect!"},
    {"Dungeon.npc_too_far", "Too far to talk to!"},
    {"Dungeon.trap_too_far", "Too far to inspect!"},
    {"Dungeon.tile_blocked", "Blocked"},
    {"Dungeon.trap.btn_jump", "Jump"},
    {"Dungeon.trap.btn_disarm", "Disarm"},
    {"Dungeon.trap.result.disarm_success", "Trap disarmed!"},
    {"Dungeon.trap.result.disarm_fail", "Failed to disarm!"},
    {"Dungeon.trap.result.jump_success", ""},
    {"Dungeon.trap.result.jump_fail", "Failed to jump!"},
    {"Dungeon.trap.result.setoff", "Trap Set Off!"},
    {"Dungeon.loot_popup.btn_ok", "OK"},
    {"Dungeon.loot_popup.btn_keep", "Keep"},
    {"Dungeon.loot_popup.btn_discard", "Discard"},
    {"Dungeon.loot_popup.btn_inventory", "Inventory"},
    {"Dungeon.door_blocked.title", "Door is blocked"},
    {"Dungeon.door_blocked.message",
     "This door is blocked and cannot be opened. Nothing you can do about it."},
};

// The text at a dotted path, or "<absent>".
std::string englishText(const LangTable& table, const std::string& path) {
    const LangNode* node = &table.groups();
    std::size_t start = 0;
    while (node) {
        const auto dot = path.find('.', start);
        node = node->member(path.substr(start, dot == std::string::npos ? dot : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node && node->isText() ? node->text() : "<absent>";
}

LangTable readShipped(std::string_view code) {
    auto table = Lang::readTable(code);
    EXPECT_TRUE(table.has_value()) << "lang/" << code << ".json does not load";
    return table ? *table : LangTable{};
}

TEST(LangTables, EnglishHoldsExactlyTheKeysAndArgumentsOfTheGame) {
    test::HostFixture host;
    const LangTable en = readShipped("en");
    EXPECT_EQ(en.code(), "en");
    std::vector<std::string> errors;
    const auto texts = textsOf(en, &errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    std::set<std::string> expected;
    for (const auto& pattern : kKeyPatterns)
        for (const auto& path : expand(pattern))
            expected.insert(path);
    std::set<std::string> actual;
    for (const auto& [path, conversions] : texts)
        actual.insert(path);
    std::vector<std::string> missing, extra;
    std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                        std::back_inserter(missing));
    std::set_difference(actual.begin(), actual.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "not a key of the game: " << ::testing::PrintToString(extra);

    for (const auto& [path, conversions] : texts) {
        auto it = kArguments.find(path);
        EXPECT_EQ(conversions, it == kArguments.end() ? "" : it->second) << path;
    }
    for (const auto& [path, text] : kEnglishTexts) {
        EXPECT_EQ(englishText(en, path), text) << path;
    }
}

TEST(LangTables, EveryTableHasTheEnglishKeysAndArguments) {
    test::HostFixture host;
    const auto english = textsOf(readShipped("en"));
    ASSERT_FALSE(english.empty());
    const LangTable enTable = readShipped("en");
    for (std::string_view code : Lang::kCodes) {
        SCOPED_TRACE(std::string(code));
        const LangTable table = readShipped(code);
        EXPECT_EQ(table.code(), code);
        std::vector<std::string> errors;
        const auto texts = textsOf(table, &errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        for (const auto& [path, conversions] : english) {
            auto it = texts.find(path);
            if (it == texts.end()) {
                ADD_FAILURE() << "missing " << path;
                continue;
            }
            EXPECT_EQ(it->second, conversions) << "arguments of " << path;
        }
        for (const auto& [path, conversions] : texts)
            EXPECT_TRUE(english.count(path)) << "not an English key: " << path;
        // The same release notes, version by version.
        for (std::string_view platform : {"android", "iphone", "desktop"}) {
            const auto notes = table.releaseNotes(platform);
            const auto englishNotes = enTable.releaseNotes(platform);
            ASSERT_EQ(notes.size(), englishNotes.size()) << platform;
            ASSERT_FALSE(notes.empty()) << platform;
            for (std::size_t i = 0; i < notes.size(); ++i) {
                EXPECT_EQ(notes[i].version, englishNotes[i].version) << platform;
                EXPECT_FALSE(notes[i].lines.empty()) << platform << " " << notes[i].version;
            }
        }
        // Every language is offered under its own name in every table.
        EXPECT_EQ(table.languageNames(), enTable.languageNames());
    }
    EXPECT_TRUE(host.log.lines.empty()) << ::testing::PrintToString(host.log.lines);
}

TEST(LangTables, EveryTextOtherThanTheJumpSuccessIsWritten) {
    test::HostFixture host;
    for (std::string_view code : Lang::kCodes) {
        const LangTable table = readShipped(code);
        std::vector<std::string> empty;
        std::function<void(const LangNode&, const std::string&)> walk =
            [&](const LangNode& node, const std::string& path) {
                if (node.isText() && node.text().empty() &&
                    path != "Dungeon.trap.result.jump_success")
                    empty.push_back(path);
                for (const auto& [key, child] : node.members())
                    walk(child, path.empty() ? key : path + "." + key);
                for (const auto& child : node.items())
                    walk(child, path + "[]");
            };
        walk(table.groups(), "");
        EXPECT_TRUE(empty.empty()) << code << ": " << ::testing::PrintToString(empty);
    }
}

// A small folder of tables for the loading rules.
class LangLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        dir.write("en.json", R"({"code": "en", "Game": {"paused": "Game Paused"},
                                 "Only": {"en": "here"}})");
        dir.write("fr.json", R"({"code": "fr", "Game": {"paused": "Jeu en pause"}})");
        folder = dir.path() + "/";
    }
    test::HostFixture host;
    test::TempDir dir;
    std::string folder;
};

TEST_F(LangLoading, LoadingATableReplacesTheWholeRecord) {
    EXPECT_EQ(Lang::load("en", folder), "en");
    EXPECT_EQ(Lang::text("Only", "en"), "here");
    EXPECT_EQ(Lang::load("fr", folder), "fr");
    EXPECT_EQ(Lang::code(), "fr");
    EXPECT_EQ(Lang::text("Game", "paused"), "Jeu en pause");
    EXPECT_EQ(Lang::current().find({"Only"}), nullptr);
    // A key the table lacks shows nothing and is logged.
    EXPECT_EQ(Lang::text("Only", "en"), "");
    EXPECT_TRUE(host.log.contains("Lang> Error, no text Only.en in the table 'fr'"));
}

TEST_F(LangLoading, AnUnknownMissingOrBrokenTableFallsBackToEnglish) {
    dir.write("de.json", R"({"code": "de", "Game": {"paused": )");       // truncated
    dir.write("it.json", R"({"code": "it", "Game": {"paused": 3}})");    // not a text
    dir.write("es.json", R"({"code": "fr", "Game": {"paused": "x"}})");  // another code
    dir.write("hu.json", R"({"Game": {"paused": "x"}})");                // no code
    dir.write("pl.json", R"({"code": "pl", "Game": "x"})");              // a group not a record
    dir.write("../evil.json", R"({"code": "../evil", "Game": {}})");
    for (const char* code : {"xx", "", "../evil", "EN", "de", "it", "es", "hu", "pl", "ru"}) {
        SCOPED_TRACE(code);
        Lang::set(LangTable{});
        host.log.lines.clear();
        EXPECT_EQ(Lang::load(code, folder), "en");
        EXPECT_EQ(Lang::code(), "en");
        EXPECT_EQ(Lang::text("Game", "paused"), "Game Paused");
        EXPECT_TRUE(host.log.contains("Lang> Using the language 'en' instead of"));
    }
}

TEST_F(LangLoading, WithoutAnyTableTheCurrentOneStays) {
    test::TempDir empty;
    ASSERT_EQ(Lang::load("fr", folder), "fr");
    EXPECT_EQ(Lang::load("de", empty.path() + "/"), "");
    EXPECT_EQ(Lang::code(), "fr");
    EXPECT_EQ(Lang::text("Game", "paused"), "Jeu en pause");
    EXPECT_TRUE(host.log.contains("Lang> Error, no language table could be loaded"));
}

TEST_F(LangLoading, FormatsAndReleaseNotesOfTheCurrentTable) {
    dir.write("ru.json", R"({"code": "ru",
        "Blacksmith": {"message": "Починить %s?"},
        "LastUpdates": {"desktop": [["1.1", ["a", "b"]], "broken", ["1.0", ["c"]]]},
        "Settings": {"lang": {"ru": "Русский", "de": "Deutsch"}}})");
    ASSERT_EQ(Lang::load("ru", folder), "ru");
    EXPECT_EQ(Lang::format({"Blacksmith", "message"}, {"меч"}), "Починить меч?");
    const auto notes = Lang::current().releaseNotes("desktop");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].version, "1.1");
    EXPECT_EQ(notes[0].lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(notes[1].version, "1.0");
    EXPECT_TRUE(host.log.contains("Lang> Error, a release note of desktop"));
    EXPECT_TRUE(Lang::current().releaseNotes("android").empty());
    using Names = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Lang::current().languageNames(), (Names{{"de", "Deutsch"}, {"ru", "Русский"}}));
}

TEST_F(LangLoading, TheSettingPicksTheTableAndItsFonts) {
    dir.write("ru.json", R"({"code": "ru", "Game": {"paused": "Пауза"}})");
    struct Case {
        Json setting;
        const char* table;
        const char* headingFont;
    };
    const std::vector<Case> cases = {
        {"ru", "ru", "ru/PTN77F.ttf"},
        {"fr", "fr", "LinLibertine_RB.otf"},
        {"de", "en", "LinLibertine_RB.otf"},  // no such table here: English
        {"../../etc/passwd", "en", "LinLibertine_RB.otf"},
        {"", "en", "LinLibertine_RB.otf"},
        {3, "en", "LinLibertine_RB.otf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.dump());
        UIUtils::overrideFontsWithLanguage("pl");
        settingsSET("lang", c.setting, /*noCommit=*/true);
        EXPECT_EQ(Lang::loadFromSettings(folder), c.table);
        EXPECT_EQ(Lang::code(), c.table);
        EXPECT_EQ(UIUtils::font("heading"), c.headingFont);
    }
}

// The setting as a path component: only the game's own codes pass.
TEST_F(LangLoading, TheSettingCodeIsAGameLanguageOrEnglish) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {"ru", "ru"},          {"hu", "hu"}, {"../../etc", "en"}, {"de/../..", "en"},
        {"/tmp", "en"},        {"xx", "en"}, {"DE", "en"},        {"", "en"},
        {Json::array(), "en"}, {3, "en"},    {nullptr, "en"},
    };
    for (const auto& [setting, code] : cases) {
        SCOPED_TRACE(setting.dump());
        settingsSET("lang", setting, /*noCommit=*/true);
        EXPECT_EQ(Lang::settingCode(), code);
    }
}

TEST(LangStartUp, TheDefaultSettingLoadsTheShippedEnglishTable) {
    test::HostFixture host;
    EXPECT_EQ(Lang::loadFromSettings(), "en");
    EXPECT_EQ(Lang::text("Game", "paused"), "Game Paused");
    EXPECT_EQ(Lang::format({"Inventory", "pagination"}, {1, 3}), "Page 1 of 3");
    EXPECT_EQ(UIUtils::fonts(), UIUtils::sourceFonts());
}

}  // namespace
}  // namespace cragholm
