// The achievements scene over the village: its four tabs, the achievements
// listed, upgrades bought and refused, scrolling per tab, every language.
#include "village/achievements/hero_achievements_scene.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/ui/page_checks.hpp"
#include "support/village/village_fixture.hpp"
#include "world/hero/hero_upgrades.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm {
namespace {

// Each entry serves twice: "tab" plus the entry names a tab button, and the scene's id plus the
// entry names that tab's layer. The start names passed to open() are spelled differently, as in
// "hero_stats" for HeroStats.
const char* const kTabs[] = {"Achievements", "Upgrade", "PlayerStats", "HeroStats"};

// Tests open the scene through open(), act on it by object names and read the outcome from three
// places: the scene's objects, the hero's own fields, and results, which grows by one entry with
// each closing.
class HeroAchievementsSceneTest : public ::testing::Test, public test::VillageFixture {
  protected:
    void open(const std::optional<std::string>& tab) {
        loadHeroAchievementsScene(hero, tab, [this](bool updated) { results.push_back(updated); });
    }
    // The layers drawn, in their order, with the scene's id cut from the front of each name. The
    // layer named exactly like the scene becomes "". A layer name shorter than the id would make
    // substr throw.
    std::vector<std::string> renderTable() {
        const std::string id = topScene();
        std::vector<std::string> suffixes;
        for (const auto& layer : ScenesManager::registry().scenes.at(id).renderTable)
            suffixes.push_back(layer.substr(id.size()));
        return suffixes;
    }
    // The tab whose button is marked selected ("" for none; "many" if more).
    std::string selectedTab() {
        // The first selected button stores its tab; a second one overwrites it with "many", and a
        // third leaves it so. As "many" is no tab's name, two marked buttons fail the comparison
        // with the expected tab.
        std::string found;
        for (const char* tab : kTabs)
            if (named<TLButton>(std::string("tab") + tab)->selected)
                found = found.empty() ? tab : "many";
        return found;
    }
    // A layer without a camera gives -1, so it cannot pass for a layer resting at offset 0.
    double offset(const std::string& layer) {
        auto camera = ScenesManager::getLayerCamera(topScene(), topScene() + layer);
        return camera ? camera->getLoc().y : -1;
    }
    // A hidden badge is still an object of the scene: its visible flag is read, not its presence.
    bool badgeShown() { return named<TLObject>("tabBadge")->visible; }
    bool buyEnabled(const std::string& type) { return named<TLButton>("btnBuy_" + type)->enabled; }
    // The tuning values of the game with extra achievements.
    static void addAchievements(const Json& extra) {
        Json values = config().MiscValues->values;
        for (const auto& a : extra)
            values["achievements"].push_back(a);
        // The order matters: the reader is registered before the values are parsed, and an empty
        // one takes its place once they are.
        registerAchievementReader();
        config().MiscValues = MiscValues::fromJSON(values);
        MiscValues::setAchievementReader({});
    }

    // gtest builds a new fixture for each test, so points, wounds and achievements given to this
    // hero do not carry over into the next test.
    std::shared_ptr<Hero> hero = newHero("warrior");
    // What the scene passed on closing, oldest first: true when an upgrade was bought while it was
    // open, false otherwise.
    std::vector<bool> results;
};

TEST_F(HeroAchievementsSceneTest, TheStartTabIsShownAndMarkedAndTheTabsSwitch) {
    struct Case {
        std::optional<std::string> start;
        std::string tab;  // "" for none
    };
    // No start tab at all behaves like "achievements", while a name the scene does not know
    // selects nothing.
    for (const Case& c : std::vector<Case>{{std::nullopt, "Achievements"},
                                           {"achievements", "Achievements"},
                                           {"upgrade", "Upgrade"},
                                           {"hero_stats", "HeroStats"},
                                           {"player_stats", "PlayerStats"},
                                           {"statistics", ""}}) {
        SCOPED_TRACE(c.start.value_or("(none)"));
        open(c.start);
        EXPECT_EQ(topScene(), "Achievements");
        EXPECT_EQ(selectedTab(), c.tab);
        // The selected tab's layer lies between the scene's base layer and the HUD, and the layers
        // of the other three tabs are not drawn: "upgrade" gives "", "Upgrade", "HUD".
        const std::vector<std::string> drawn = c.tab.empty()
                                                   ? std::vector<std::string>{"", "HUD"}
                                                   : std::vector<std::string>{"", c.tab, "HUD"};
        EXPECT_EQ(renderTable(), drawn);
        if (c.tab.empty()) saveScreen("no-tab");
        key(SDLK_ESCAPE);
    }
    // One false for each of the six cases above, so a case added there changes this number too.
    EXPECT_EQ(results, std::vector<bool>(6, false));

    // Each tab button shows its tab, with its click.
    open("statistics");
    // Read after the scene has opened, so the clicks of the six closings above stay out of the
    // count; the four taps then add exactly four.
    const int clicks = click->plays;
    for (const char* tab : kTabs) {
        tapNamed(std::string("tab") + tab);
        EXPECT_EQ(selectedTab(), tab);
        EXPECT_EQ(renderTable(), (std::vector<std::string>{"", tab, "HUD"}));
    }
    EXPECT_EQ(click->plays, clicks + 4);
    tapNamed("btnClose");
    EXPECT_EQ(results.back(), false);
    EXPECT_EQ(topScene(), kVillage);
}

TEST_F(HeroAchievementsSceneTest, TheAchievementsTabListsWhatTheHeroCanEarn) {
    // Two entries that must not be listed: one is invisible, the other asks for a spell that does
    // not exist. They have to be in place before heroAchievements() is read and the scene opens.
    addAchievements(Json::parse(R"([
        {"action": "chatty", "quantity": 99, "invisible": 1, "upgrade_points": 50,
         "name": {"en": "Secret"}, "description": {"en": "Hidden"}},
        {"action": "spell_caster", "quantity": 1, "param": "common/no_such_spell",
         "upgrade_points": 50, "name": {"en": "Nope"}, "description": {"en": "Cannot"}}])"));
    const auto all = heroAchievements();
    // An ASSERT, because front() and all[1] below need the entries to be there.
    ASSERT_GE(all.size(), 3u);
    // The first one completed, and the invisible one too: it stays hidden.
    hero->achievements_completed.insert(all.front()->id);
    hero->achievements_completed.insert("chatty#99");
    open("achievements");
    int rows = 0;
    for (const auto& a : all) {
        const std::string n = "achievement_" + a->id + "_";
        // Checked in both directions: an achievement that is not listed must have no name object
        // either.
        const bool listed = !a->invisible && a->checkDoable(*hero);
        EXPECT_EQ(findNamed(n + "name") != nullptr, listed) << a->id;
        if (!listed) continue;
        ++rows;
        EXPECT_EQ(textOf(n + "name"), text(a->name, "en"));
        EXPECT_EQ(textOf(n + "description"), text(a->description, "en"));
        EXPECT_EQ(textOf(n + "points"), UIUtils::wholeNumberText(a->upgrade_points));
        EXPECT_EQ(findNamed(n + "completed") != nullptr, a == all.front()) << a->id;
    }
    // The two left out are those added above. Every other achievement of the game must therefore
    // be doable by a new warrior, or this count fails.
    EXPECT_EQ(rows, static_cast<int>(all.size()) - 2);
    // Looked up separately, since the loop skips unlisted achievements before it reaches their
    // completed mark.
    EXPECT_FALSE(findNamed("achievement_chatty#99_completed"));
    // Rows 80 apart, below the headings.
    const auto first = boxOf(findNamed("achievement_" + all[0]->id + "_name"));
    const auto second = boxOf(findNamed("achievement_" + all[1]->id + "_name"));
    EXPECT_EQ(second.top - first.top, 80);
    EXPECT_EQ(first.top, getSceneParams().top + 200 + 70);
    saveScreen();

    // The tab scrolls on its own layer; the others stay where they were.
    for (int i = 0; i < 3; ++i)
        drive.scroll(900, 600, -1);
    // Three notches of the wheel at 50 units each.
    EXPECT_EQ(offset("Achievements"), 150);
    EXPECT_EQ(offset("HeroStats"), 0);
    saveScreen("scrolled");
    // The upgrade tab does not scroll.
    tapNamed("tabUpgrade");
    drive.scroll(900, 600, -1);
    drive.drag(900, 700, 900, 500);
    // Neither the wheel nor a drag of 200 units moves it. The 0 also shows that the layer has a
    // camera, as offset() would give -1 without one.
    EXPECT_EQ(offset("Upgrade"), 0);
    tapNamed("tabAchievements");
    // Leaving the tab and coming back keeps its offset.
    EXPECT_EQ(offset("Achievements"), 150);
}

TEST_F(HeroAchievementsSceneTest, UpgradesAreBoughtWhileThePointsCoverTheirCost) {
    // No points: no badge on the tab, every buy button off.
    open("upgrade");
    EXPECT_FALSE(badgeShown());
    for (const char* type : HeroUpgrades::kTypes)
        EXPECT_FALSE(buyEnabled(type)) << type;
    tapNamed("btnBuy_body");  // a disabled button does nothing
    key(SDLK_ESCAPE);
    EXPECT_EQ(results, std::vector<bool>{false});

    // Points equal to the body's cost: that row (and any as cheap) on.
    const auto body = *HeroUpgrades::rule(*hero, "body");
    // Exactly the cost, with nothing to spare, which tests the boundary: equal points are enough
    // to buy.
    hero->upgrade_points = body.cost;
    // Wounded on purpose, so that the healing that comes with the purchase can be seen.
    hero->body = 1;
    // Kept from before the purchase, which raises the hero's own value.
    const int bodyMax = hero->body_max;
    open("upgrade");
    EXPECT_TRUE(badgeShown());
    EXPECT_EQ(textOf("tabBadgePoints"), std::to_string(body.cost));
    EXPECT_EQ(textOf("points"), std::to_string(body.cost));
    for (const char* type : HeroUpgrades::kTypes) {
        const auto r = HeroUpgrades::rule(*hero, type);
        ASSERT_TRUE(r) << type;
        // body.cost is also the number of points held. If it were 3, an upgrade costing 3 would be
        // on and one costing 4 off.
        EXPECT_EQ(buyEnabled(type), r->cost <= body.cost) << type;
        EXPECT_EQ(textOf(std::string("cost_") + type), std::to_string(r->cost));
        EXPECT_EQ(textOf(std::string("add_") + type), "+" + std::to_string(r->add));
        EXPECT_EQ(textOf(std::string("value_") + type),
                  std::to_string(HeroUpgrades::shownValue(*hero, type)));
    }
    // The row shows the maximum, not the current body, which is 1 here.
    EXPECT_EQ(textOf("value_body"), std::to_string(bodyMax));
    const SceneParams scene = getSceneParams();
    EXPECT_TRUE(matchesGolden({scene.top + 230, scene.left + (scene.width - 768) / 2, 768, 400},
                              "village/upgrades.png"));
    saveScreen("before");
    const int clicks = click->plays;
    tapNamed("btnBuy_body");
    EXPECT_EQ(click->plays, clicks + 1);
    EXPECT_EQ(hero->body_max, bodyMax + body.add);
    EXPECT_EQ(hero->body, hero->body_max);  // the wounded hero is healed
    EXPECT_EQ(hero->upgrade_points, 0);
    EXPECT_EQ(textOf("value_body"), std::to_string(bodyMax + body.add));
    EXPECT_EQ(textOf("points"), "0");
    EXPECT_FALSE(badgeShown());
    // With 0 points left each button goes off in the open scene, without reopening it.
    for (const char* type : HeroUpgrades::kTypes)
        EXPECT_FALSE(buyEnabled(type)) << type;
    saveScreen("after");
    tapNamed("btnClose");
    // The false comes from the first closing, where nothing could be bought.
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(HeroAchievementsSceneTest, BuyingMindRefillsTheManaFromTheNewMaximum) {
    const auto mind = *HeroUpgrades::rule(*hero, "mind");
    hero->upgrade_points = mind.cost;
    // Emptied, so that full mana afterwards can only come from the purchase.
    hero->mana = 0;
    const int mindMax = hero->mind_max;
    open("upgrade");
    tapNamed("btnBuy_mind");
    const double perMind = number(config().MiscValues->get("mana_per_mind_point"));
    EXPECT_EQ(hero->mind_max, mindMax + mind.add);
    EXPECT_EQ(hero->mind, hero->mind_max);
    // The maximum follows from the raised mind and the cast drops the fraction: 1.5 per point and
    // a mind of 5 would give 7.
    EXPECT_EQ(hero->mana_max, static_cast<int>(perMind * hero->mind_max));
    EXPECT_EQ(hero->mana, hero->mana_max);
    key(SDLK_ESCAPE);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(HeroAchievementsSceneTest, TheStatisticsTabsShowTheHerosAndThePlayersCounters) {
    EntitiesStats run;
    run.addGold(42);
    run.addQuantity(2, "Monster", "common", "goblin");
    hero->stats.absorbDungeonStats("barrowmoor", "cellar", run);
    session().playerStats->absorb(run);
    // Given to the player alone, so the two tabs differ: the trap must be missing from the hero's
    // and show 5 in the player's.
    session().playerStats->addQuantity(5, "Trap", "common", "pit_trap");
    open("hero_stats");
    EXPECT_EQ(textOf("HeroStats_gold"), "42");
    // Each number says what it counts: the gold has its label on its row,
    // right of the amount, and each section's heading names what was done.
    EXPECT_EQ(textOf("HeroStats_goldLabel"), Lang::text("HeroStats", "gold_collected"));
    const SceneParams amount = inkOf(*named<TLText>("HeroStats_gold"));
    const SceneParams label = inkOf(*named<TLText>("HeroStats_goldLabel"));
    EXPECT_FALSE(overlap(amount, label));
    EXPECT_GT(label.left, amount.left + amount.width);
    EXPECT_LT(label.left, amount.left + amount.width + 40) << "the label strays from its amount";
    // Compares the vertical centres: an amount centred at 315 allows a label centred between 303
    // and 327.
    EXPECT_LT(std::abs((label.top + label.height / 2) - (amount.top + amount.height / 2)), 12);
    EXPECT_EQ(textOf("HeroStats_heading_Monster"), "Monsters slain");
    EXPECT_EQ(textOf("HeroStats_count_Monster_common_goblin"), "2");
    EXPECT_FALSE(findNamed("HeroStats_count_Trap_common_pit_trap"));
    // Read while the hero's tab is showing: the objects of a tab can be found by name even when
    // its layer is not drawn.
    EXPECT_EQ(textOf("PlayerStats_count_Trap_common_pit_trap"), "5");
    EXPECT_GE(boxOf(findNamed("HeroStats_gold")).top, getSceneParams().top + 180);
    saveScreen();
    tapNamed("HeroStats_cell_Monster_common_goblin");
    EXPECT_TRUE(log.contains("Show Toast\tGoblin"));
}

TEST_F(HeroAchievementsSceneTest, TheBarAndTheUpgradeRowsDoNotOverlap) {
    hero->upgrade_points = 10;
    open("upgrade");
    const std::string id = topScene();
    std::vector<std::pair<std::string, SceneParams>> hud, rows;
    for (const auto& node : sceneObjects(id)) {
        const std::string& n = node->name;
        // The badge's names begin with "tab" as well, so they are filtered out, leaving the tab
        // buttons.
        if (n.rfind("tab", 0) == 0 && n.rfind("tabBadge", 0) != 0) hud.emplace_back(n, boxOf(node));
        if (n == "btnClose" || n == "medallion") hud.emplace_back(n, boxOf(node));
        for (const char* prefix : {"icon_", "value_", "add_", "btnBuy_", "desc_", "costBadge_"})
            if (n.rfind(prefix, 0) == 0) rows.emplace_back(n, boxOf(node));
        if (n == "heroPicture" || n == "pointsTitle" || n == "pointsBadge")
            rows.emplace_back(n, boxOf(node));
    }
    // Four tab buttons, the close button and the medallion.
    EXPECT_EQ(hud.size(), 6u);

    // 35 boxes. The exact number keeps the overlap check from passing on an empty or partial list,
    // and it changes when an object with one of these prefixes is added.
    EXPECT_EQ(rows.size(), 6u * 5 + 2 + 3);
    // Each list is checked within itself, every pair once: 6 boxes of the bar make 15 pairs. Boxes
    // of the bar are not compared with those of the rows.
    for (const auto* list : {&hud, &rows})
        for (std::size_t i = 0; i < list->size(); ++i)
            for (std::size_t j = i + 1; j < list->size(); ++j)
                EXPECT_FALSE(overlap((*list)[i].second, (*list)[j].second))
                    << (*list)[i].first << " and " << (*list)[j].first;
    // Everything of the rows lies in the content column, above the bottom.
    const SceneParams scene = getSceneParams();
    // The column is centred: in a scene 1920 wide, a width of 768 runs from 576 to 1344 right of
    // the scene's left edge.
    const double column = config().sceneSize.content_width.value_or(768);
    for (const auto& [name, box] : rows) {
        EXPECT_GE(box.left, scene.left + (scene.width - column) / 2) << name;
        EXPECT_LE(box.left + box.width, scene.left + (scene.width + column) / 2) << name;
        EXPECT_LE(box.top + box.height, scene.top + scene.height) << name;
    }
}

TEST_F(HeroAchievementsSceneTest, TheGroundIsTheDarkLeatherOfThePanelsNotTheDefaultGrey) {
    open("achievements");
    const Color ground = ScenesManager::registry().scenes.at(topScene()).clearColor;
    const Color grey = config().defaultClearColor;
    // A difference in one channel is enough.
    EXPECT_FALSE(ground.r == grey.r && ground.g == grey.g && ground.b == grey.b);
    EXPECT_GT(ground.r, ground.g);  // warm
    EXPECT_GT(ground.g, ground.b);
    // With green below red and blue below green, this limit holds for all three channels.
    EXPECT_LT(ground.r, 0.25);  // dark, under white and yellow texts
}

TEST_F(HeroAchievementsSceneTest, EveryLanguageFitsItsBoxes) {
    hero->upgrade_points = 12;
    // Puts the completed mark on a row, so it is part of the page being checked.
    hero->achievements_completed.insert(heroAchievements().front()->id);
    session().playerStats->addQuantity(3, "Monster", "common", "troll");
    // A section of every kind, with the longest headings.
    EntitiesStats run;
    run.addGold(123456);
    for (const auto& [entityClass, id] :
         std::vector<std::pair<std::string, std::string>>{{"Monster", "goblin"},
                                                          {"Weapon", "dagger"},
                                                          {"Armor", "leather_armor"},
                                                          {"Potion", "elixir_of_life"},
                                                          {"Spell", "heal"},
                                                          {"Article", "ruby"},
                                                          {"Furniture", "barrel"},
                                                          {"Trap", "pit_trap"}})
        run.addQuantity(1, entityClass, "common", id);
    hero->stats.absorbDungeonStats("barrowmoor", "cellar", run);
    for (const auto code : Lang::kCodes) {
        SCOPED_TRACE(code);
        // Set before the scene opens, so that its texts are made in this language.
        useLanguage(code);
        open("achievements");
        EXPECT_EQ(textsOutOfTheirBoxes(topScene()), std::vector<std::string>{});
        EXPECT_EQ(test::labelsOnTheRivets(topScene()), std::vector<std::string>{});
        // The points badge leaves the upgrades label readable.
        EXPECT_FALSE(overlap(boxOf(findNamed("tabBadge")),
                             inkOf(*named<TLButton>("tabUpgrade")->getLabel())));
        // The fit is checked once per language, above; this loop only switches the tabs to save a
        // picture of each, such as "en-Upgrade".
        for (const char* tab : kTabs) {
            tapNamed(std::string("tab") + tab);
            saveScreen(std::string(code) + "-" + tab);
        }
        key(SDLK_ESCAPE);
    }
}

}  // namespace
}  // namespace cragholm
