#pragma once
// Where the statistics and achievements screens put their content: on the
// desktop store build, in a column of the content width centred in the
// scene; elsewhere across the whole scene.
#include "core/config.hpp"
#include "tiralon/tl_factory_layout.hpp"

namespace cragholm::StatsScreenLayout {

// The left edge of the content column.
inline double columnLeft(const SceneParams& scene) {
    const Config& c = config();
    if (!c.isSteam) return scene.left;
    const double width = c.sceneSize.content_width.value_or(scene.width);
    return scene.left + (scene.width - width) / 2;
}

}  // namespace cragholm::StatsScreenLayout
