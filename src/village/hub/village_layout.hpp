#pragma once
// Where the village hub's elements lie: one rule for the desktop build
// (with its screen shapes) and one for phones and tablets. Boxes are in
// design units of the visible scene.
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm {

struct VillageLayout {
    double backgroundLeft = 0;
    SceneParams logo;
    SceneParams quests, questsLabel;
    SceneParams shop, shopLabel;
    SceneParams settings, settingsLabel;
    SceneParams chest, publisher;
    SceneParams namePlate, heroName, medallion;
    SceneParams inventory, inventoryLabel;
    SceneParams tavern, tavernLabel;
    SceneParams heroPicture;
    SceneParams exit;
    SceneParams statusBar;  // top and left (-1: centred)
};

VillageLayout villageLayout(const SceneParams& scene);

}  // namespace cragholm
