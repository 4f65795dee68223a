/*
 * Covers the scene in black, stacks one button per language below the logo, and passes the pressed
 * button's code, or the fallback code on back, through close() to the caller.
 */
#include "village/settings/language_select_popup.hpp"

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {

namespace {

constexpr double kLogoTop = 80, kLogoWidth = 460;
constexpr double kFirstButton = 337, kButtonStep = 68;
constexpr int kLevel = 10;

class LanguageSelectPopup final : public Popup<std::string> {
  public:
    explicit LanguageSelectPopup(Callback done) : Popup("PopupLanguageSelect", std::move(done)) {}

  protected:
    void build() override {
        const SceneParams s = getSceneParams();
        TLShapeOptions cover;
        cover.layer = layerId();
        cover.rgb = {0, 0, 0};
        keep("cover", TLFactory::createRect(s.top, s.left, s.width, s.height, cover));
        // Devices get the logo at the left edge; elsewhere it is centred by its assumed width, so
        // a scene 800 wide puts it at 170.
        const double logoLeft = config().isDevice ? s.left : s.left + (s.width - kLogoWidth) / 2;
        if (auto logo = keep("logo", TLFactory::createImage(UIUtils::commonPath("village/logo.png"),
                                                            place(s.top + kLogoTop, logoLeft))))
            logo->setLevel(kLevel);
        const double width = UIUtils::action_btn_info().at("xlarge").width;
        // Buttons start 337, 405, 473 and so on below the top, in the order of the language table.
        double top = s.top + kFirstButton;
        for (const auto& [code, name] : Lang::current().languageNames()) {
            // The handler copies the code, because it runs after the loop's reference has gone.
            keep("btn_" + code,
                 UIUtils::createActionButton("xlarge", name, top, s.left + (s.width - width) / 2,
                                             layerId(), kLevel, guarded([this, code = code] {
                                                 playSoundFX("menu_click");
                                                 close(code);
                                             })));
            top += kButtonStep;
        }
    }
    // Back counts as an answer, so the caller receives a usable code this way too.
    KeyAnswer onBack() override {
        close(std::string(Lang::kFallbackCode));
        return KeyAnswer::handled;
    }
};

}  // namespace

void showPopupLanguageSelect(std::function<void(const std::string& code)> onPopupClosed) {
    Scene::open<LanguageSelectPopup>([done = std::move(onPopupClosed)](std::string code) {
        if (done) done(code);
    });
}

}  // namespace cragholm
