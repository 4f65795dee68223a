/*
 * Computes where each village element lies from the box of the visible scene. villageLayout picks
 * one of two private functions by config().isSteam, and each fills a fresh VillageLayout. Box
 * values run top, left, width, height. The order of assignment matters: labels, chest, name and
 * exit are derived from boxes set earlier in the same function, so moving a button moves what
 * hangs on it.
 */
#include "village/hub/village_layout.hpp"

#include "core/config.hpp"
#include "hero_ui/ui_hero_info.hpp"

namespace cragholm {

namespace {

// The label of a plate button (inventory, tavern): right of its icon.
SceneParams plateLabel(const SceneParams& plate) {
    // A plate 277 wide and 118 high gets a label of 177 by 98 that starts 84 from the left and
    // ends 16 before the right edge.
    return {plate.top + 10, plate.left + 84, plate.width - 100, plate.height - 20};
}

VillageLayout desktopLayout(const SceneParams& s) {
    const Config& c = config();
    const auto& size = c.sceneSize;
    const bool xwide = size.ratio == std::optional<std::string>("xwide");
    const bool narrow = size.ratio == std::optional<std::string>("5:4") ||
                        size.ratio == std::optional<std::string>("4:3");
    // Shifts the quests, settings and shop, and through them their labels and the chest. The logo,
    // the plates and the boxes at the bottom stay put.
    const double dy = xwide ? size.height_adjust.value_or(0) : 0;
    const double right = s.left + s.width, bottom = s.top + s.height;
    const double centre = s.left + s.width / 2;
    VillageLayout l;
    l.backgroundLeft = s.left - (xwide ? size.left_adjust.value_or(0) : 0);
    l.logo = {s.top + 10, s.left + 20, 460, 230};
    // The picture buttons leave a clear band along their tops for the label.
    l.quests = {s.top - 20 + dy, centre - 545, 1090, 430};
    l.questsLabel = {l.quests.top + 30, l.quests.left + 295, 500, 70};
    // The right edge lies 200 left of the centre and the shop starts 200 right of it, which leaves
    // a gap of 400 where the chest finds its place.
    l.settings = {s.top + 400 + dy, centre - 200 - 460, 460, 490};
    l.settingsLabel = {l.settings.top + 12, l.settings.left + 40, 380, 70};
    l.shop = {s.top + 330 + dy, centre + 200, 630, 680};
    l.shopLabel = {l.shop.top + 20, l.shop.left + 115, 400, 70};
    l.chest = {l.settings.top + l.settings.height - 120, l.settings.left + l.settings.width + 10,
               100, 100};
    l.publisher = {s.top + 10, right - 95, 75, 120};
    l.namePlate = {s.top + 16, right - 280 - 16, 280, 130};
    l.heroName = {l.namePlate.top + 8, l.namePlate.left + 12, 257, 114};
    l.tavern = {l.namePlate.top + 6, right - 277 - 16, 277, 118};
    l.tavernLabel = plateLabel(l.tavern);
    // Half of 130 - 48 is 41, which centres the exit button on the height of the name plate, 20 to
    // its left.
    l.exit = {l.namePlate.top + (130 - 48) / 2.0, l.namePlate.left - 148 - 20, 148, 48};
    l.heroPicture = {bottom - 300 - 3, s.left + 3, 200, 300};
    l.medallion = {bottom - 160 - 3, s.left + 23, 160, 160};
    l.inventory = {bottom - 118 - 12, s.left + 210, 277, 118};
    l.inventoryLabel = plateLabel(l.inventory);
    const double barTop = bottom - UIHeroInfo::height - 8;
    // On 5:4 and 4:3 scenes the bar ends 10 before the right edge; otherwise -1 asks for centring.
    l.statusBar = {barTop, narrow ? right - UIHeroInfo::width - 10 : -1, UIHeroInfo::width,
                   UIHeroInfo::height};
    return l;
}

VillageLayout phoneLayout(const SceneParams& s) {
    const Config& c = config();
    // Only the settings and the shop, with their labels and the chest, are drawn in from the sides
    // by this.
    const double inset = c.isIPad ? 64 : 0;
    const double right = s.left + s.width, bottom = s.top + s.height;
    const double centre = s.left + s.width / 2;
    VillageLayout l;
    l.backgroundLeft = s.left;
    l.logo = {s.top + 10, centre - 230, 460, 230};
    l.quests = {s.top, centre - 320, 640, 378};
    l.questsLabel = {l.quests.top + 250, l.quests.left + 120, 400, 60};
    l.settings = {s.top + 352, s.left + inset, 298, 327};
    l.settingsLabel = {l.settings.top + 10, l.settings.left + 20, 258, 60};
    l.shop = {s.top + 352, right - 320 - inset, 320, 456};
    l.shopLabel = {l.shop.top + 10, l.shop.left + 20, 280, 60};
    l.chest = {l.settings.top + l.settings.height, l.settings.left + 100, 100, 100};
    l.publisher = {s.top + 10, right - 85, 75, 120};
    // The boxes of the lower part are measured upwards from barTop, so a change in the bar's
    // height moves them all.
    const double barTop = bottom - UIHeroInfo::height - UIHeroInfo::top;
    l.statusBar = {barTop, -1, UIHeroInfo::width, UIHeroInfo::height};
    l.heroPicture = {barTop - 10 - 300, centre - 100, 200, 300};
    l.medallion = {barTop - 160, centre - 80, 160, 160};
    l.namePlate = {barTop - 130, centre - 140, 280, 130};
    l.heroName = {l.namePlate.top + 8, l.namePlate.left + 12, 257, 114};
    // Starts 110 right of the centre unless that would pass the right edge. A scene 640 wide gives
    // min(430, 363) = 363; from a width of 774 on, the centre rule holds.
    l.inventory = {barTop - 118 - 10, std::min(centre + 110, right - 277), 277, 118};
    l.inventoryLabel = plateLabel(l.inventory);
    l.tavern = {barTop - 118 - 10, s.left, 277, 118};
    l.tavernLabel = plateLabel(l.tavern);
    l.exit = {s.top + 10, right - 158, 148, 48};
    return l;
}

}  // namespace

VillageLayout villageLayout(const SceneParams& scene) {
    return config().isSteam ? desktopLayout(scene) : phoneLayout(scene);
}

}  // namespace cragholm
