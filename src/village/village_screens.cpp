#include "village/village_screens.hpp"

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "entities/registry/misc_values.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// Says on the topmost screen that the screen asked for is not there yet.
void toastNotThere(const std::string& what) {
    print("[WARN] Village> No screen installed for", what);
    const auto& stack = ScenesManager::registry().scenesStack;
    // With no screen open there is nowhere to show the toast, and the log line alone remains.
    if (!stack.empty())
        UIUtils::showToast(stack.back(), Lang::text("Village", "not_built"), {}, {}, "top");
}

}  // namespace

std::shared_ptr<Dungeon> loadFirstCampaignQuest(const Hero& hero) {
    const auto& misc = config().MiscValues;
    const auto packages = misc ? misc->packages() : std::vector<std::string>{};
    // Only a package's first quest is tried; if it does not load, the search moves on to the next
    // package.
    for (const auto& id : packages) {
        auto package = DungeonsPackage::fromJSONFile(id);
        if (!package || package->quests.empty()) continue;
        std::shared_ptr<Dungeon> quest =
            Dungeon::fromJSONFile(&hero, package->quests.front(), package->package, false);
        if (quest) return quest;
    }
    print("[WARN] Village> No campaign quest to play");
    return nullptr;
}

VillageScreens villageStandInScreens() {
    VillageScreens s;
    s.selectQuest = [](std::shared_ptr<Hero> hero, std::function<void(QuestChoice)> done) {
        QuestChoice choice;
        // Without a hero the choice goes back empty, but done still runs, so the caller is not
        // left waiting.
        if (hero) choice.quest = loadFirstCampaignQuest(*hero);
        if (done) done(std::move(choice));
    };
    s.trainingFight = [](TrainingFightRequest request) {
        toastNotThere("the training fight");
        if (request.onResult) request.onResult(FightResult::exit);
    };
    return s;
}

VillageScreens& villageScreens() {
    static VillageScreens screens = villageStandInScreens();
    return screens;
}

}  // namespace cragholm
