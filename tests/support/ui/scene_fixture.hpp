#pragma once
// The fixture of every scene test: the offscreen display at the desktop
// design size (1820 by 1024, one unit a pixel), a fresh scene manager, the
// test clock, the stand-in pictures of tests/fixtures/ui/ as the common
// resources, the English texts, a recorded click sound, the key hooks of
// the program, the entities' globals reset at both ends (CleanModelGlobals),
// and the input driver. A test plays the scene as a player
// would and asserts on the model, the scene stacks, the results and the
// log:
//
//   class MyPopupTest : public ::testing::Test, public test::SceneFixture {};
//   TEST_F(MyPopupTest, OkAnswersOne) {
//       std::optional<int> got;
//       showPopupThanks([&](int r) { got = r; });
//       tapNamed("btnOk");          // or key(SDLK_RETURN), type("abc")...
//       EXPECT_EQ(got, 1);
//       EXPECT_TRUE(scenesOnScreen().empty());
//   }
//
// Every test writes its last frame to build/screens/<suite>.<test>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/fonts.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "host/sdl/texture.hpp"
#include "support/fakes.hpp"
#include "support/model_globals.hpp"
#include "support/ui/input_driver.hpp"
#include "support/ui/pixel_check.hpp"
#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/scenes/key_hooks.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/scenes/scenes_manager.hpp"

namespace cragholm::test {

inline const std::string kUiFixtures = "tests/fixtures/ui/";

class SceneFixture : public TLFixture {
    // First made and last gone: the scenes and the driver below may hold
    // entities of the registry.
    CleanModelGlobals modelGlobals_;

  public:
    static constexpr int kWidth = 1820, kHeight = 1024;

    SceneFixture() {
        Config& c = config();
        c.isSteam = true;
        c.sceneSize = desktopSceneSize("16:9", kWidth);
        c.commonResourcesPath = kUiFixtures + "common/";
        EXPECT_TRUE(display.openOffscreen(kWidth, kHeight));
        screen->initWith(kWidth, kHeight, kWidth, kHeight, kWidth, kHeight);
        FactoryLayout layout;
        layout.width = layout.outWidth = layout.screenWidth = kWidth;
        layout.height = layout.outHeight = layout.screenHeight = kHeight;
        TLFactory::applyLayout(layout);
        // Frames are drawn when a test looks at them (snapshot()).
        loop.setDraw(nullptr);
        Lang::load("en");
        UIUtils::overrideFontsWithLanguage("en");
        c.sounds["common/menu_click"] = click;
        hookBackEnterAndKeys();
    }
    ~SceneFixture() {
        saveScreen();
        Lang::set(savedLang_);
        TLFactory::applyLayout(savedLayout_);
    }

    // The game's own pictures instead of the stand-ins, so that the frames
    // written to build/screens/ show the real screens.
    static void useGameArt() { config().commonResourcesPath = "resources/common/Common/"; }
    // The texts and fonts of another language.
    static void useLanguage(const std::string& code) {
        Lang::load(code);
        UIUtils::overrideFontsWithLanguage(code);
        settingsSET(setting_keys::lang, code, true);
    }

    // A plain scene on the screen (no scene object), drawing its own layer.
    static void showPlainScene(const std::string& id) {
        ScenesManager::registerScene(id);
        ScenesManager::setSceneRenderTable(id, {id});
        ScenesManager::pushSceneToScreen(id);
    }

    // --- Driving ---------------------------------------------------------
    void runFrames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Frames of the driver's length for that many seconds of the clock.
    void runSeconds(double seconds) {
        const double end = clock.seconds + seconds - 1e-9;
        while (clock.seconds < end)
            frame();
    }
    // Frames until the condition holds; false (a failure) after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            frame();
        }
        ADD_FAILURE() << "the condition did not come true in " << maxFrames << " frames";
        return false;
    }
    // Taps the named object of the topmost scene that has one (its centre).
    bool tapNamed(const std::string& name) {
        auto node = findNamed(name);
        if (!node) {
            ADD_FAILURE() << "no object named " << name << " on the screen";
            return false;
        }
        const auto [x, y] = centreOf(*node);
        drive.tap(x, y);
        return true;
    }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { drive.key(sym, mod); }
    void type(const std::string& text) { drive.type(text); }

    // --- Looking -----------------------------------------------------------
    // The named object of the topmost scene (HUDs first) that has one.
    std::shared_ptr<TLNode> findNamed(const std::string& name) const {
        for (const auto& id : scenesOnScreen(true)) {
            const auto& record = ScenesManager::registry().scenes.at(id);
            if (record.owner)
                if (auto node = record.owner->object(name)) return node;
        }
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> named(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(findNamed(name));
    }
    // The text of a named text object ("" when there is none).
    std::string textOf(const std::string& name) const {
        auto t = named<TLText>(name);
        return t ? t->getText() : "";
    }
    // The ids on the screen, topmost first (HUDs before scenes when asked).
    std::vector<std::string> scenesOnScreen(bool withHuds = false) const {
        std::vector<std::string> ids;
        const auto& r = ScenesManager::registry();
        if (withHuds) ids.assign(r.hudsStack.rbegin(), r.hudsStack.rend());
        ids.insert(ids.end(), r.scenesStack.rbegin(), r.scenesStack.rend());
        return ids;
    }
    std::string topScene() const {
        const auto ids = scenesOnScreen();
        return ids.empty() ? "" : ids.front();
    }
    // Draws the current frame and copies it.
    std::shared_ptr<host::Image> snapshot() {
        display.render();
        return display.snapshot();
    }
    // Writes the current frame to build/screens/<suite>.<test>[-<suffix>].png.
    void saveScreen(const std::string& suffix = "") {
        if (auto picture = snapshot()) {
            std::filesystem::create_directories("build/screens");
            picture->savePNG("build/screens/" + testName() + (suffix.empty() ? "" : "-" + suffix) +
                             ".png");
        }
    }
    // The part of the frame inside the box.
    std::shared_ptr<host::Image> crop(const SceneParams& box) {
        auto whole = snapshot();
        const int w = static_cast<int>(box.width), h = static_cast<int>(box.height);
        auto part = host::Image::blank(w, h);
        if (!whole || !part) return nullptr;
        const int x = static_cast<int>(box.left), y = static_cast<int>(box.top);
        part->copyRect(*whole, x, y, x + w, y + h, 0, 0, w, h, false);
        return part;
    }
    // Compares the box with a committed picture of tests/fixtures/ui/.
    ::testing::AssertionResult matchesGolden(const SceneParams& box, const std::string& name) {
        auto part = crop(box);
        if (!part) return ::testing::AssertionFailure() << "nothing drawn";
        return matchesPicture(*part, kUiFixtures, name, 24, 400);
    }
    static std::string testName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }

    // The click every on-screen button plays.
    std::shared_ptr<FakeSound> click = std::make_shared<FakeSound>("menu_click.ogg");

  private:
    static std::pair<double, double> centreOf(TLNode& node) {
        if (auto* button = dynamic_cast<TLButton*>(&node)) {
            auto p = button->getLoc();
            return {p.first, p.second};
        }
        if (auto* object = dynamic_cast<TLObject*>(&node)) return object->getLocation();
        return {node.x(), node.y()};
    }

    LangTable savedLang_ = Lang::current();
    FactoryLayout savedLayout_ = currentLayout();
    static FactoryLayout currentLayout() {
        FactoryLayout l;
        l.width = TLFactory::width;
        l.height = TLFactory::height;
        l.screenWidth = TLFactory::screenWidth;
        l.screenHeight = TLFactory::screenHeight;
        l.outWidth = TLFactory::outWidth;
        l.outHeight = TLFactory::outHeight;
        return l;
    }
    ScenesManager::Registry scenes_;
    host::ScopedPort<ScenesManager::Registry> scenesPort_{scenes_};
    UIUtils::EffectsState effects_;
    host::ScopedPort<UIUtils::EffectsState> effectsPort_{effects_};
    Analytics::Facade analytics_;
    host::ScopedPort<Analytics::Facade> analyticsPort_{analytics_};

  public:
    InputDriver drive{loop, input, [this](double dt) { frame(dt); }};
};

}  // namespace cragholm::test
