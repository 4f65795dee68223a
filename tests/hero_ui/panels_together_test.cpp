// The three panels side by side on one screen, as the inventory screen
// embeds them: every report refreshes the other panels, the keys 1 to 5
// pick the tabs, and a scripted series of actions by mouse and keys leaves
// the hero exactly as the model's own operations do.
#include <gtest/gtest.h>

#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_info.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "support/hero_ui/hero_ui_fixture.hpp"
#include "world/magic/do_magic.hpp"

namespace cragholm {
namespace {

// A screen holding the status bar over the equipment and inventory panels,
// refreshing the others after each report, charging a spell's mana, and
// mapping the keys "1" to "5" to the tabs.
class PanelsScene : public Scene {
  public:
    explicit PanelsScene(std::string mode) : Scene(options()), mode_(std::move(mode)) {}
    std::shared_ptr<HeroInfoPanel> bar;
    std::shared_ptr<HeroEquipmentPanel> armors;
    std::shared_ptr<HeroInventoryPanel> inventory;
    std::vector<std::string> reports;

  protected:
    void build() override {
        const SceneParams scene = getSceneParams();
        HeroInventoryCallbacks cb;
        cb.onHeroInfoUpdated = [this](HeroPanel* caller) {
            reports.push_back("info");
            refreshAllBut(caller, false);
        };
        cb.onItemUsed = [this](const std::shared_ptr<Entity>& item, HeroPanel* caller) {
            reports.push_back("used " + item->ent.classId);
            if (item_facts::isSpell(*item)) {
                auto& hero = *session().hero;
                hero.mana = std::max(0, hero.mana - static_cast<int>(item_facts::mana(*item)));
                refreshAllBut(nullptr, false);
                return;
            }
            refreshAllBut(caller, false);
        };
        cb.onItemDropped = [this](const std::shared_ptr<Entity>& item, std::optional<double>,
                                  HeroPanel* caller) {
            reports.push_back("dropped " + item->ent.classId);
            refreshAllBut(caller, true);
        };
        bar = UIHeroInfo::create(-1, -1, scene, nullptr, layerId(), 20);
        const double panelsTop = UIHeroInfo::top + UIHeroInfo::height + 40;
        armors = UIHeroArmors::create(panelsTop, 220, scene, session().hero, nullptr, mode_,
                                      layerId(), 1, cb);
        inventory = UIHeroInventory::create(panelsTop, 960, scene, session().hero, nullptr, {},
                                            mode_, true, layerId(), 5, cb);
    }
    KeyAnswer onKey(int key) override {
        static const char* tabs[] = {"potions", "spells", "weapons", "articles", "armors"};
        if (key < '1' || key > '5') return KeyAnswer::nothing;
        inventory->setSelectedTab(tabs[key - '1']);
        inventory->setSelectedTabPage(1);
        inventory->setSelectedSlot(1, 1);
        return KeyAnswer::handled;
    }

  private:
    void refreshAllBut(HeroPanel* caller, bool reset) {
        if (caller != armors.get()) armors->updateSelectedWeapon(reset);
        if (caller != inventory.get()) inventory->updateSelectedTab(reset);
        bar->updateValues(true);
    }
    static Options options() {
        Options o;
        o.baseName = "Panels";
        o.exclusive = true;
        return o;
    }
    std::string mode_;
};

class PanelsTogetherTest : public ::testing::Test, public test::HeroUiFixture {
  protected:
    // The same hero twice: the one the panels play with, and its twin that
    // the model's own operations are applied to.
    std::shared_ptr<Hero> equip(const std::shared_ptr<Hero>& hero) {
        hero->mind = 5;
        hero->mana = 10;
        hero->mana_max = 10;
        hero->body = 12;
        give(*hero, "Weapon", "longsword");
        give(*hero, "Weapon", "dagger");
        give(*hero, "Armor", "wooden_shield");  // worn
        give(*hero, "Armor", "round_shield");   // carried
        give(*hero, "Armor", "iron_helm");      // worn
        give(*hero, "Potion", "healing_potion", 2);
        give(*hero, "Potion", "greater_healing_potion", 4);
        give(*hero, "Spell", "heal", 3);
        give(*hero, "Article", "torch", 1);
        return hero;
    }
    static Entity& owned(Hero& h, const std::string& cls, const std::string& id) {
        Entity* e = h.findItemByClass(
            cls, id, "common", cls == "Armor" ? std::optional<std::string>("head") : std::nullopt);
        EXPECT_TRUE(e) << id;
        return *e;
    }
    void useAndWait(PanelsScene& s) {
        tap(s.inventory->useButton());
        runSeconds(0.8);
    }
    void tapSlot(PanelsScene& s, int row, int col) { tap(s.inventory->slot(row, col).button); }
    static std::string selectedId(const HeroInventoryPanel& p) {
        const auto* e = p.selectedEntry();
        return e ? e->item->ent.classId : "";
    }
};

TEST_F(PanelsTogetherTest, AScriptedSeriesLeavesTheHeroAsTheModelDoes) {
    auto hero = equip(currentHero("warrior"));
    auto twin = equip(newHero("warrior", Json::object()));
    twin->inventory.clear();
    twin->armors.clear();
    twin->selectedWeapon.reset();
    equip(twin);
    ASSERT_EQ(hero->toSaveJSON(), twin->toSaveJSON());

    auto s = Scene::open<PanelsScene>("sell");
    // 1. Key 3: the weapons tab; the longsword is taken in hand.
    key(SDLK_3);
    ASSERT_EQ(s->inventory->selectedTabId, "weapons");
    tapSlot(*s, 1, 2);
    ASSERT_EQ(selectedId(*s->inventory), "longsword");
    useAndWait(*s);
    twin->selectedWeapon = owned(*twin, "Weapon", "longsword").shared_from_this();
    // The equipment panel and the bar followed.
    EXPECT_EQ(s->armors->itemIn("weapon")->ent.classId, "longsword");
    EXPECT_EQ(s->bar->backup.attack, 8);

    // 2. Key 5: the armors; the round shield is worn instead of the wooden one.
    key(SDLK_5);
    tapSlot(*s, 1, 3);  // after the worn helmet and shield
    ASSERT_EQ(selectedId(*s->inventory), "round_shield");
    useAndWait(*s);
    {
        auto shield = owned(*twin, "Armor", "round_shield").shared_from_this();
        auto old = twin->armors.at("shield");
        twin->dropItem(*shield);
        twin->armors["shield"] = shield;
        twin->inventory.push_back(old);
    }
    EXPECT_EQ(s->armors->itemIn("shield")->ent.classId, "round_shield");

    // 3. Key 1: the potions; one healing potion drunk.
    key(SDLK_1);
    ASSERT_EQ(selectedId(*s->inventory), "healing_potion");
    useAndWait(*s);
    {
        auto& potion = owned(*twin, "Potion", "healing_potion");
        twin->dropItem(potion);
        doMagic(potion, twin.get(), nullptr, nullptr, "Hero");
        twin->stats.totals().addQuantity(1, "Potion", "common", "healing_potion");
    }
    EXPECT_EQ(s->bar->backup.body, 20);

    // 4. The helmet sold from the equipment panel.
    tap(s->armors->slot("head").frame);
    tap(s->armors->actionButton());
    tapNamed("btn1");
    {
        auto& helm = *twin->armors.at("head");
        const double price = item_facts::sellPrice(helm);
        twin->dropItem(helm);
        twin->addToInventory(Hero::GoldEntityClass, static_cast<long long>(price));
    }
    EXPECT_EQ(s->bar->backup.gold, static_cast<double>(twin->gold));

    // 5. Two of four greater potions sold through the quantity popup.
    tapSlot(*s, 1, 2);
    ASSERT_EQ(selectedId(*s->inventory), "greater_healing_potion");
    tap(s->inventory->actionButton());
    tapNamed("btnCount");
    type("2");
    key(SDLK_RETURN);
    {
        auto& potion = owned(*twin, "Potion", "greater_healing_potion");
        const double price = item_facts::sellPrice(potion);
        twin->addToInventory(Hero::GoldEntityClass, static_cast<long long>(price * 2));
        twin->dropItem(potion, 2);
    }

    // 6. Key 2: the spells; a heal cast, its mana taken by the screen.
    key(SDLK_2);
    ASSERT_EQ(selectedId(*s->inventory), "heal");
    useAndWait(*s);
    {
        auto& spell = owned(*twin, "Spell", "heal");
        twin->dropItem(spell);
        doMagic(spell, twin.get(), nullptr, nullptr, "Hero");
        twin->mana -= 2;
        twin->stats.totals().addQuantity(1, "Spell", "common", "heal");
    }

    // 7. Key 3 again: the dagger sold after its confirmation.
    key(SDLK_3);
    tapSlot(*s, 1, 3);
    ASSERT_EQ(selectedId(*s->inventory), "dagger");
    tap(s->inventory->actionButton());
    tapNamed("btn1");
    {
        auto& dagger = owned(*twin, "Weapon", "dagger");
        twin->addToInventory(Hero::GoldEntityClass,
                             static_cast<long long>(item_facts::sellPrice(dagger)));
        twin->dropItem(dagger);
    }

    // 8. The torch: an article, which is never used; keeping it when asked
    // to sell changes nothing.
    key(SDLK_4);
    tap(s->inventory->actionButton());
    tapNamed("btn2");

    EXPECT_EQ(hero->toSaveJSON(), twin->toSaveJSON());
    EXPECT_EQ(hero->gold, twin->gold);
    EXPECT_EQ(hero->stats, twin->stats);
    // The bar shows the model's values.
    const AttackDefensePoints points =
        twin->getAttackDefensePoints(twin->selectedWeapon.get(), nullptr);
    EXPECT_EQ(
        s->bar->backup,
        (HeroInfoBackup{static_cast<double>(twin->gold), static_cast<double>(twin->body),
                        static_cast<double>(twin->body_max), static_cast<double>(twin->mana),
                        static_cast<double>(twin->mana_max), static_cast<double>(twin->stamina),
                        static_cast<double>(twin->stamina_max),
                        static_cast<double>(twin->get_mind()), static_cast<double>(points.attack),
                        static_cast<double>(points.defense), static_cast<double>(points.attack_min),
                        static_cast<double>(points.defense_min)}));
    EXPECT_EQ(s->reports, (std::vector<std::string>{
                              "used longsword", "used round_shield", "info", "used healing_potion",
                              "dropped iron_helm", "info", "dropped greater_healing_potion", "info",
                              "info", "used heal", "dropped dagger", "info"}));
    saveScreen();
}

}  // namespace
}  // namespace cragholm
