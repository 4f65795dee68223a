/*
 * Switches between registered scenes, one switch at a time, with an animated or immediate effect.
 * showScene finds or makes the scene, then starts the switch, or queues it if one is running.
 * startSwitch stores the next scene and picks the effect, whose last action or a timer leads to
 * endStep; that makes the next scene current, tells the listener and starts the oldest waiting
 * switch. All TLDirector objects share one state, so a call on one affects the others.
 */
#include "tiralon/extras/transitions/tl_director.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "core/log.hpp"
#include "tiralon/extras/transitions/tl_transition.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_group.hpp"

namespace cragholm {

namespace {

// A switch asked for: its scene (null: away from the current one), effect
// and end listener, and the director whose call it was.
struct Switch {
    // Weak, so a queued request does not keep its director alive; if the director has gone by the
    // end, the listener's event carries a null owner.
    std::weak_ptr<TLDirector> director;
    std::shared_ptr<TLDirectorScene> scene;
    std::string sceneName;
    std::string effect;
    TLDirector::EndListener listener;
};

struct DirectorState {
    double durationMs = 800;
    std::shared_ptr<TLDirectorScene> current, next;
    std::string currentName, nextName;
    std::shared_ptr<TLGroup> currentGroup, nextGroup;
    bool transitioning = false;
    // The end listener of the running switch, and who set it.
    TLDirector::EndListener listener;
    std::weak_ptr<TLDirector> listenerOwner;
    // Counts switches, so that the end of an earlier one never ends a later.
    std::uint64_t switchId = 0;
    std::deque<Switch> waiting;
    std::map<std::string, TLDirector::SceneFactory> factories;
    std::shared_ptr<TLDirectorScene> mainScene;  // "main" is made once
};

DirectorState& state() {
    static DirectorState s;
    return s;
}

constexpr const char* kMainScene = "main";
constexpr const char* kNoSuchScene = "[WARN] TLDirector: no scene named";
constexpr const char* kSceneNotMade = "[WARN] TLDirector: the scene could not be made:";

void startSwitch(Switch request);

// The end of every effect: the old scene ends, the new one becomes current,
// the listener hears of it once, and a switch that waited starts.
void endStep(std::uint64_t id, bool pop) {
    auto& s = state();
    // Drops a callback from another switch, or a second one from the same switch: with switch 4
    // running, an end for 3 is ignored.
    if (id != s.switchId || !s.transitioning) return;
    if (s.current) s.current->onEnd();
    if (s.next) {
        s.current = s.next;
        s.currentName = s.nextName;
        // The animated effects have already built their group; pop has not, so the scene is
        // created here, after the old one's onEnd.
        s.currentGroup = pop ? s.next->onCreate() : s.nextGroup;
    }
    s.next = nullptr;
    s.nextName.clear();
    s.nextGroup = nullptr;
    // Cleared before the listener runs, so that a showScene made inside it starts at once, ahead
    // of the queue. The listener is moved out beforehand for the same reason: one set by that new
    // switch must not be wiped.
    s.transitioning = false;
    auto listener = std::move(s.listener);
    s.listener = nullptr;
    auto owner = s.listenerOwner.lock();
    s.listenerOwner.reset();
    if (listener) listener(TLDirectorEvent{owner});
    auto& after = state();
    if (!after.transitioning && !after.waiting.empty()) {
        Switch waited = std::move(after.waiting.front());
        // Removed before it starts, because a pop ends inside startSwitch and comes back here for
        // the next one.
        after.waiting.pop_front();
        startSwitch(std::move(waited));
    }
}

std::function<void()> endOf(std::uint64_t id) {
    return [id] { endStep(id, false); };
}

// Runs `params` on every object of the group; the last object's run carries
// `step` when `carry` is set. True when some action carries it.
bool animateAll(const std::shared_ptr<TLGroup>& group, TLTransitionParams params,
                const std::function<TLTransitionParams(TLNode&, TLTransitionParams)>& adjust,
                bool carry, const std::function<void()>& step) {
    if (!group) return false;
    const TLTransition transition;
    const auto objects = group->displayObjects;
    bool carried = false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        TLTransitionParams p = adjust ? adjust(*objects[i], params) : params;
        const bool last = i + 1 == objects.size();
        // One object alone reports the end, or the step would run once per object.
        if (last && carry) p.onComplete = [step](const std::shared_ptr<TLNode>&) { step(); };
        auto action = transition.run(objects[i], p);
        if (last && carry && action) carried = true;
    }
    return carried;
}

// Where nothing animated can carry a step (no objects, or a last object of a
// kind that does not animate), a plain timer of the same length does.
void carryAnyway(bool carried, double ms, std::function<void()> step) {
    if (!carried) TLTransition::startTimer(ms, std::move(step));
}

// (xx, yy) is where the new scene starts, and the objects move by the opposite. Sliding left on a
// stage 768 wide, an old object at 100 ends at -668. The new group stands at 768 and its object at
// 100 also goes to -668, so it comes to rest at 768 - 668 = 100 on the stage.
void slide(std::uint64_t id, double xx, double yy) {
    auto& s = state();
    const double ms = s.durationMs;
    TLTransitionParams move;
    move.type = TLTransition::MOVE;
    move.time = ms;
    auto back = [xx, yy](TLNode& node, TLTransitionParams p) {
        p.x = node.x() - xx;
        p.y = node.y() - yy;
        return p;
    };
    const bool hadCurrent = s.currentGroup != nullptr;
    bool carried = animateAll(s.currentGroup, move, back, true, endOf(id));
    if (s.next) {
        s.nextGroup = s.next->onCreate();
        if (s.nextGroup) {
            s.nextGroup->assignX(xx);
            s.nextGroup->assignY(yy);
        }
        // The new group carries the end only when there was no old one. animateAll stands left of
        // the || because a true carried would otherwise skip it and leave the new scene unmoved.
        carried = animateAll(s.nextGroup, move, back, !hadCurrent, endOf(id)) || carried;
    }
    carryAnyway(carried, ms, endOf(id));
}

TLTransitionParams fadeTo(double alpha, double ms) {
    TLTransitionParams p;
    p.type = TLTransition::ALPHA;
    p.alpha = alpha;
    p.time = ms;
    return p;
}

void fadeInNext(std::uint64_t id, double ms) {
    auto& s = state();
    if (id != s.switchId) return;
    if (!s.next) {
        TLTransition::startTimer(0, endOf(id));
        return;
    }
    s.nextGroup = s.next->onCreate();
    if (s.nextGroup) {
        // Made transparent before the fade starts, so that the objects do not show at full alpha
        // first.
        for (const auto& o : s.nextGroup->displayObjects)
            o->setAlpha(0);
    }
    carryAnyway(animateAll(s.nextGroup, fadeTo(1, ms), nullptr, true, endOf(id)), ms, endOf(id));
}

void fadeThrough(std::uint64_t id) {
    auto& s = state();
    // Two fades share the time: 800 ms gives 400 out and 400 in. With one side missing, the other
    // takes all 800.
    const double half = (!s.currentGroup || !s.next) ? s.durationMs : s.durationMs / 2;
    if (!s.currentGroup) {
        fadeInNext(id, half);
        return;
    }
    // The next scene is not created until the old one has faded, as it is fadeInNext that calls
    // its onCreate.
    std::function<void()> step =
        s.next ? std::function<void()>([id, half] { fadeInNext(id, half); }) : endOf(id);
    if (half <= 0) {
        // No time: the old scene is out at once and the new one comes in now.
        animateAll(s.currentGroup, fadeTo(0, 0), nullptr, false, nullptr);
        step();
        return;
    }
    carryAnyway(animateAll(s.currentGroup, fadeTo(0, half), nullptr, true, step), half, step);
}

void crossFade(std::uint64_t id) {
    auto& s = state();
    const double ms = s.durationMs;
    // Both fades take the full time. The new scene carries the end if there is one, otherwise the
    // old one does.
    bool carried = animateAll(s.currentGroup, fadeTo(0, ms), nullptr, !s.next, endOf(id));
    if (s.next) {
        s.nextGroup = s.next->onCreate();
        if (s.nextGroup) {
            for (const auto& o : s.nextGroup->displayObjects)
                o->setAlpha(0);
        }
        carried = animateAll(s.nextGroup, fadeTo(1, ms), nullptr, true, endOf(id)) || carried;
    }
    carryAnyway(carried, ms, endOf(id));
}

void startSwitch(Switch request) {
    auto& s = state();
    s.next = std::move(request.scene);
    s.nextName = request.sceneName;
    s.nextGroup = nullptr;
    if (request.listener) {
        s.listener = std::move(request.listener);
        s.listenerOwner = request.director;
    }
    s.transitioning = true;
    // The state must be in place by here: the effects read s.next, and endStep checks both the
    // flag and this number, possibly before this function returns.
    const std::uint64_t id = ++s.switchId;
    const double w = TLFactory::outWidth;
    const double h = TLFactory::outHeight;
    const std::string& e = request.effect;
    if (e == "slidetoleft")
        slide(id, w, 0);
    else if (e == "slidetoright")
        slide(id, -w, 0);
    else if (e == "slidetotop")
        slide(id, 0, h);
    else if (e == "slidetobottom")
        slide(id, 0, -h);
    else if (e == "fade")
        fadeThrough(id);
    else if (e == "crossfade")
        crossFade(id);
    else
        endStep(id, true);  // "pop", and every name not known
}

}  // namespace

std::shared_ptr<TLDirector> TLDirector::create(std::string directorName) {
    return std::shared_ptr<TLDirector>(new TLDirector(std::move(directorName)));
}

void TLDirector::registerScene(const std::string& sceneName, SceneFactory factory) {
    state().factories[sceneName] = std::move(factory);
}

void TLDirector::reset() {
    // Drops the queue and a running switch without calling onEnd or a listener. The factories go
    // too, so scenes must be registered again, and the time returns to 800 ms.
    state() = DirectorState{};
}

// Returns the scene at once, even if its switch has to wait. The factory runs at the call, not
// when the switch starts, and runs again on each call for names other than main. An unknown name
// or a null scene returns null before the running switch or the queue is touched.
std::shared_ptr<TLDirectorScene> TLDirector::showScene(const std::optional<std::string>& sceneName,
                                                       const std::string& effect,
                                                       EndListener onEndListener) {
    auto& s = state();
    Switch request{weak_from_this(), nullptr, sceneName.value_or(""), effect,
                   std::move(onEndListener)};
    if (sceneName) {
        const auto found = s.factories.find(*sceneName);
        if (found == s.factories.end() || !found->second) {
            print(kNoSuchScene, *sceneName);
            return nullptr;
        }
        if (*sceneName == kMainScene) {
            if (!s.mainScene) s.mainScene = found->second();
            request.scene = s.mainScene;
        } else {
            request.scene = found->second();
        }
        if (!request.scene) {
            print(kSceneNotMade, *sceneName);
            return nullptr;
        }
    }
    auto scene = request.scene;
    if (s.transitioning)
        s.waiting.push_back(std::move(request));
    else
        startSwitch(std::move(request));
    return scene;
}

void TLDirector::hideCurrentScene(const std::string& effect) {
    showScene(std::nullopt, effect);
}

void TLDirector::setTime(double ms) {
    // Read when an effect starts, so a running switch keeps its length.
    state().durationMs = ms;
}
double TLDirector::getTime() {
    return state().durationMs;
}
bool TLDirector::isTransitioning() {
    return state().transitioning;
}
std::shared_ptr<TLDirectorScene> TLDirector::getCurrentScene() {
    return state().current;
}
std::shared_ptr<TLDirectorScene> TLDirector::getNextScene() {
    return state().next;
}
std::shared_ptr<TLGroup> TLDirector::getCurrentSceneGroup() {
    return state().currentGroup;
}
std::shared_ptr<TLGroup> TLDirector::getNextSceneGroup() {
    // Null until the effect calls onCreate: in the first half of a fade from an old scene there is
    // a next scene but no group yet.
    return state().next ? state().nextGroup : nullptr;
}
std::string TLDirector::getCurrentSceneName() {
    return state().currentName;
}

}  // namespace cragholm
