#pragma once
// The fixture of the hub's tests: the village fixture without its stand-in
// screen (the hub is the real one), the settings loaded from the empty
// documents folder, and the hub's outside screens replaced by recorders:
// the inventory and the chest screens note their calls and answer when the
// test says so, the quest selection hands back what the test chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.hpp"
#include "hero_ui/chest/inventory_chest_scene.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_screens.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "support/village/village_fixture.hpp"
#include "village/hub/village_hub.hpp"
#include "village/village_scene.hpp"
#include "village/village_screens.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm::test {

class HubFixture : public VillageFixture {
  public:
    HubFixture() {
        ScenesManager::unregisterScene(kVillage);
        settingsLOAD();
        items_.loadInventoryScene = [this](Dungeon*, std::shared_ptr<Hero>, const std::string& tab,
                                           std::shared_ptr<Shop> shop, bool canRepair,
                                           std::function<void(bool)> done,
                                           std::shared_ptr<HeroShopPanel> panel) {
            inventoryCalls.push_back(tab);
            EXPECT_TRUE(shop && canRepair);
            lentPanel = panel;
            inventoryDone = std::move(done);
        };
        items_.loadInventoryChestScene = [this](std::shared_ptr<Hero>, std::shared_ptr<HeroChest>,
                                                std::function<void(bool)> done) {
            ++chestCalls;
            chestDone = std::move(done);
        };
        auto& screens = villageScreens();
        screens.selectQuest = [this](std::shared_ptr<Hero> hero,
                                     std::function<void(QuestChoice)> done) {
            ++questCalls;
            QuestChoice choice;
            if (hero && playFirstQuest) choice.quest = loadFirstCampaignQuest(*hero);
            choice.monster = trainingMonster;
            done(std::move(choice));
        };
    }
    ~HubFixture() {
        if (auto hub = VillageHub::current()) hub->clearScene();
        villageScreens() = villageStandInScreens();
    }

    // A hero of a class, saved to its file (ids one second apart), not current.
    std::shared_ptr<Hero> savedHero(const std::string& classId, const std::string& name) {
        auto hero = std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez(Hero::kEntityClass, classId, "common"));
        EXPECT_TRUE(hero);
        hero->ent.name = name;
        EXPECT_TRUE(saveHeroFile(*hero));
        clock.epoch += 1;
        return hero;
    }
    std::string heroFile(const Hero& hero) const {
        return config().savedHeroesFolder + hero.saveId.value_or("?") + ".json";
    }
    std::vector<std::string> heroFiles() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(config().savedHeroesFolder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string heroSetting() {
        const Json v = settingsGET(setting_keys::hero);
        return v.is_string() ? v.get<std::string>() : "";
    }
    // Whether the named object of the topmost scene that has one is shown.
    bool visible(const std::string& name) const {
        auto node = findNamed(name);
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) return b->visible;
        if (auto o = std::dynamic_pointer_cast<TLObject>(node)) return o->isVisible();
        return false;
    }
    // Frames until the background writes are done.
    void settle(int frames = 10) { runFrames(frames); }

    // The game's own inventory screen instead of the recorder.
    void useRealInventoryScreen() { items_.loadInventoryScene = &loadInventoryScene; }
    void useRealChestScreen() { items_.loadInventoryChestScene = &loadInventoryChestScene; }

    std::vector<std::string> inventoryCalls;
    std::shared_ptr<HeroShopPanel> lentPanel;
    std::function<void(bool)> inventoryDone;
    int chestCalls = 0;
    std::function<void(bool)> chestDone;
    int questCalls = 0;
    bool playFirstQuest = true;
    std::shared_ptr<Entity> trainingMonster;

  private:
    ItemScreens items_;
    host::ScopedPort<ItemScreens> itemsPort_{items_};
};

}  // namespace cragholm::test
