// The Scene base: opening, the close-once guard, the lifetime of what a
// scene starts, the release of its objects; and a small demo screen that
// opens the two generic dialogs and closes cleanly.
#include <gtest/gtest.h>

#include "core/sound.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm {
namespace {

// A demo screen: a full screen with a title, a button that asks a question
// and one that asks for a name; back leaves it. It also runs a timer, a
// delayed call and a coroutine, to show they stop with it.
class DemoScene final : public Scene {
  public:
    using Done = std::function<void(std::string)>;
    explicit DemoScene(Done done) : Scene(fullScreen()), done_(std::move(done)) {}

    std::string answer;
    int ticks = 0, frames = 0, delayed = 0;

  protected:
    void build() override {
        keep("title", TLFactory::createText("Demo", [&] {
                 TLTextOptions o;
                 o.layer = layerId();
                 o.top = 40;
                 o.left = 0;
                 o.width = 1820;
                 o.height = 60;
                 o.font = UIUtils::fontFile("heading");
                 o.size = 48;
                 return o;
             }()));
        keep("btnAsk", UIUtils::createActionButton("large", "Ask", 400, 700, layerId(), 5,
                                                   guarded([this] { ask(); })));
        keep("btnName", UIUtils::createActionButton("large", "Name", 400, 900, layerId(), 5,
                                                    guarded([this] { name(); })));
        every(1, [this] { ++ticks; });
        after(5, [this] { ++delayed; });
        spawn(countFrames());
    }
    KeyAnswer onBack() override {
        closeScene([this] { done_(answer); });
        return KeyAnswer::handled;
    }

  private:
    static Options fullScreen() {
        Options o;
        o.baseName = "Demo";
        o.exclusive = true;
        return o;
    }
    host::Task countFrames() {
        for (;;) {
            ++frames;
            co_await host::nextFrame();
        }
    }
    void ask() {
        playSoundFX("menu_click");
        ConfirmOptions q;
        q.title = "Question";
        q.message = "Is this a demo?";
        q.labels = {{"Yes"}, {"No"}};
        showPopupConfirm(std::move(q),
                         guarded([this](int r) { answer += "confirm" + std::to_string(r) + ";"; }));
    }
    void name() {
        playSoundFX("menu_click");
        KeyboardInputOptions k;
        k.title = "Name";
        k.maxLength = 10;
        showPopupKeyboardInput(std::move(k), guarded([this](const KeyboardResult& r) {
                                   answer += "name " + r.text.value_or("(none)") + ";";
                               }));
    }
    Done done_;
};

class SceneTest : public ::testing::Test, public test::SceneFixture {};

TEST_F(SceneTest, TheDemoOpensBothDialogsAndClosesCleanly) {
    std::optional<std::string> result;
    auto demo = Scene::open<DemoScene>([&](std::string r) { result = r; });
    ASSERT_TRUE(demo->isOpen());
    EXPECT_EQ(topScene(), "Demo");
    tapNamed("btnAsk");
    EXPECT_EQ(topScene(), "PopupConfirm");
    saveScreen("confirm");
    tapNamed("btn1");
    EXPECT_EQ(demo->answer, "confirm1;");
    EXPECT_EQ(click->plays, 2);  // "Ask" and "Yes"
    tapNamed("btnName");
    EXPECT_EQ(topScene(), "PopupKeyboardInput");
    type("Bo");
    saveScreen("keyboard");
    key(SDLK_RETURN);
    EXPECT_EQ(demo->answer, "confirm1;name Bo;");
    EXPECT_EQ(topScene(), "Demo");
    key(SDLK_ESCAPE);
    EXPECT_EQ(result, "confirm1;name Bo;");
    EXPECT_TRUE(scenesOnScreen().empty());
    runSeconds(1);  // the deferred clearing takes every object away
    for (const auto& o : demo->objects())
        EXPECT_FALSE(o->getProp());
}

TEST_F(SceneTest, NothingAClosedSceneStartedRunsAgain) {
    int closes = 0;
    auto demo = Scene::open<DemoScene>([&](std::string) { ++closes; });
    runSeconds(2.05);
    EXPECT_EQ(demo->ticks, 2);
    EXPECT_GT(demo->frames, 100);
    auto ask = demo->objectAs<TLButton>("btnAsk");
    ASSERT_TRUE(ask);
    key(SDLK_ESCAPE);
    ASSERT_EQ(closes, 1);
    const int ticks = demo->ticks, frames = demo->frames;
    // Its button outlives it for a moment; a press then does nothing.
    ask->trigger();
    runSeconds(6);
    EXPECT_EQ(demo->ticks, ticks);
    EXPECT_EQ(demo->frames, frames);
    EXPECT_EQ(demo->delayed, 0);  // it was due at 5 s
    EXPECT_EQ(demo->answer, "");
    EXPECT_TRUE(scenesOnScreen().empty());
}

TEST_F(SceneTest, ASceneClosesOnceAndTheSecondAttemptIsLogged) {
    int closes = 0;
    auto demo = Scene::open<DemoScene>([&](std::string) { ++closes; });
    // Back twice in one frame: the first closes, the second finds it gone.
    ScenesManager::onBackButtonPressed();
    EXPECT_EQ(ScenesManager::onBackButtonPressed(), KeyAnswer::notHandled);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(demo->isOpen());
    EXPECT_FALSE(ScenesManager::unregisterScene(demo->id()));
    EXPECT_TRUE(log.contains("ScenesManager> Error, Scene 'Demo' is not registered"));
}

TEST_F(SceneTest, AClosedScenesObjectsLeaveAFrameApartAfterAQuarterSecond) {
    auto demo = Scene::open<DemoScene>([](std::string) {});
    const auto objects = demo->objects();
    ASSERT_EQ(objects.size(), 3u);
    key(SDLK_ESCAPE);
    auto left = [&] {
        int n = 0;
        for (const auto& o : objects)
            n += o->getProp() ? 1 : 0;
        return n;
    };
    // 0.1 s to the hand-over, then 0.25 s to the first removal.
    const double closedAt = clock.seconds;
    runSeconds(0.3);
    EXPECT_EQ(left(), 3);
    ASSERT_TRUE(runUntil([&] { return left() < 3; }));
    // Each of the two delays ends on the first frame at or after it.
    EXPECT_GE(clock.seconds - closedAt, 0.35 - 1e-9);
    EXPECT_LE(clock.seconds - closedAt, 0.35 + 2.5 / 60);
    EXPECT_EQ(left(), 2);
    runFrames(1);
    EXPECT_EQ(left(), 1);
    runFrames(1);
    for (const auto& o : objects)
        EXPECT_FALSE(o->getProp());
    // The demo screen itself is gone once nothing holds it.
    std::weak_ptr<DemoScene> weak = demo;
    demo.reset();
    runFrames(1);
    EXPECT_TRUE(weak.expired());
}

// A HUD made on the base: above every scene, popups included.
class Badge final : public Scene {
  public:
    Badge() : Scene(hudOptions()) {}

  protected:
    void build() override {
        keep("btnBadge",
             UIUtils::createActionButton("small", "HUD", 10, 10, layerId(), 1, nullptr));
    }

  private:
    static Options hudOptions() {
        Options o;
        o.baseName = "Badge";
        o.hud = true;
        o.catchAllClicks = false;
        return o;
    }
};

TEST_F(SceneTest, AHudStaysAboveEveryScene) {
    auto hud = Scene::open<Badge>();
    Scene::open<DemoScene>([](std::string) {});
    showPopupConfirm(ConfirmOptions{}, [](int) {});
    const auto& r = ScenesManager::registry();
    EXPECT_EQ(r.hudsStack, (std::vector<std::string>{"Badge"}));
    EXPECT_EQ(r.scenesStack, (std::vector<std::string>{"Demo", "PopupConfirm"}));
    EXPECT_EQ(screen->copyRenderTable().back(), screen->layers.at("Badge"));
    // The HUD takes Enter first with its do-nothing handler: the popup stays.
    key(SDLK_RETURN);
    EXPECT_EQ(topScene(), "PopupConfirm");
    EXPECT_TRUE(hud->isOpen());
}

}  // namespace
}  // namespace cragholm
