#pragma once
// The magic particle effect: played when a hero or a monster casts a spell.
// A bolt flies from the caster to the target and bursts there, or the
// effect plays on the caster's side alone:
//   "h>m" hero at monster, "m>h" monster at hero: the bolt moves in 1.2 s,
//       the burst comes at 1.05 s (the effect is done then) for 0.35 s;
//   "h>h" a hero's own spell: grows from the bottom centre of the scene in
//       1.5 s (done when it has grown and gone);
//   "m>m" a monster's own spell: shown 0.75 s at the monster.
// The count of effects running, effects().activeMagicParticles, lets the
// fights wait until every effect has played.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_object.hpp"
#include "world/board/tiles.hpp"

namespace cragholm {

class Entity;
struct ParticleRecord;

namespace UIUtils {

// `particles`: the spell's particle record (none: the callback runs at once
// and nothing is shown). `sender`: the caster. Positions are top/left on the
// layer (an emitter there has its x at left and its y at top). The callback
// runs exactly once, when the effect is done.
void doMagicParticles(const SceneParams& sceneRect, const std::string& layerId,
                      std::optional<int> level, const ParticleRecord* particles,
                      const Entity* sender, TopLeft heroPosition, TopLeft monsterPosition,
                      std::function<void()> callback);

// Scales a particle system at once while its emitter keeps its place on
// the screen (in a developer run only the scale is set).
void setSclParticles(TLObject& particle, double scaleX, double scaleY);

}  // namespace UIUtils
}  // namespace cragholm
