/*
 * Shows a set of counters as a scrolling page, with one scene class serving both screens. The load
 * functions work out the title and the optional heading line, put them in a StatsScreen and open
 * the scene with it. build() then makes the frame, has StatsPage create the page's objects in the
 * "list" layer, registers them, and turns on scrolling last. close() hands control back to the
 * caller through the stored completion.
 */
#include "village/stats/dungeon_stats_scene.hpp"

#include <optional>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "ui/scenes/scrolling_screen.hpp"
#include "ui/ui_utils.hpp"
#include "village/stats/stats_page.hpp"
#include "village/stats/stats_screen_layout.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

constexpr double kContentTop = 100;  // below the top of the visible scene
constexpr double kContentInset = 30;
constexpr double kTitleWidth = 380;
constexpr double kToastSeconds = 0.5;
// The page puts its slots and texts at this level and the entity pictures and counts one above, at
// 11.
constexpr int kLevel = 10;

// What tells the two screens apart.
struct StatsScreen {
    std::string baseName;  // of the scene id
    std::string pageName;  // for the analytics
    std::string title;
    // Without a value the page has no completions line and starts with the gold.
    std::optional<std::string> headingLine;
};

class DungeonStatsScene final : public ScrollingScreen {
  public:
    // The base class is initialised before the members, so it reads the names while `screen` is
    // still whole; screen_ takes the rest over afterwards.
    DungeonStatsScene(std::shared_ptr<Hero> hero, StatsScreen screen, EntitiesStats stats,
                      std::function<void()> done)
        : ScrollingScreen({screen.baseName, screen.pageName, std::move(hero), std::nullopt, true}),
          screen_(std::move(screen)),
          stats_(std::move(stats)),
          done_(std::move(done)) {}

  protected:
    void build() override {
        startScreen();
        const SceneParams scene = getSceneParams();
        buildListFrame({screen_.title, kTitleWidth, kLevel, kLevel + 5});

        StatsPage::Options page;
        page.layerId = layerId("list");
        page.top = scene.top + kContentTop;
        page.left = StatsScreenLayout::columnLeft(scene) + kContentInset;
        page.level = kLevel;
        page.headingLine = screen_.headingLine;
        page.onPictureTapped = guarded([this](const std::string& text) {
            UIUtils::showToast(layerId("HUD"), text, kToastSeconds, {}, "top");
        });
        const auto made = StatsPage::create(stats_, page);
        for (const auto& [name, node] : made.objects)
            keep(name, node);

        // The bound comes after the page's objects are kept, and the layer is made active before
        // listening starts, so the first drag or wheel step already has a layer to move.
        boundScrollToContent(layerId("list"));
        scroll().setActive(layerId("list"));
        listenForScrolling();
    }

    void close() override {
        // The completion runs only when closeScreen() reports true, and an empty one is skipped.
        if (closeScreen() && done_) done_();
    }

  private:
    const StatsScreen screen_;
    const EntitiesStats stats_;
    std::function<void()> done_;
};

}  // namespace

void loadDungeonPackageStatsScene(std::shared_ptr<Hero> hero, const std::string& dungeonPackage,
                                  const EntitiesStats& stats,
                                  std::function<void()> onSceneCompleted) {
    StatsScreen screen{"DungeonPackageStats", "dungeonpackagestats", "", std::nullopt};
    const auto package = DungeonsPackage::fromJSONFile(dungeonPackage);
    // A package that cannot be read still opens the screen, under a general title.
    screen.title = package ? package->name : Lang::text("HeroStats", "dungeonpackage_stats_title");
    Scene::open<DungeonStatsScene>(std::move(hero), std::move(screen), stats,
                                   std::move(onSceneCompleted));
}

void loadDungeonStatsScene(std::shared_ptr<Hero> hero, const std::string& dungeonPackage,
                           const std::string& dungeonClassId, const EntitiesStats& stats,
                           std::function<void()> onSceneCompleted) {
    StatsScreen screen{"DungeonStats", "dungeonstats",
                       Lang::text("HeroStats", "dungeon_stats_title"), std::nullopt};
    // This needs the hero, so it comes before the pointer is moved into the scene. If the quest
    // cannot be read, the general title stays and there is no heading line.
    if (auto header = Dungeon::fromJSONFile(hero.get(), dungeonClassId, dungeonPackage, true)) {
        screen.title = header->name;
        // No hero, or a quest missing from the hero's map, gives a line with 0 completions.
        long long completions = 0;
        if (hero) {
            auto it = hero->dungeons_completed.find(header->dungeonId);
            if (it != hero->dungeons_completed.end()) completions = it->second;
        }
        screen.headingLine =
            formatText(Lang::text("HeroStats", "dungeon_completed"), {completions});
    }
    Scene::open<DungeonStatsScene>(std::move(hero), std::move(screen), stats,
                                   std::move(onSceneCompleted));
}

}  // namespace cragholm
