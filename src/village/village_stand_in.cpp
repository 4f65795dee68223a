// Until the village hub is built: a plain screen that says so, with the
// settings one tap (or the E key) away. Esc reaches the exit prompt, as on
// the hub.
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/settings/settings_scene.hpp"
#include "village/village_scene.hpp"

namespace cragholm {

namespace {

constexpr int kLevel = 10;

// The completion given at opening is kept in done_ and runs once the scene has been closed through
// leave.
class VillageStandIn final : public Scene {
  public:
    explicit VillageStandIn(std::function<void()> done)
        : Scene(options()), done_(std::move(done)) {}

  protected:
    void build() override {
        const SceneParams s = getSceneParams();
        const std::string bg =
            "village/" + UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg";
        // The background is left out when memory is short; the shade, text and button do not
        // depend on it.
        if (!config().low_memory)
            keep("bg", UIUtils::createSceneBackgroundImage(UIUtils::commonPath(bg), layerId()));
        // At most 900 wide with 20 free on either side: a scene 800 wide gives 760, one 1200 wide
        // gives 900.
        const SceneParams box = UIUtils::centredBox(std::min(s.width - 40, 900.0), 140);
        auto shade =
            keep("shade", TLFactory::createImage(UIUtils::commonPath("confirm/popup_bg.png"),
                                                 place(box.top - 40, box.left)));
        if (shade) {
            // The shade starts 40 above the box and is 140 taller than it, so it reaches 100 below
            // the box's bottom and lies behind the settings button, which starts 10 below.
            shade->setScale(box.width / shade->getOriginalWidth(),
                            (box.height + 140) / shade->getOriginalHeight());
            shade->setTopLeftLocation(box.top - 40, box.left);
            // One level under the text and the button, so that it does not cover them.
            shade->setLevel(kLevel - 1);
        }
        keep("message",
             UIUtils::createRoleText(layerId(), Lang::text("Village", "not_built"),
                                     {box.top, box.left + 40, box.width - 80, box.height},
                                     "heading", 48, TLJustify::Center, kLevel));
        const double w = UIUtils::settings_btn_info().at("large").width;
        keep("btnSettings",
             UIUtils::createSettingsButton("large", Lang::text("Village", "settings"),
                                           box.top + box.height + 10, s.left + (s.width - w) / 2,
                                           layerId(), kLevel, guarded([this] {
                                               playSoundFX("menu_click");
                                               openSettings();
                                           }),
                                           "settings"));
    }
    KeyAnswer onKey(int key) override {
        // Both cases are tested, so the key works with or without Shift.
        if (key == 'e' || key == 'E') openSettings();
        return KeyAnswer::nothing;
    }

  public:
    // Closes it: its completion runs.
    void leave() {
        closeScene([this] {
            if (done_) done_();
        });
    }

  private:
    // Static because it runs while the base class is being constructed, before this object's own
    // members exist.
    static Options options() {
        Options o;
        o.baseName = "Village";
        o.exclusive = true;
        return o;
    }
    void openSettings() { loadSettingsScene(); }
    std::function<void()> done_;
};

}  // namespace

// The action is ignored here: whichever one is asked for, the same screen opens.
void loadVillageScene(const std::string& /*loadAction*/, std::function<void()> onSceneCompleted) {
    // One hub at a time: a new one takes the place of the old.
    std::shared_ptr<VillageStandIn> previous;
    // The loop only notes the old hub. Closing it inside the loop could change the map being
    // walked, so leave is called afterwards, and the shared pointer keeps the scene alive until
    // then.
    for (auto& [id, record] : ScenesManager::registry().scenes) {
        if (auto v = std::dynamic_pointer_cast<VillageStandIn>(record.owner)) previous = v;
    }
    if (previous) previous->leave();
    Scene::open<VillageStandIn>(std::move(onSceneCompleted));
}

}  // namespace cragholm
