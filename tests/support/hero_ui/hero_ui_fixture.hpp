#pragma once
// The fixture of the hero panel tests: the scene fixture over the game's
// own screen art (resources/common/Common/) and item definitions
// (resources/), a host scene whose layer the panels are drawn on, fake
// sounds for every sound a panel plays, and the panel services replaced by
// recording stand-ins (blacksmith, hero upgrades). Panels are
// driven through their display objects (tap(node)) and asserted on the
// hero.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "hero_ui/hero_panel.hpp"
#include "hero_ui/hero_panel_services.hpp"
#include "hero_ui/item_facts.hpp"
#include "support/game_data.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm::test {

inline const std::string kHeroUiFixtures = "tests/fixtures/hero_ui/";

// A full screen that embeds panels on its own layer.
class PanelHostScene : public Scene {
  public:
    PanelHostScene() : Scene(options()) {}
    std::function<KeyAnswer(int)> keys;

  protected:
    void build() override {}
    KeyAnswer onKey(int key) override { return keys ? keys(key) : KeyAnswer::nothing; }

  private:
    static Options options() {
        Options o;
        o.baseName = "PanelHost";
        o.exclusive = true;
        return o;
    }
};

class HeroUiFixture : public SceneFixture {
  public:
    HeroUiFixture() {
        useGameData();
        Config& c = config();
        for (const char* id :
             {"weapon_equip", "potion_drink", "spell_cast", "article_use", "damaged_monster",
              "points_updated_body_plus", "points_updated_body_minus", "points_updated_mind",
              "points_updated_attack", "points_updated_defense", "points_updated_gold", "human_hit",
              "goblin_hit"}) {
            auto s = std::make_shared<FakeSound>(std::string(id) + ".ogg");
            c.sounds[std::string("common/") + id] = s;
            sound[id] = s;
        }
        installServices();
        host = Scene::open<PanelHostScene>();
    }

    // --- The game's data ------------------------------------------------------
    std::shared_ptr<Hero> newHero(const std::string& classId, const Json& overrides = Json()) {
        auto hero = std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez("Hero", classId, "common", overrides));
        EXPECT_TRUE(hero) << classId;
        return hero;
    }
    // A hero of that class made the current one, with nothing carried.
    std::shared_ptr<Hero> currentHero(const std::string& classId = "warrior") {
        auto hero = newHero(classId);
        hero->inventory.clear();
        hero->armors.clear();
        hero->selectedWeapon.reset();
        session().hero = hero;
        return hero;
    }
    static std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                        const Json& overrides = Json()) {
        auto made = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(made) << cls << "/" << classId;
        return made;
    }
    // Gives the hero an item by the hero's own rule; the item it now owns.
    static std::shared_ptr<Entity> give(Hero& hero, const std::string& cls,
                                        const std::string& classId, long quantity = 1,
                                        const Json& overrides = Json()) {
        Json o = overrides.is_object() ? overrides : Json::object();
        if (cls == "Potion" || cls == "Spell" || cls == "Article") o["quantity"] = quantity;
        auto it = item(cls, classId, o);
        hero.addToInventory(cls, it);
        if (auto* owned = hero.getSimilarItemFromInventory(cls, *it))
            return owned->shared_from_this();
        return it;
    }
    static long quantityOf(const Entity& e) { return item_facts::quantity(e); }
    static std::unique_ptr<Dungeon> quest() { return Dungeon::create("crypt", "common"); }
    // A monster of the common package, as a fight has one.
    static std::shared_ptr<Monster> monster(const std::string& classId = "goblin") {
        auto made = std::dynamic_pointer_cast<Monster>(
            GameEntityMgr::rez(Monster::kEntityClass, classId, "common"));
        EXPECT_TRUE(made) << classId;
        return made;
    }

    // --- Driving panels ------------------------------------------------------
    // Taps a display object at its centre (a button at its default image).
    void tap(const std::shared_ptr<TLNode>& node) {
        ASSERT_TRUE(node);
        double x = 0, y = 0;
        if (auto* button = dynamic_cast<TLButton*>(node.get())) {
            std::tie(x, y) = button->getLoc();
        } else if (auto* object = dynamic_cast<TLObject*>(node.get())) {
            std::tie(x, y) = object->getLocation();
        }
        drive.tap(x, y);
    }
    static bool shown(const std::shared_ptr<TLNode>& node) {
        if (!node) return false;
        if (auto* button = dynamic_cast<TLButton*>(node.get())) return button->visible;
        // A text is hidden by its alpha.
        if (auto* text = dynamic_cast<TLText*>(node.get()))
            return text->isVisible() && text->getAlpha().value_or(1) > 0;
        if (auto* object = dynamic_cast<TLObject*>(node.get())) return object->isVisible();
        return false;
    }
    using SceneFixture::textOf;
    static std::string textOf(const std::shared_ptr<TLText>& t) { return t ? t->getText() : ""; }
    // Writes the part of the frame that a panel covers to
    // build/screens/<suite>.<test>-<suffix>.png, at full size.
    void savePanel(const HeroPanel& panel, const std::string& suffix) {
        if (auto part = crop({panel.top, panel.left, panel.width, panel.height})) {
            std::filesystem::create_directories("build/screens");
            part->savePNG("build/screens/" + testName() + "-" + suffix + ".png");
        }
    }

    // --- The reports, recorded ------------------------------------------------
    // In order, as "<report> <item class id>[ <quantity>]"; the hero info
    // report as "info" or "info (no caller)", the hero's picture as
    // "hero click <phase>".
    std::vector<std::string> reports;
    HeroInventoryCallbacks recordingCallbacks() {
        HeroInventoryCallbacks cb;
        cb.onHeroInfoUpdated = [this](HeroPanel* caller) {
            reports.push_back(caller ? "info" : "info (no caller)");
        };
        cb.onHeroClick = [this](TLEvent* e) {
            reports.push_back(std::string("hero click ") + (e ? e->phase : ""));
        };
        const auto named = [this](const char* what) {
            return [this, what](const std::shared_ptr<Entity>& item, HeroPanel*) {
                reports.push_back(std::string(what) + " " + item->ent.classId);
            };
        };
        cb.onItemUsed = named("used");
        cb.onItemRepaired = named("repaired");
        cb.onItemUpgraded = named("upgraded");
        cb.onItemDropped = [this](const std::shared_ptr<Entity>& item, std::optional<double> q,
                                  HeroPanel*) {
            reports.push_back("dropped " + item->ent.classId +
                              (q ? " " + UIUtils::wholeNumberText(*q) : ""));
        };
        return cb;
    }

    // --- The services, recorded ----------------------------------------------
    // Blacksmith: answers `blacksmithAnswer`, adding `blacksmithCharges`
    // charges for `blacksmithCost` gold when it is true.
    bool blacksmithAnswer = true;
    int blacksmithCharges = 10;
    long long blacksmithCost = 5;
    std::vector<std::string> blacksmithItems;
    // Hero upgrades: answers `upgradesAnswer`.
    bool upgradesAnswer = true;
    std::vector<std::string> upgradeTabs;
    // Saves: each one asked for ("hero", or "hero+chest" after a chest move)
    // is noted, and its answer waits in `pendingSaves` until the test gives it.
    std::vector<std::string> saves;
    std::vector<std::function<void(bool)>> pendingSaves;

    std::shared_ptr<PanelHostScene> host;
    std::map<std::string, std::shared_ptr<FakeSound>> sound;

  private:
    void installServices() {
        services_.showBlacksmith = [this](const std::shared_ptr<Entity>& it,
                                          std::function<void(bool)> done) {
            blacksmithItems.push_back(it->ent.classId);
            if (blacksmithAnswer) {
                session().hero->gold -= blacksmithCost;
                item_facts::setCharges(*it, *item_facts::charges(*it) + blacksmithCharges);
            }
            done(blacksmithAnswer);
        };
        services_.loadHeroAchievementsScene = [this](const std::shared_ptr<Hero>&,
                                                     const std::string& tab,
                                                     std::function<void(bool)> done) {
            upgradeTabs.push_back(tab);
            done(upgradesAnswer);
        };
        services_.saveHero = [this](const std::shared_ptr<Hero>&, std::function<void(bool)> done) {
            saves.push_back("hero");
            pendingSaves.push_back(std::move(done));
        };
        services_.saveHeroAndChest = [this](const std::shared_ptr<Hero>&,
                                            const std::shared_ptr<HeroChest>&,
                                            std::function<void(bool)> done) {
            saves.push_back("hero+chest");
            pendingSaves.push_back(std::move(done));
        };
    }
    HeroPanelServices services_;
    host::ScopedPort<HeroPanelServices> servicesPort_{services_};
};

}  // namespace cragholm::test
