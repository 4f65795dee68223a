#pragma once
// The base of every screen, popup and HUD of the game.
//
// A scene owns its id, its layers (registered with the scene manager under
// its id), its display objects (by name when a test or the scene itself
// looks them up) and a lifetime token that every timer, delayed call and
// coroutine it starts carries: once the scene is closed, none of them runs
// again. Back, Enter and keys reach it through its virtual handlers while it
// is the topmost shown scene. A popup is a Popup<Result>: closing it is the
// close-once guard, then its result callback, then the release of its
// objects 0.1 s later through the deferred clearing.
//
//   class ThanksPopup : public Popup<int> {
//     public:
//       explicit ThanksPopup(Callback done) : Popup("PopupThanks", std::move(done)) {}
//     protected:
//       void build() override {
//           const SceneParams box = UIUtils::centredBox(600, 512);
//           keep("bg", TLFactory::createImage(UIUtils::commonPath("confirm/popup_bg.png"),
//                                             place(box.top, box.left)));
//           keep("btnOk", UIUtils::createActionButton("small", "OK", box.top + 400,
//                                                     box.left + 250, layerId(), 10,
//                                                     guarded([this] { close(1); })));
//       }
//       KeyAnswer onBack() override { close(0); return KeyAnswer::handled; }
//   };
//   void showPopupThanks(ThanksPopup::Callback done) { Scene::open<ThanksPopup>(std::move(done)); }
//
// A test opens it on the scene fixture (tests/support/ui/scene_fixture.hpp)
// and plays it as a player would:
//
//   TEST_F(ThanksTest, OkAnswersOne) {
//       std::optional<int> got;
//       showPopupThanks([&](int r) { got = r; });
//       tapNamed("btnOk");
//       EXPECT_EQ(got, 1);
//       EXPECT_TRUE(scenesOnScreen().empty());
//   }
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/config.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/lifetime.hpp"
#include "host/base/scheduler.hpp"
#include "tiralon/tl_factory.hpp"
#include "tiralon/tl_node.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm {

class Scene : public std::enable_shared_from_this<Scene> {
  public:
    struct Options {
        std::string baseName;             // the id is ScenesManager::genSceneId(baseName)
        bool exclusive = false;           // a full screen: hides what lies below
        bool catchAllClicks = true;       // no touch reaches the layers below
        std::optional<Color> clearColor;  // an exclusive scene's; none: the default
        bool popup = false;               // pushed at once over the current screen
        bool hud = false;                 // on the HUD stack, above every scene
        bool offScreen = false;           // registered and built, but not pushed
        // Drawn as layers of another registered scene: its own layer (and
        // every further one) is registered for that scene, the id is
        // `baseName` as given, and it has no handlers of its own. The host
        // scene decides what is drawn; closing unregisters the layers.
        std::optional<std::string> hostSceneId;
    };
    explicit Scene(Options options) : options_(std::move(options)) {}
    virtual ~Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes a scene of type S, registers it, builds it and puts it on the
    // screen. The scene manager keeps it alive until it closes.
    template <class S, class... Args>
    static std::shared_ptr<S> open(Args&&... args) {
        auto scene = std::make_shared<S>(std::forward<Args>(args)...);
        scene->start();
        return scene;
    }

    const std::string& id() const { return id_; }
    // Registered and not closed yet.
    bool isOpen() const { return open_; }
    // The id of one of its layers: the scene id followed by the suffix
    // ("" is its own layer).
    std::string layerId(std::string_view suffix = "") const { return id_ + std::string(suffix); }

    // A display object kept under that name, or null.
    std::shared_ptr<TLNode> object(std::string_view name) const;
    template <class T>
    std::shared_ptr<T> objectAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(object(name));
    }
    // Every object it keeps, in the order kept.
    const std::vector<std::shared_ptr<TLNode>>& objects() const { return objects_; }

  protected:
    // The options of a popup named `baseName`: pushed over the current
    // screen, not exclusive, catching every touch.
    static Options popupOptions(std::string baseName) {
        Options o;
        o.baseName = std::move(baseName);
        o.popup = true;
        return o;
    }
    // Creates the display objects; runs once, inside open().
    virtual void build() = 0;
    // Back (or Esc), Enter and released keys while this is the topmost shown
    // scene. By default back passes on to the scene below, and Enter and keys
    // stop here doing nothing.
    virtual KeyAnswer onBack() { return KeyAnswer::noHandler; }
    virtual KeyAnswer onEnter() { return KeyAnswer::nothing; }
    virtual KeyAnswer onKey(int /*key*/) { return KeyAnswer::nothing; }

    // A further layer, "<id><suffix>"; null when refused. What the scene
    // draws is its render table (its own layer alone unless it sets one); a
    // hosted scene's layers are drawn as the host's render table says.
    std::shared_ptr<host::Layer> addLayer(std::string_view suffix, bool catchAllClicks = false);
    void setRenderTable(const std::vector<std::string>& suffixes);

    // Keeps a display object (with a name: found again by object(name) and
    // by the tests' tapNamed). A null object is passed through, not kept.
    template <class T>
    std::shared_ptr<T> keep(std::string name, std::shared_ptr<T> node) {
        if (!node) return node;
        node->name = name;
        named_[std::move(name)] = node;
        objects_.push_back(node);
        return node;
    }
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> node) {
        if (node) objects_.push_back(node);
        return node;
    }
    // Placement on one of its layers.
    TLPlaceOptions place(double top, double left, std::string_view layerSuffix = "") const;

    // A handler that does nothing once the scene has closed: for buttons and
    // listeners, which may outlive the scene by a few frames.
    template <class F>
    auto guarded(F fn) {
        return [weak = weak_from_this(), fn = std::move(fn)](auto&&... args) {
            auto self = weak.lock();
            if (!self || !self->isOpen()) return;
            if constexpr (std::is_invocable_v<F&, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else  // (through a generic lambda, so clang checks it only when taken)
                [](auto& f, auto&&...) { f(); }(fn, args...);
        };
    }
    // Work that stops with the scene: a delayed call, a repeating timer
    // (`repeats` 0: until the scene closes; a span of 0 or less is refused)
    // and a coroutine.
    void after(double seconds, std::function<void()> fn);
    host::Scheduler::TimerId every(double seconds, std::function<void()> fn, int repeats = 0);
    host::Coroutines::Id spawn(host::Task task);
    std::weak_ptr<const void> lifetime() const { return token_.token(); }

    // The close-once guard: unregisters the scene (false when it was closed
    // already: nothing else happens), stops its timers and coroutines, calls
    // `report` (the result callback), then releases its objects.
    bool closeScene(const std::function<void()>& report);
    // What closing does with the objects: hands them to the deferred
    // clearing 0.1 s later.
    virtual void releaseObjects();
    // Takes every object out of the scene's keeping (for releaseObjects).
    std::vector<std::shared_ptr<TLNode>> takeObjects();

  private:
    void start();
    const Options options_;
    std::string id_;
    bool open_ = false;
    std::vector<std::string> renderTable_;
    std::vector<std::string> hostedLayers_;  // layers registered for the host scene
    std::vector<std::shared_ptr<TLNode>> objects_;
    std::map<std::string, std::shared_ptr<TLNode>, std::less<>> named_;
    host::Lifetime token_;
};

// A popup answering one result: registered over the current screen, not
// exclusive, catching every touch.
template <class Result>
class Popup : public Scene {
  public:
    using Callback = std::function<void(Result)>;
    Popup(std::string baseName, Callback callback)
        : Scene(popupOptions(std::move(baseName))), callback_(std::move(callback)) {}

  protected:
    // Closes once: the callback gets the result; a second close does nothing.
    bool close(Result result) {
        return closeScene([&] {
            if (callback_) callback_(std::move(result));
        });
    }

  private:
    Callback callback_;
};

}  // namespace cragholm
