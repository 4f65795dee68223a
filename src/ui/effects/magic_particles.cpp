/*
 * Plays a particle effect on the hero or the monster, or as a bolt between them. doMagicParticles
 * picks the direction and end scale from the sender's class and the JSON record, packs them in a
 * Plan and spawns play, which moves, grows or simply shows a particle object. A bolt also
 * schedules burst, a second object at its target. The coroutines and delayed calls of one effect
 * share an Effect, whose done() lowers the running count in effects() and calls back, at most
 * once.
 */
#include "ui/effects/magic_particles.hpp"

#include <cmath>

#include "core/config.hpp"
#include "core/delayed_call.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/item_components.hpp"
#include "host/base/coroutine.hpp"
#include "host/sdl/particle_draw.hpp"
#include "ui/effects/clear_ui_elements.hpp"

namespace cragholm::UIUtils {

namespace {

constexpr double kBoltSeconds = 1.2;
// Shorter than the bolt's flight, so the burst appears about 0.15 s before the bolt is removed.
constexpr double kBurstAfter = 1.05;
constexpr double kBurstSeconds = 0.35;
constexpr double kGrowSeconds = 1.5;
constexpr double kMonsterSelfSeconds = 0.75;

enum class Direction { HeroToMonster, MonsterToHero, HeroSelf, MonsterSelf };

struct Scale {
    double x = 1, y = 1;
};

// One running effect: done once, giving its count back and calling back.
struct Effect {
    std::function<void()> callback;
    bool finished = false;
    void done() {
        if (finished) return;
        finished = true;
        // The count drops before the callback, so a callback that reads it or starts another
        // effect no longer finds this one counted.
        --effects().activeMagicParticles;
        if (callback) callback();
    }
};

// Handed to the coroutines by value, as they run on after doMagicParticles has returned.
struct Plan {
    std::string layerId;
    std::optional<int> level;
    std::string pexName;
    std::shared_ptr<const host::ParticlePlugin> plugin;
    Direction direction = Direction::HeroSelf;
    Scale endScale;
    TopLeft from, to;  // the emitter's start, and where a bolt goes
};

host::ParticleProp* systemOf(TLObject& particle) {
    return dynamic_cast<host::ParticleProp*>(particle.getProp());
}

// A particle object of the plan's file with its emitter at `at`.
std::shared_ptr<TLObject> makeParticle(const Plan& plan, TopLeft at) {
    TLPlaceOptions o;
    o.layer = plan.layerId;
    auto particle = TLFactory::createParticle(plan.pexName, plan.plugin, o);
    if (!particle) return nullptr;
    if (plan.level) particle->setLevel(*plan.level);
    if (auto* emitter = particle->emitterOf()) emitter->setLocation(at.left, at.top);
    return particle;
}

// The chosen direction's entry: a non-empty record, or null.
const Json* entryOf(const Json& particles, const char* key) {
    if (!particles.is_object()) return nullptr;
    auto it = particles.find(key);
    // An empty object counts as absent: a hero's record with "h>m": {} gives the effect on the
    // hero, not a bolt.
    if (it == particles.end() || !it->is_object() || it->empty()) return nullptr;
    return &*it;
}

// Each axis falls back by itself: an entry with only endScaleX 2 and a fallback of 4.5 gives 2 by
// 4.5. A value that is not a number is ignored.
Scale endScaleOf(const Json* entry, double fallback) {
    Scale s{fallback, fallback};
    if (!entry) return s;
    if (auto x = entry->find("endScaleX"); x != entry->end() && x->is_number())
        s.x = x->get<double>();
    if (auto y = entry->find("endScaleY"); y != entry->end() && y->is_number())
        s.y = y->get<double>();
    return s;
}

// Grows a system to the end scale while its emitter keeps its spot on the
// screen: each frame step() puts the emitter back whenever the scale has
// passed a whole number, and answers false once the scale has reached the
// end (the scaling itself ends the growth in any case, so an end scale
// below 1 ends too).
class Growth {
  public:
    Growth(host::ParticleProp& system, Scale end) : system_(system), end_(end) {
        const host::Point start = system.getScl();
        // Position times scale is the spot to keep. An emitter at 100 under scale 1 must move to
        // 50 once the scale is 2. This is read before seekScl starts to change the scale.
        lx_ = system.emitter().x * start.x;
        ly_ = system.emitter().y * start.y;
        growX_ = end.x > start.x;
        growY_ = end.y > start.y;
        wholeX_ = std::floor(start.x);
        wholeY_ = std::floor(start.y);
        scaling_ = system.seekScl(end.x, end.y, kGrowSeconds, host::Ease::EaseIn);
    }
    const std::shared_ptr<host::Action>& scaling() const { return scaling_; }

    bool step() {
        // With isDev set the emitter is not moved, and the caller's loop ends when the scaling
        // stops being busy.
        if (config().isDev) return true;  // the scale alone
        const host::Point s = system_.getScl();
        if (std::floor(s.x) != wholeX_ || std::floor(s.y) != wholeY_) {
            wholeX_ = std::floor(s.x);
            wholeY_ = std::floor(s.y);
            // A scale of zero on either axis would divide by zero, so the emitter then stays where
            // it was.
            if (s.x != 0 && s.y != 0) system_.emitter().setLocation(lx_ / s.x, ly_ / s.y);
            return true;
        }
        // Rounding up makes a growing axis count as finished within its last unit: with an end of
        // 30, a scale of 29.2 is enough. A shrinking or unchanged axis uses the opposite
        // comparison, and both axes must be finished.
        const bool reachedX = growX_ ? std::ceil(s.x) >= end_.x : std::ceil(s.x) <= end_.x;
        const bool reachedY = growY_ ? std::ceil(s.y) >= end_.y : std::ceil(s.y) <= end_.y;
        return !(reachedX && reachedY);
    }

  private:
    host::ParticleProp& system_;
    Scale end_;
    double lx_ = 0, ly_ = 0;
    bool growX_ = true, growY_ = true;
    double wholeX_ = 0, wholeY_ = 0;
    std::shared_ptr<host::Action> scaling_;
};

// Shows the hit at the bolt's target and ends the whole effect. done() is called as soon as the
// burst is shown, not after its 0.35 s, and also when no particle object could be made, so the
// caller is not left waiting.
host::Task burst(Plan plan, std::shared_ptr<Effect> effect) {
    auto particle = makeParticle(plan, plan.to);
    if (particle) {
        setSclParticles(*particle, plan.endScale.x, plan.endScale.y);
        callWithDelay(kBurstSeconds, [particle] { particle->remove(); });
    }
    effect->done();
    co_return;
}

host::Task play(Plan plan, std::shared_ptr<Effect> effect) {
    auto particle = makeParticle(plan, plan.from);
    if (!particle) {
        // Without a particle object the effect still ends properly: the count is given back and
        // the callback runs.
        effect->done();
        co_return;
    }
    switch (plan.direction) {
        case Direction::HeroToMonster:
        case Direction::MonsterToHero: {
            auto* system = systemOf(*particle);
            auto move = system ? system->seekEmitterLoc(plan.to.left, plan.to.top, kBoltSeconds,
                                                        host::Ease::EaseIn)
                               : nullptr;
            // Scheduled before the flight is awaited, so that the two overlap. This branch doesn't
            // call done() itself; burst does it through the shared effect.
            callWithDelay(kBurstAfter,
                          [plan, effect] { host::coroutines().spawn(burst(plan, effect)); });
            if (move) {
                co_await move->done();
            } else {
                // With no movement to await, the object stays for the same time as a flight would
                // take.
                co_await host::seconds(kBoltSeconds);
            }
            particle->remove();
            break;
        }
        case Direction::HeroSelf:
            if (auto* system = systemOf(*particle)) {
                Growth growth(*system, plan.endScale);
                if (const auto scaling = growth.scaling()) {
                    while (scaling->isBusy()) {
                        co_await host::nextFrame();
                        if (!growth.step()) break;
                    }
                    // step() may end the loop before the scaling is complete, so the rest is
                    // awaited before the object is removed.
                    co_await scaling->done();
                }
            }
            particle->remove();
            effect->done();
            break;
        case Direction::MonsterSelf:
            setSclParticles(*particle, plan.endScale.x, plan.endScale.y);
            // The coroutine ends right after this call; the captured pointers keep the object and
            // the effect alive until the delay is over.
            callWithDelay(kMonsterSelfSeconds, [particle, effect] {
                particle->remove();
                effect->done();
            });
            break;
    }
}

}  // namespace

void setSclParticles(TLObject& particle, double scaleX, double scaleY) {
    auto* system = systemOf(particle);
    if (!system) return;
    if (!config().isDev && scaleX != 0 && scaleY != 0) {
        const host::Point now = system->getScl();
        auto& emitter = system->emitter();
        // Keeps the emitter's spot on the screen: at 100 under scale 1, a new scale of 4 puts it
        // at 25, and 25 times 4 is 100 again. It needs the old scale, so setScl comes afterwards.
        emitter.setLocation(emitter.x * now.x / scaleX, emitter.y * now.y / scaleY);
    }
    system->setScl(scaleX, scaleY);
}

void doMagicParticles(const SceneParams& sceneRect, const std::string& layerId,
                      std::optional<int> level, const ParticleRecord* particles,
                      const Entity* sender, TopLeft heroPosition, TopLeft monsterPosition,
                      std::function<void()> callback) {
    // With no record the callback runs at once, inside this call, and the count is not touched.
    if (!particles) {
        if (callback) callback();
        return;
    }
    // Raised before the coroutine is spawned, so the effect is counted from this call on; done()
    // takes it back.
    ++effects().activeMagicParticles;
    auto effect = std::make_shared<Effect>();
    effect->callback = std::move(callback);

    Plan plan;
    plan.layerId = layerId;
    plan.level = level;
    plan.pexName = particles->pexName;
    plan.plugin = particles->pexPlugin;
    // No sender gives an empty class, which takes the last branch below: an effect on the hero at
    // scale 30.
    const std::string casterClass = sender ? sender->ent.entityClass : "";
    if (casterClass == "Hero") {
        const Json* toMonster = entryOf(particles->json, "h>m");
        // A bolt entry wins over a self entry. When neither exists, endScaleOf receives null and
        // returns the fallback, here 30.
        plan.direction = toMonster ? Direction::HeroToMonster : Direction::HeroSelf;
        plan.endScale = toMonster ? endScaleOf(toMonster, 4.5)
                                  : endScaleOf(entryOf(particles->json, "h>h"), 30);
    } else if (casterClass == "Monster") {
        const Json* toHero = entryOf(particles->json, "m>h");
        plan.direction = toHero ? Direction::MonsterToHero : Direction::MonsterSelf;
        plan.endScale =
            toHero ? endScaleOf(toHero, 50) : endScaleOf(entryOf(particles->json, "m>m"), 6);
    } else {
        plan.direction = Direction::HeroSelf;
        plan.endScale = {30, 30};
    }
    switch (plan.direction) {
        case Direction::HeroToMonster:
            plan.from = heroPosition;
            plan.to = monsterPosition;
            break;
        case Direction::MonsterToHero:
            plan.from = monsterPosition;
            plan.to = heroPosition;
            break;
        case Direction::HeroSelf:
            // Placed from the scene rectangle, not from heroPosition; `to` stays unset, as only
            // bolts use it.
            plan.from = {sceneRect.top + sceneRect.height, sceneRect.left + sceneRect.width / 2};
            break;
        case Direction::MonsterSelf:
            plan.from = monsterPosition;
            break;
    }
    host::coroutines().spawn(play(std::move(plan), std::move(effect)));
}

}  // namespace cragholm::UIUtils
