/*
 * Scripts stretches of play for tests that kill the game at a chosen or random moment: entering
 * and playing quests, trading, repairing, upgrading and moving a potion into the chest. The
 * village actions begin with toVillage, work the screens by keys and taps, and compare the hero
 * before and after. Each failed expectation goes through ChildPlay::require to the kill switch.
 * Quests are left to the autopilot, which playUntil halts at a wanted moment. The shop and chest
 * helpers leave their screen open; playOn and playTheCampaignDay close it.
 */
#include "support/e2e/child_play.hpp"

#include "core/lang.hpp"
#include "hero_ui/chest/inventory_chest_scene.hpp"
#include "hero_ui/chest/ui_hero_inventory_chest.hpp"
#include "hero_ui/inventory_screen/inventory_scene.hpp"
#include "hero_ui/item_facts.hpp"
#include "hero_ui/shop/ui_hero_shop.hpp"
#include "hero_ui/ui_hero_equipment.hpp"
#include "hero_ui/ui_hero_inventory.hpp"
#include "world/progress/hero_chest.hpp"
#include "world/quest/missions.hpp"

namespace cragholm::test {

// The scripts go on to use pointers they have just required, so they depend on kill.missed not
// returning.
void ChildPlay::require(bool ok, const std::string& what) {
    if (!ok) kill.missed(what + " (top: " + run.topScene() + ")");
}

void ChildPlay::holdAndKill(const std::string& moment) {
    // The extra tenth of a second makes sure the whole of kHeldSeconds has gone by before the
    // kill.
    run.runSeconds(KillSwitch::kHeldSeconds + 0.1);
    kill.kill(moment);
}

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can only match at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

std::string buttonLabel(const std::shared_ptr<TLNode>& node) {
    auto button = std::dynamic_pointer_cast<TLButton>(node);
    return button && button->getLabel() ? button->getLabel()->getText() : "";
}

}  // namespace

// A missing button reads as an empty label, so an empty label would match any popup with fewer
// than three buttons; pass a real one.
bool popupOffers(const GameRun& run, const std::string& label) {
    auto scene = run.dungeonScene();
    if (!scene || run.fightScene() || run.topScene() == scene->id()) return false;
    for (const char* name : {"btn1", "btn2", "btn3"})
        if (buttonLabel(run.findNamed(name)) == label) return true;
    return false;
}

// The quest plays on with nothing over its board.
bool questCalm(const GameRun& run) {
    auto scene = run.dungeonScene();
    return scene && !scene->state().dungeonCompleted && !run.fightScene() &&
           run.topScene() == scene->id();
}

bool allMissionsDone(const GameRun& run) {
    auto scene = run.dungeonScene();
    // No missions at all counts as not done. Otherwise the loop below would pass an empty list as
    // a finished quest.
    if (!scene || scene->state().dungeon.missions.empty()) return false;
    for (const auto& m : scene->state().dungeon.missions)
        if (!m.completed) return false;
    return true;
}

void toVillage(ChildPlay& c) {
    // The wait comes first because backToVillage gives up after a fixed number of rounds, and a
    // game still loading could use them up.
    c.require(c.run.runUntil([&] { return c.run.villageShown(); }, 3000), "no village");
    c.run.runFrames(10);
    // What shows over it (new achievements after a deal) is closed.
    c.require(c.pilot.backToVillage() && session().hero, "the village with the hero");
}

// From the village into the quest, through the quest list.
void enterQuest(ChildPlay& c, const Quest& quest) {
    toVillage(c);
    c.run.key(SDLK_q);
    c.require(c.run.topScene() == "SelectDungeonsPackage", "the campaign list");
    c.run.tapNamed("card1");
    c.require(c.run.topScene() == "PopupSelectDungeon", "the quest list");
    c.run.tapNamed("slot" + std::to_string(quest.slot));
    c.run.tapNamed("btnSelect");
    // Both conditions are needed: the dungeon scene has to be there and the village gone before
    // the quest is taken as entered.
    c.require(c.run.runUntil([&] { return c.run.dungeonScene() && !VillageHub::current(); }),
              "the quest");
}

// Plays the quest until the moment; the game is left as it is then.
void playUntil(ChildPlay& c, std::function<bool()> moment, const std::string& what) {
    // The result of playQuest is ignored, since a stop at the moment also returns false; stopped()
    // is what tells success. The condition is cleared at the end because the stop latches, and the
    // next playQuest would otherwise return at once.
    c.pilot.stopWhen(std::move(moment));
    c.pilot.playQuest(900);
    c.require(c.pilot.stopped(), "the quest went by without " + what);
    c.pilot.stopWhen({});
}

void winQuest(ChildPlay& c) {
    // A true playQuest only means the quest was left, so the missions as last seen have to confirm
    // the win.
    c.require(c.pilot.playQuest(900) && c.pilot.missionsCompleted(), "the quest won");
}

void untilTop(ChildPlay& c, const std::string& prefix) {
    c.require(c.run.runUntil([&] { return startsWith(c.run.topScene(), prefix); }),
              "the screen " + prefix);
    c.run.runFrames(10);
}

// --- Village screens -----------------------------------------------------------

std::shared_ptr<InventoryScene> openShop(ChildPlay& c) {
    toVillage(c);
    c.run.key(SDLK_s);
    auto screen = c.run.sceneOf<InventoryScene>();
    c.require(screen && screen->selectedTab() == "shop", "the shop");
    return screen;
}

namespace {

// The hero's inventory entry of that class on the shown tab (its page shown).
const InventoryEntry* entryOf(HeroInventoryPanel& panel, const std::string& classId) {
    for (const auto& e : panel.entries())
        if (e.item->ent.classId == classId) {
            // The row and column of an entry are places on its own page, so the page is turned
            // before the caller taps the slot. The pointer leads into the panel's list and is
            // meant for use straight away.
            if (e.page != panel.selectedTabPage) panel.setSelectedTabPage(e.page);
            return &e;
        }
    return nullptr;
}

void selectPotion(ChildPlay& c, HeroInventoryPanel& panel, const std::string& classId) {
    c.run.tapButton(panel.tabButton("potions"));
    const InventoryEntry* potion = entryOf(panel, classId);
    c.require(potion, "a " + classId + " in the inventory");
    c.run.tapButton(panel.slot(potion->row, potion->col).button);
}

// A stack asks how many go: one.
void answerHowMany(ChildPlay& c) {
    if (c.run.findNamed("btnOne")) c.run.tapNamed("btnOne");
}

}  // namespace

long long unitsOf(const Holdings& h, const std::string& key) {
    // A key that is not there counts as 0, so before and after can be compared even when the hero
    // had none.
    auto it = h.units.find(key);
    return it == h.units.end() ? 0 : it->second;
}

Holdings heroNow() {
    return Holdings::of(*session().hero, nullptr);
}

void buyAPotion(ChildPlay& c) {
    auto screen = openShop(c);
    auto shop = screen->shopPanel();
    c.run.tapButton(shop->tabButton("potions"));
    const ShopEntry* potion = nullptr;
    for (const auto& e : shop->entries())
        if (e.item->ent.classId == "healing_potion") potion = &e;
    // The slot is tapped by its row without turning pages, so the potion has to be on the first
    // page.
    c.require(potion && potion->page == shop->entries().front().page, "a potion for sale");
    const long long before = unitsOf(heroNow(), kHealingPotion);
    c.run.tapButton(shop->slot(potion->row).button);
    c.run.tapButton(shop->buyButton());
    c.run.tapNamed("btnBuy1");
    // Exactly one more, so a purchase that gave none or two fails as well.
    c.require(unitsOf(heroNow(), kHealingPotion) == before + 1, "the potion bought");
}

void sellAPotion(ChildPlay& c) {
    auto screen = openShop(c);
    c.run.tapNamed("tab_inventory");
    c.require(screen->selectedTab() == "inventory", "the inventory tab");
    const long long gold = session().hero->gold;
    selectPotion(c, *screen->inventory(), "healing_potion");
    c.run.tapButton(screen->inventory()->actionButton());
    answerHowMany(c);
    // Only a rise in gold is asked for, so the script does not depend on the price.
    c.require(session().hero->gold > gold, "the potion sold");
}

void repairTheShield(ChildPlay& c) {
    auto screen = openShop(c);
    c.run.tapNamed("tab_repair");
    auto equipment = screen->repairEquipment();
    c.require(equipment && screen->selectedTab() == "repair", "the repair tab");
    c.run.tapButton(equipment->slot("shield").frame);
    c.require(equipment->selectedKind() == "shield", "the shield selected");
    const auto before = item_facts::charges(*equipment->selectedItem());
    c.run.tapButton(equipment->actionButton());
    c.run.tapNamed("btnRepair10");
    // Read from the session's hero and not from the panel, so the repair must have reached the
    // armour actually worn.
    c.require(item_facts::charges(*session().hero->armors.at("shield")) > before,
              "the shield repaired");
}

void upgradeTheSword(ChildPlay& c) {
    auto screen = openShop(c);
    c.run.tapNamed("tab_repair");
    auto equipment = screen->repairEquipment();
    c.require(equipment && screen->selectedTab() == "repair", "the repair tab");
    c.run.tapButton(equipment->slot("weapon").frame);
    auto sword = equipment->selectedItem();
    // The weapon fields are read through a pointer below, so an empty slot or an item without them
    // has to be caught here.
    c.require(sword && weaponFieldsOf(sword.get()), "the sword selected");
    const int level = weaponFieldsOf(sword.get())->level;
    auto upgrade = equipment->upgradeButton();
    c.require(upgrade && upgrade->visible, "an upgrade offered");
    c.run.tapButton(upgrade);
    c.run.tapNamed("btn1");
    c.require(weaponFieldsOf(sword.get())->level == level + 1, "the sword upgraded");
}

// What the hero and the chest hold together (the chest screen's chest).
Holdings heroAndChest(const InventoryChestScene& screen) {
    // Moving an item between the two leaves this sum unchanged: 3 carried and 1 stored make 4, and
    // so do 2 and 2.
    return Holdings::sum(heroNow(), Holdings::of(*screen.HeroInventoryChest()->chest()));
}

// Opens the chest and puts one healing potion in; answers the screen.
std::shared_ptr<InventoryChestScene> putAPotionInTheChest(ChildPlay& c) {
    toVillage(c);
    c.run.tapNamed("btnChest");
    auto screen = c.run.sceneOf<InventoryChestScene>();
    c.require(screen != nullptr, "the chest screen");
    // Recorded before the move, so the total is on file should the kill come in the middle of it.
    // The chest's own contents are added only after the move is confirmed.
    c.kill.extra["together"] = heroAndChest(*screen).toJSON();
    const long long carried = unitsOf(heroNow(), kHealingPotion);
    auto inventory = screen->HeroInventory();
    selectPotion(c, *inventory, "healing_potion");
    c.run.tapButton(inventory->actionButton());
    answerHowMany(c);
    c.require(unitsOf(heroNow(), kHealingPotion) == carried - 1, "the potion moved");
    c.kill.extra["chest"] = Holdings::of(*screen->HeroInventoryChest()->chest()).toJSON();
    return screen;
}

// A quest won, its screens closed (no upgrade bought), and a potion put
// into the chest (once it opens): every kind of player file is written on
// the way.
void playTheCampaignDay(ChildPlay& c, const Quest& quest,
                        const std::function<void()>& missionsDone) {
    enterQuest(c, quest);
    playUntil(
        c, [&] { return allMissionsDone(c.run); }, "its missions done");
    // Called while the quest is still open, after its last mission and before the hero leaves. An
    // empty function is allowed.
    if (missionsDone) missionsDone();
    winQuest(c);
    c.require(c.pilot.backToVillage(), "back in the village");
    // The chest opens once three quests are done.
    if (session().hero->dungeons_completed.size() < 3) return;
    auto screen = putAPotionInTheChest(c);
    screen.reset();
    c.run.tapNamed("btnClose");
    c.run.runSeconds(1);
}

// Plays on from wherever the game came back: a resumed quest to its end,
// then a potion bought and one put into the chest (once it opens).
void playOn(ChildPlay& c) {
    GameRun& run = c.run;
    // The game may come back in either place, so a started quest or a village with its hero will
    // do. Waiting for the start keeps a scene still being set up from counting.
    c.require(run.runUntil(
                  [&] {
                      auto scene = run.dungeonScene();
                      return (scene && scene->state().started) ||
                             (run.topScene() == "Village" && session().hero);
                  },
                  3000),
              "the game back");
    if (run.dungeonScene()) {
        c.require(c.pilot.playQuest(900), "the resumed quest played to its end");
        c.require(c.pilot.backToVillage(), "back in the village");
    }
    buyAPotion(c);
    c.run.tapNamed("btnClose");
    c.run.runFrames(10);
    if (session().hero->dungeons_completed.size() >= 3) {
        putAPotionInTheChest(c);
        c.run.tapNamed("btnClose");
        c.run.runSeconds(1);
    }
    // The play ends in a kill even when none struck earlier.
    c.kill.kill("at the end of the play");
}

// A random kill: at a frame, or inside a write of a player file.
void armAtRandom(ChildPlay& c, std::mt19937& rng, int frames, int writes) {
    if (rng() % 2 == 0) {
        c.kill.killAtFrame(30 + static_cast<int>(rng() % static_cast<unsigned>(frames)));
    } else {
        using Step = host::AtomicWriteStep;
        const Step steps[] = {Step::partWritten, Step::fileWritten, Step::renamed};
        const int nth = 1 + static_cast<int>(rng() % static_cast<unsigned>(writes));
        c.kill.killInWrite(nth, steps[rng() % 3]);
    }
}

}  // namespace cragholm::test
