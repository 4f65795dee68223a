#pragma once
// The scene director: switches the screen from one full-screen scene to the
// next with an animated effect (slides in four directions, an immediate
// "pop", a fade through, a cross-fade), ends the old scene and tells an end
// listener once the switch is over. Scenes are made by name from a registry
// of scene factories: every switch makes a fresh scene object, except for
// "main", which is made once and reused.
//
// One director state serves the whole program (every director object shares
// it). A switch asked for while another runs waits for that one to end and
// then starts, in the order asked. Durations are in milliseconds; a duration
// of 0 switches at once and ends on the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

class TLGroup;
class TLDirector;

// What the director shows: onCreate builds the scene's display objects and
// returns its group (whose displayObjects are animated); onEnd ends the
// scene and removes its objects.
class TLDirectorScene {
  public:
    virtual ~TLDirectorScene() = default;
    virtual std::shared_ptr<TLGroup> onCreate() = 0;
    virtual void onEnd() = 0;
};

// Handed to the end listener: the director whose call set it.
struct TLDirectorEvent {
    std::shared_ptr<TLDirector> target;
};

class TLDirector : public std::enable_shared_from_this<TLDirector> {
  public:
    using SceneFactory = std::function<std::shared_ptr<TLDirectorScene>()>;
    using EndListener = std::function<void(const TLDirectorEvent&)>;

    static std::shared_ptr<TLDirector> create(std::string directorName = "");

    // The scenes that showScene can make, by name.
    static void registerScene(const std::string& sceneName, SceneFactory factory);
    // Forgets every registered scene and the whole director state (the
    // scenes still recorded are dropped without being ended).
    static void reset();

    // Switches to the scene of that name (none: away from the current scene)
    // with the effect: "slidetoleft", "slidetoright", "slidetotop",
    // "slidetobottom", "pop", "fade" or "crossfade"; any other name is a pop.
    // Returns the scene made, or null without a name or when no scene of
    // that name is registered (then nothing starts and it is logged).
    std::shared_ptr<TLDirectorScene> showScene(const std::optional<std::string>& sceneName,
                                               const std::string& effect = "",
                                               EndListener onEndListener = {});
    // Animates the current scene out; it stays recorded as current.
    void hideCurrentScene(const std::string& effect = "");

    // The effect duration of every later effect of every director.
    static void setTime(double ms);
    static double getTime();
    static bool isTransitioning();
    static std::shared_ptr<TLDirectorScene> getCurrentScene();
    static std::shared_ptr<TLDirectorScene> getNextScene();
    static std::shared_ptr<TLGroup> getCurrentSceneGroup();
    static std::shared_ptr<TLGroup> getNextSceneGroup();
    static std::string getCurrentSceneName();

    void addScene(std::shared_ptr<TLDirectorScene> scene) { scenes.push_back(std::move(scene)); }

    std::string name;
    // What addScene collected; the director itself never reads it.
    std::vector<std::shared_ptr<TLDirectorScene>> scenes;

  protected:
    explicit TLDirector(std::string directorName) : name(std::move(directorName)) {}
};

}  // namespace cragholm
