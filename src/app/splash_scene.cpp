/*
 * Shows a picture and a loading text, then runs the audio loader as a coroutine on the same scene.
 * build() places the objects and schedules the loader, which hands control back to the frame loop
 * after each sound. At the end the loader closes the scene and calls the callback that the caller
 * passed in.
 */
#include "app/splash_scene.hpp"

#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "host/base/coroutine.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

constexpr double kLoaderDelay = 0.5;  // lets the splash be drawn first
constexpr double kLoadingSize = 64, kLoadingHeight = 90, kLoadingBottom = 70;
constexpr int kLevel = 10;

class SplashScene final : public Scene {
  public:
    SplashScene(std::vector<std::string> packages, std::function<void()> whenLoaded)
        : Scene(options()), packages_(std::move(packages)), whenLoaded_(std::move(whenLoaded)) {}

  protected:
    void build() override {
        const SceneParams s = getSceneParams();
        // In low-memory mode the picture is never created, which leaves the text on the black
        // clear colour.
        if (!config().low_memory) {
            const SplashPicture picture = splashPicture(config());
            if (auto image =
                    keep("splash", TLFactory::createImage(UIUtils::commonPath(picture.file),
                                                          place(0, picture.left))))
                image->setLevel(1);
        }
        // The text box ends 70 above the bottom edge: with top 0 and height 768 it starts at 608
        // and ends at 698.
        keep("loading",
             UIUtils::createRoleText(layerId(), Lang::text("Game", "loading"),
                                     {s.top + s.height - kLoadingBottom - kLoadingHeight, s.left,
                                      s.width, kLoadingHeight},
                                     "loading", kLoadingSize, TLJustify::Center, kLevel));
        after(kLoaderDelay, [this] { spawn(loadAudio(shared_from_this())); });
    }

  private:
    static Options options() {
        Options o;
        o.baseName = "Splash";
        o.exclusive = true;
        o.catchAllClicks = true;
        o.clearColor = Color{0, 0, 0, 1};
        return o;
    }

    // The loader; `self` keeps the scene alive to the end, past its close.
    static host::Task loadAudio(std::shared_ptr<Scene> self) {
        // The coroutine is static and reaches the scene through `self`, which stays in its frame
        // across every suspension.
        auto* splash = static_cast<SplashScene*>(self.get());
        GameAudioLoader loader(splash->packages_);
        // This call runs without a suspension, so no frame is drawn until it returns.
        loader.loadClickAndMusics();
        print("All Music Loaded");
        while (loader.loadNextSound())
            co_await host::nextFrame();
        print("All Sounds Loaded");
        // Moved into a local first, so the callback no longer depends on the scene once that is
        // closed.
        auto whenLoaded = std::move(splash->whenLoaded_);
        // Its picture and text go at once: the next screen may need the memory.
        splash->closeScene(nullptr);
        if (whenLoaded) whenLoaded();
    }

    void releaseObjects() override {
        for (auto& o : takeObjects())
            o->remove();
    }

    std::vector<std::string> packages_;
    std::function<void()> whenLoaded_;
};

}  // namespace

// The picture varies only when isSteam is set: "4:3" gives splash43 at left 0, while "xwide" gives
// splashxwide at left_adjust, or 0 without one. A missing or unlisted ratio keeps the plain
// splash.
SplashPicture splashPicture(const Config& c) {
    std::string base = "splash";
    double left = 0;
    if (c.isSteam) {
        const std::string ratio = c.sceneSize.ratio.value_or("16:9");
        if (ratio == "8:5") base = "splash85";
        if (ratio == "4:3") base = "splash43";
        if (ratio == "5:4") base = "splash54";
        if (ratio == "xwide") {
            base = "splashxwide";
            left = c.sceneSize.left_adjust.value_or(0);
        }
    }
    return {UIUtils::makeDeviceAdaptedImageNameIfNeeded(base) + ".jpg", left};
}

void showSplashAndLoadAudio(std::vector<std::string> packages, std::function<void()> whenLoaded) {
    Scene::open<SplashScene>(std::move(packages), std::move(whenLoaded));
}

}  // namespace cragholm
