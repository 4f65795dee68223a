/*
 * Shows a hero's achievements, upgrades and statistics on one scrolling screen with four tabs. All
 * four pages are built once, each on its own layer, and choosing a tab only swaps the middle layer
 * of the render table between the base and the HUD. Buying an upgrade changes the hero, saves it
 * and refreshes the values, buy buttons and point counters in place. The objects are registered by
 * name, and the refresh looks many of them up by those names. When the screen closes, its
 * completion callback learns whether anything was bought.
 */
#include "village/achievements/hero_achievements_scene.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/scenes/scrolling_screen.hpp"
#include "ui/ui_utils.hpp"
#include "village/hub/hero_saving.hpp"
#include "village/stats/stats_page.hpp"
#include "village/stats/stats_screen_layout.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_upgrades.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/progress/hero_achievement.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr const char* kPage = "achievements";
constexpr int kLevel = 10;
constexpr double kGap = 10;
constexpr double kTabTop = 11;     // the tab row (and the close button), below the top
constexpr double kLowerTabs = 79;  // the phones' second row of tabs, below the first
constexpr double kStatsTop = 180;  // the statistics tabs, below the top
constexpr double kAchievementsTop = 200;
constexpr double kUpgradesTop = 230;
constexpr double kPhoneInset = 30;   // content's left edge on phones
constexpr double kColumnInset = 10;  // and inside the desktop's column
constexpr double kRewardColumn = 120;
constexpr double kAchievementRow = 80;
// Measured from the top of the headings, which are 40 high, so 30 units stay free before the first
// row.
constexpr double kAchievementRowsGap = 70;  // from the column headings to the first row
constexpr double kPictureColumn = 200;
constexpr double kUpgradeRow = 130;
constexpr double kIconScale = 1.2;
constexpr double kToastSeconds = 0.5;
// No background picture: the ground is the dark leather of the game's panels.
constexpr Color kLeather{0x2a / 255.0, 0x1a / 255.0, 0x10 / 255.0, 1};

// The four tabs: their layer suffix, start-tab name, label and button kind.
struct Tab {
    const char* layer;
    const char* startName;
    const char* label;
    const char* buttonKind;
};
// The order is shared with tabButtons_ and with the positions in buildHud, which are assigned by
// index. Moving an entry here moves its button as well, and the badge there relies on the upgrades
// tab being entry 1.
constexpr std::array<Tab, 4> kTabs = {{
    {"Achievements", "achievements", "btn_achievements", "upgrade"},
    {"Upgrade", "upgrade", "btn_upgrades", "upgrade"},
    {"PlayerStats", "player_stats", "btn_player_stats", "xlarge"},
    {"HeroStats", "hero_stats", "btn_hero_stats", "xlarge"},
}};

std::string localized(const Json& texts) {
    return text(texts, Lang::code().c_str());
}

// Holds the state of one opening of the screen. The base class supplies the layers, scrolling and
// named objects; this class builds the pages and keeps direct pointers just to the parts it
// updates often.
class HeroAchievementsScene final : public ScrollingScreen {
  public:
    HeroAchievementsScene(std::shared_ptr<Hero> hero, std::optional<std::string> startTab,
                          std::function<void(bool)> done)
        : ScrollingScreen({"Achievements", kPage, std::move(hero), kLeather, true}),
          startTab_(std::move(startTab)),
          done_(std::move(done)) {}

  protected:
    // The order matters. scene_ must be set before any position is computed, and the layers must
    // be added before objects are placed on them. buildHud must run before the statistics pages,
    // which start below the header it measures, and before showLayer, which marks its buttons.
    void build() override {
        startScreen();
        scene_ = getSceneParams();
        for (const Tab& tab : kTabs)
            addLayer(tab.layer);
        addLayer("HUD");
        // No tab layer is listed yet, so the pages stay out of sight while they are built.
        setRenderTable({"", "HUD"});
        buildHud();

        const double left = contentLeft();
        StatsPage::Options page;
        // Takes the lower of the fixed position and the header's end. With the scene at 0, a
        // header 200 high puts the tabs at 210, while one 120 high leaves them at 180.
        page.top = std::max(scene_.top + kStatsTop, headerBottom_ + kGap);
        page.left = left;
        page.level = kLevel;
        page.onPictureTapped = guarded([this](const std::string& text) {
            UIUtils::showToast(layerId("HUD"), text, kToastSeconds, {}, "top");
        });
        createStatsPage(hero()->stats.totals(), "HeroStats", page);
        // Without player statistics an empty set is shown, so the page and its tab exist in either
        // case.
        createStatsPage(session().playerStats ? *session().playerStats : EntitiesStats(),
                        "PlayerStats", page);
        createAchievementsPage(left);
        createUpgradePage(left);

        listenForScrolling();
        updateUpgradePoints();
        const std::string start = startTab_.value_or("achievements");
        // A name that matches no entry leaves the render table with just the base and the HUD.
        for (const Tab& tab : kTabs)
            if (start == tab.startName) showLayer(tab.layer);
    }

    void close() override {
        // The callback depends on closeScreen() returning true, so a close that did not take
        // effect doesn't report a result.
        if (closeScreen() && done_) done_(heroUpdated_);
    }

  private:
    // Both content edges read scene_, so neither may be asked for before build() has set it. With
    // a column starting at 128 and 768 wide, the desktop's content runs from 138 to 886; a phone
    // scene 1024 wide from 0 gives 30 to 994.
    double contentLeft() const {
        return config().isSteam ? StatsScreenLayout::columnLeft(scene_) + kColumnInset
                                : scene_.left + kPhoneInset;
    }
    double contentRight() const {
        if (!config().isSteam) return scene_.left + scene_.width - kPhoneInset;
        const double width = config().sceneSize.content_width.value_or(scene_.width);
        return StatsScreenLayout::columnLeft(scene_) + width - kColumnInset;
    }

    // Fits twice: createRoleText shrinks to 60% of the size, then this goes on to minSize if the
    // text is still too large. The lower floor decides: size 28 with minSize 16 may pass 16.8 and
    // reach 16, while size 24 may already be at 15 after the first pass. The text is registered
    // under its name and returned for colouring.
    std::shared_ptr<TLText> addText(const std::string& name, const std::string& layer,
                                    const std::string& string, const SceneParams& box,
                                    const char* role, double size, TLJustify align,
                                    double minSize) {
        auto t = UIUtils::createRoleText(layerId(layer), string, box, role, size, align, kLevel);
        UIUtils::fitTextInBox(*t, minSize);
        return keep(name, t);
    }

    // --- The HUD: header, medallion, close button, tabs, badge -----------
    void buildHud() {
        const std::string hud = layerId("HUD");
        const bool xwide = config().isSteam && config().sceneSize.ratio == "xwide";
        // Starts at the scene's top and moves down only if a header picture is really created. On
        // the "xwide" desktop, which has no header, the statistics therefore fall back to their
        // fixed position.
        headerBottom_ = scene_.top;
        if (!xwide) {
            auto bar = keep(
                "header",
                TLFactory::createImage(
                    UIUtils::commonPath(
                        UIUtils::makeDeviceAdaptedImageNameIfNeeded("dungeon/bg_header") + ".png"),
                    place(scene_.top, scene_.left, "HUD")));
            if (bar) {
                bar->setLevel(1);
                headerBottom_ = scene_.top + bar->getOriginalHeight();
            }
        }
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        const double tabWidth = UIUtils::action_btn_info().at("xlarge").width;
        const bool row = config().isSteam;
        const double top = scene_.top + kTabTop;
        const double right = scene_.left + scene_.width;
        // The desktop has the close button at the right end of the row; phones centre it between
        // the two columns of tabs.
        const double closeLeft =
            row ? right - kGap - closeWidth : scene_.left + (scene_.width - closeWidth) / 2;
        keep("btnClose", UIUtils::createActionButton("close", std::nullopt, top, closeLeft, hud,
                                                     kLevel, guarded([this] {
                                                         playSoundFX("menu_click");
                                                         close();
                                                     })));
        if (!xwide) {
            const double side = Hero::medallionSize.width;
            // On phones the close button occupies the centre, so the medallion goes below it. On
            // the desktop the centre is free and both share the same top.
            const double medallionTop =
                row ? top : top + UIUtils::action_btn_info().at("close").height + kGap;
            if (auto medallion =
                    keep("medallion",
                         loadEntityImage(
                             *hero(), "medallion",
                             place(medallionTop, scene_.left + (scene_.width - side) / 2, "HUD"))))
                medallion->setLevel(kLevel);
        }
        // Where each tab button goes.
        std::array<std::pair<double, double>, 4> at;  // top, left
        // The desktop uses one row, two tabs from the left and two leading up to the close button.
        // With closeLeft at 950 and tabs 200 wide, hero statistics start at 740 and player
        // statistics at 530. Phones stack two tabs on each side.
        if (row) {
            at[0] = {top, scene_.left + kGap};
            at[1] = {top, scene_.left + 2 * kGap + tabWidth};
            at[3] = {top, closeLeft - kGap - tabWidth};        // hero statistics
            at[2] = {top, closeLeft - 2 * (kGap + tabWidth)};  // player statistics
        } else {
            at[0] = {top, scene_.left + kGap};
            at[1] = {top + kLowerTabs, scene_.left + kGap};
            at[2] = {top, right - kGap - tabWidth};
            at[3] = {top + kLowerTabs, right - kGap - tabWidth};
        }
        for (std::size_t i = 0; i < kTabs.size(); ++i) {
            const Tab& tab = kTabs[i];
            auto button = UIUtils::createActionButton(
                tab.buttonKind, Lang::text("Achievements", tab.label), at[i].first, at[i].second,
                hud, kLevel, guarded([this, layer = std::string(tab.layer)] {
                    playSoundFX("menu_click");
                    showLayer(layer);
                }));
            // Labels are in the player's language and vary in length, so each is shrunk to stay
            // within the button's margins, down to size 16.
            if (button && button->getLabel()) UIUtils::fitButtonLabel(*button->getLabel(), 16);
            tabButtons_[i] = keep(std::string("tab") + tab.layer, button);
        }
        // The unspent points on the upgrades button's right end, clear of
        // its label.
        const auto& badgeInfo = UIUtils::quantity_badge_info().at("large");
        // A quarter of the badge overlaps the button and the rest sticks out to the right. With a
        // button ending at 230 and a badge 40 wide, the badge starts at 220. Its top is likewise a
        // quarter of its height above the button.
        auto badge = UIUtils::createQuantityBadge(true, at[1].first - badgeInfo.textHeight / 4,
                                                  at[1].second + tabWidth - badgeInfo.textWidth / 4,
                                                  hud, kLevel + 3, "upgrade");
        tabBadge_ = keep("tabBadge", badge.image);
        tabBadgeText_ = keep("tabBadgePoints", badge.text);
    }

    // --- Tabs and scrolling ------------------------------------------------
    void showLayer(const std::string& layer) {
        // Replacing the whole table hides the previous tab and keeps the HUD last. Scrolling must
        // be switched to the same layer, or a drag would move a page that isn't shown.
        setRenderTable({"", layer, "HUD"});
        scroll().setActive(layerId(layer));
        for (std::size_t i = 0; i < kTabs.size(); ++i)
            if (tabButtons_[i]) tabButtons_[i]->setSelected(layer == kTabs[i].layer);
    }

    // --- Statistics tabs ----------------------------------------------------
    void createStatsPage(const EntitiesStats& stats, const std::string& layer,
                         StatsPage::Options page) {
        // The options arrive by value, so setting the layer here doesn't touch the copy that
        // build() passes for the other page.
        page.layerId = layerId(layer);
        const auto made = StatsPage::create(stats, page);
        // Both statistics pages come from the same builder, so the layer's name goes in front to
        // keep their objects apart.
        for (const auto& [name, node] : made.objects)
            keep(layer + "_" + name, node);
        // Comes after the objects are in place, since the scroll limits are taken from the layer's
        // content.
        boundScrollToContent(layerId(layer));
    }

    // --- Achievements tab ---------------------------------------------------
    void createAchievementsPage(double left) {
        const std::string layer = "Achievements";
        double y = scene_.top + kAchievementsTop;
        const double textLeft = left + kRewardColumn + kGap;
        const double textWidth = contentRight() - textLeft;
        addText("rewardTitle", layer, Lang::text("Achievements", "achievement_upgrade_title"),
                {y, left, kRewardColumn, 40}, "heading", 28, TLJustify::Center, 16)
            ->setTextColor(255, 255, 0);
        addText("achievementTitle", layer,
                Lang::text("Achievements", "achievement_achievements_title"),
                {y, textLeft, textWidth, 40}, "heading", 28, TLJustify::Left, 16)
            ->setTextColor(255, 255, 0);
        y += kAchievementRowsGap;
        const auto& badgeInfo = UIUtils::quantity_badge_info().at("large");
        for (const auto& achievement : heroAchievements()) {
            // Skipped entries don't advance y, so the visible rows close up without gaps.
            if (achievement->invisible || !achievement->checkDoable(*hero())) continue;
            const std::string n = "achievement_" + achievement->id + "_";
            // Centres the badge in its row and lifts it by 4: a badge 40 high starts 16 below the
            // row's top.
            const double badgeTop = y + (kAchievementRow - badgeInfo.textHeight) / 2 - 4;
            const double badgeLeft = left + (kRewardColumn - badgeInfo.textWidth) / 2;
            auto badge = UIUtils::createQuantityBadge(true, badgeTop, badgeLeft, layerId(layer),
                                                      kLevel, "upgrade");
            keep(n + "badge", badge.image);
            if (badge.text) {
                badge.text->setText(UIUtils::wholeNumberText(achievement->upgrade_points));
                keep(n + "points", badge.text);
            }
            if (hero()->achievements_completed.count(achievement->id)) {
                // Over the badge's top-left corner.
                constexpr double kTrophyScale = 0.6;
                // The picture is taken as 64 units wide, which makes 38.4 after scaling.
                // Subtracting half of that, 19.2, on both axes centres the trophy on the badge's
                // corner.
                const double side = 64 * kTrophyScale;
                auto trophy = TLFactory::createImage(
                    UIUtils::commonPath("selectdungeonpackage/completed_icon.png"),
                    place(badgeTop - side / 2, badgeLeft - side / 2, layer));
                if (trophy) {
                    trophy->setScale(kTrophyScale, kTrophyScale);
                    // Set again after scaling, because the corner given at creation belonged to
                    // the unscaled picture.
                    trophy->setTopLeftLocation(badgeTop - side / 2, badgeLeft - side / 2);
                    trophy->setLevel(kLevel + 2);
                    keep(n + "completed", trophy);
                }
            }
            addText(n + "name", layer, localized(achievement->name), {y, textLeft, textWidth, 36},
                    "heading", 30, TLJustify::Left, 18)
                ->setTextColor(255, 255, 0);
            // The name takes 36 of the row's 80 units and 4 stay free at the bottom, which leaves
            // 40 for the description.
            addText(n + "description", layer, localized(achievement->description),
                    {y + 36, textLeft, textWidth, kAchievementRow - 36 - 4}, "content", 24,
                    TLJustify::Left, 16);
            y += kAchievementRow;
        }
        // An empty list still reaches this call, with just the headings on the layer.
        boundScrollToContent(layerId(layer));
    }

    // --- Upgrade tab ----------------------------------------------------------
    void createUpgradePage(double left) {
        const std::string layer = "Upgrade";
        const double top = scene_.top + kUpgradesTop;
        const auto& badgeInfo = UIUtils::quantity_badge_info().at("large");
        double y = top;
        if (auto picture =
                keep("heroPicture", loadEntityImage(*hero(), "full", place(y, left, layer)))) {
            picture->setLevel(kLevel);
            y += picture->getOriginalHeight();
        } else {
            // Without a picture its usual height is still reserved, so the points below keep their
            // place.
            y += Hero::fullSize.height;
        }
        y += kGap;
        addText("pointsTitle", layer, Lang::text("Achievements", "upgrade_points_available"),
                {y, left, kPictureColumn, 36}, "heading", 28, TLJustify::Center, 16);
        y += 36 + kGap;
        auto points =
            UIUtils::createQuantityBadge(true, y, left + (kPictureColumn - badgeInfo.textWidth) / 2,
                                         layerId(layer), kLevel, "upgrade");
        keep("pointsBadge", points.image);
        pointsText_ = keep("points", points.text);

        const double x = left + kPictureColumn + 30;
        const double iconWidth = UIUtils::points_info.width * kIconScale;
        const double iconHeight = UIUtils::points_info.height * kIconScale;
        const double buttonHeight = UIUtils::action_btn_info().at("upgrade").height;
        for (std::size_t i = 0; i < HeroUpgrades::kTypes.size(); ++i) {
            const std::string type = HeroUpgrades::kTypes[i];
            // Rows follow the order of HeroUpgrades::kTypes, 130 units apart: the third starts 260
            // below the first. Rows don't depend on the picture's height.
            const double rowTop = top + i * kUpgradeRow;
            const double rowHeight = iconHeight + 8 + badgeInfo.textHeight;
            keep("icon_" + type,
                 UIUtils::createPointsImage(type, kIconScale, rowTop, x, layerId(layer), kLevel));
            // Created empty; updateAllUpgradeValues fills it through its name once all rows exist.
            addText("value_" + type, layer, "", {rowTop, x + iconWidth + kGap, 110, iconHeight},
                    "points", 36, TLJustify::Left, 20);
            // May be absent, in which case the row keeps its badge and button but shows neither a
            // cost nor a raise.
            const auto rule = HeroUpgrades::rule(*hero(), type);
            auto cost = UIUtils::createQuantityBadge(true, rowTop + iconHeight + 8, x + 2,
                                                     layerId(layer), kLevel, "upgrade");
            keep("costBadge_" + type, cost.image);
            if (cost.text) {
                cost.text->setText(rule ? UIUtils::wholeNumberText(static_cast<double>(rule->cost))
                                        : "");
                keep("cost_" + type, cost.text);
            }
            addText("add_" + type, layer, rule ? "+" + std::to_string(rule->add) : "",
                    {rowTop + iconHeight + 8, x + iconWidth + kGap, 110, badgeInfo.textHeight},
                    "points", 30, TLJustify::Left, 18);
            auto buy = UIUtils::createActionButton(
                "upgrade", Lang::text("Achievements", "btn_upgrade_buy"),
                rowTop + (rowHeight - buttonHeight) / 2, x + iconWidth + kGap + 120, layerId(layer),
                kLevel, guarded([this, type] { buyUpgrade(type); }));
            if (buy && buy->getLabel()) UIUtils::fitButtonLabel(*buy->getLabel(), 16);
            keep("btnBuy_" + type, buy);
            // These descriptions lie left of the icon, inside the picture's column: x is left +
            // 230, and taking away 10 and 220 leads back to left. Their rows must therefore come
            // low enough in kTypes to clear the picture and the points.
            if (type == "attack_speed" || type == "stamina") {
                constexpr double kDescriptionWidth = 220;
                addText("desc_" + type, layer, Lang::text("Achievements", "desc_" + type),
                        {rowTop, x - kGap - kDescriptionWidth, kDescriptionWidth, rowHeight},
                        "content", 26, TLJustify::Right, 16);
            }
        }
        // Must follow the loop, because it finds the value texts and buy buttons by the names
        // registered there.
        updateAllUpgradeValues();
    }

    // Reads the hero anew rather than keeping a copy of the value. An object that isn't found
    // under its name is passed over.
    void updateUpgradeValues(const std::string& type) {
        if (auto value = objectAs<TLText>("value_" + type))
            value->setText(std::to_string(HeroUpgrades::shownValue(*hero(), type)));
        if (auto buy = objectAs<TLButton>("btnBuy_" + type)) {
            if (HeroUpgrades::canBuy(*hero(), type))
                buy->enable();
            else
                buy->disable();
        }
    }

    // Refreshes every row, not just the one bought: all upgrades draw on the same points, so one
    // purchase can put the others out of reach.
    void updateAllUpgradeValues() {
        for (const char* type : HeroUpgrades::kTypes)
            updateUpgradeValues(type);
        if (pointsText_) pointsText_->setText(std::to_string(hero()->upgrade_points));
        updateUpgradePoints();
    }

    // The badge picture and its number are separate objects, so both are hidden together when no
    // points are left. With 3 points it shows "3"; spending the last one removes it.
    void updateUpgradePoints() {
        const bool shown = hero()->upgrade_points > 0;
        if (tabBadgeText_) tabBadgeText_->setText(std::to_string(hero()->upgrade_points));
        if (tabBadge_) tabBadge_->setVisible(shown);
        if (tabBadgeText_) tabBadgeText_->setVisible(shown);
    }

    void buyUpgrade(const std::string& type) {
        playSoundFX("menu_click");
        // A refused purchase ends here, before anything is marked, saved or redrawn.
        if (!HeroUpgrades::buy(*hero(), type)) return;
        // Set once and never cleared, so several purchases still report a single true on closing.
        heroUpdated_ = true;
        // The screen opens in the village only: a point bought is written at
        // once, not when the screen closes.
        saveVillageHero(hero());
        updateAllUpgradeValues();
    }

    const std::optional<std::string> startTab_;
    std::function<void(bool)> done_;
    SceneParams scene_;
    // Written by buildHud and read by build() to place the statistics tabs.
    double headerBottom_ = 0;
    // Indexed like kTabs. An entry may be null if its button couldn't be made, hence the checks
    // before use.
    std::array<std::shared_ptr<TLButton>, 4> tabButtons_;
    std::shared_ptr<TLObject> tabBadge_;
    std::shared_ptr<TLText> tabBadgeText_, pointsText_;
    bool heroUpdated_ = false;
};

}  // namespace

// Without a hero no scene opens, but the callback still runs, with false and before this function
// returns, so a caller waiting for it can carry on. Otherwise the hero and the callback are handed
// over to the scene.
void loadHeroAchievementsScene(std::shared_ptr<Hero> hero,
                               const std::optional<std::string>& startTab,
                               std::function<void(bool heroUpdated)> onSceneCompleted) {
    if (!hero) {
        print("[WARN] Achievements> No hero to show");
        if (onSceneCompleted) onSceneCompleted(false);
        return;
    }
    Scene::open<HeroAchievementsScene>(std::move(hero), startTab, std::move(onSceneCompleted));
}

}  // namespace cragholm
