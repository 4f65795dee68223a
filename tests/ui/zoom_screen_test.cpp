// The zoom-and-pan HUD: shown and hidden, opened and closed, zoomed, reset
// and dragged, with the pause flag it holds while open.
#include <gtest/gtest.h>

#include "support/ui/scene_fixture.hpp"
#include "ui/hud/zoom_screen.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

class ZoomScreenTest : public ::testing::Test, public test::SceneFixture {
  protected:
    ZoomScreenTest() { useGameArt(); }
    std::shared_ptr<TLButton> button(const std::string& name) { return named<TLButton>(name); }
    bool shown(const std::string& name) {
        auto b = button(name);
        return b && b->visible;
    }
    host::Point scale() const { return screen->viewport->scale(); }
    host::Point offset() const { return screen->viewport->offset(); }
};

TEST_F(ZoomScreenTest, MadeClosedAndOffTheScreenThenShownAndHidden) {
    auto hud = loadHUDZoomScreen();
    ASSERT_TRUE(hud);
    EXPECT_EQ(zoomScreenHud(), hud);
    EXPECT_TRUE(ScenesManager::registry().scenes.count("ZoomLayer"));
    EXPECT_TRUE(ScenesManager::registry().hudsStack.empty());
    EXPECT_FALSE(hud->zoomOpen());

    hud->show();
    hud->show();  // already there: nothing, no error
    EXPECT_EQ(ScenesManager::registry().hudsStack, (std::vector<std::string>{"ZoomLayer"}));
    EXPECT_FALSE(log.contains("already pushed"));
    EXPECT_TRUE(shown("btn_zoomON"));
    EXPECT_FALSE(shown("btn_zoomOFF"));
    // Closed, it draws its button layer alone.
    EXPECT_EQ(ScenesManager::getScene("ZoomLayer")->renderTable,
              (std::vector<std::string>{"ZoomLayerHUD"}));

    hud->hide();
    hud->hide();  // off the screen already: nothing
    EXPECT_TRUE(ScenesManager::registry().hudsStack.empty());
    EXPECT_FALSE(session().gamePaused());
    EXPECT_TRUE(ScenesManager::registry().scenes.count("ZoomLayer"));  // never unregistered
}

TEST_F(ZoomScreenTest, OpensPausedZoomsAndResetsThenCloses) {
    // A screen below, which the zoom magnifies with the buttons.
    showPlainScene("Below");
    auto bg = UIUtils::createSceneBackgroundImage(UIUtils::commonPath("bg_pc.jpg"), "Below");
    auto hud = loadHUDZoomScreen();
    hud->show();
    const host::Point initialScale = scale();
    tapNamed("btn_zoomON");
    EXPECT_TRUE(hud->zoomOpen());
    EXPECT_TRUE(session().gamePaused());
    EXPECT_EQ(click->plays, 1);
    EXPECT_EQ(ScenesManager::getScene("ZoomLayer")->renderTable,
              (std::vector<std::string>{"ZoomLayer", "ZoomLayerHUD"}));
    for (const char* name : {"btn_zoomOFF", "btn_zoomOUT", "btn_zoomIN"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("btn_zoomON"));
    // Not zoomed: zooming out is not possible.
    EXPECT_FALSE(button("btn_zoomOUT")->enabled);

    tapNamed("btn_zoomIN");
    EXPECT_DOUBLE_EQ(hud->increment(), -0.2);
    EXPECT_DOUBLE_EQ(scale().x, initialScale.x * 0.8);
    EXPECT_DOUBLE_EQ(scale().y, initialScale.y * 0.8);
    EXPECT_TRUE(button("btn_zoomOUT")->enabled);
    saveScreen("zoomed");
    tapNamed("btn_zoomOUT");
    EXPECT_DOUBLE_EQ(hud->increment(), 0);
    EXPECT_FALSE(button("btn_zoomOUT")->enabled);

    // Zoomed in as far as it goes, zooming in stops there.
    for (int i = 0; i < 5; ++i)
        button("btn_zoomIN")->trigger();
    EXPECT_DOUBLE_EQ(hud->increment(), ZoomScreenHud::kMinIncrement);
    EXPECT_FALSE(button("btn_zoomIN")->enabled);
    EXPECT_GT(scale().x, 0);

    // Zoomed, the middle button resets the view and the HUD stays open...
    tapNamed("btn_zoomOFF");
    EXPECT_TRUE(hud->zoomOpen());
    EXPECT_DOUBLE_EQ(hud->increment(), 0);
    EXPECT_DOUBLE_EQ(scale().x, initialScale.x);
    EXPECT_TRUE(button("btn_zoomIN")->enabled);
    // ... and not zoomed, it closes the HUD.
    tapNamed("btn_zoomOFF");
    EXPECT_FALSE(hud->zoomOpen());
    EXPECT_FALSE(session().gamePaused());
    EXPECT_TRUE(shown("btn_zoomON"));
}

TEST_F(ZoomScreenTest, ClosingEndsOnlyTheHudsOwnPause) {
    auto hud = loadHUDZoomScreen();
    hud->show();
    // A menu had paused the game: the HUD keeps it paused after closing.
    auto menu = session().takePause();
    tapNamed("btn_zoomON");
    EXPECT_TRUE(session().gamePaused());
    tapNamed("btn_zoomOFF");
    EXPECT_TRUE(session().gamePaused());
    // The menu closes while the HUD is open: the HUD's pause stays, and its
    // closing then ends it.
    tapNamed("btn_zoomON");
    menu.release();
    EXPECT_TRUE(session().gamePaused());
    tapNamed("btn_zoomOFF");
    EXPECT_FALSE(session().gamePaused());
    // Hidden while open: closed, the view reset, the pause given back.
    tapNamed("btn_zoomON");
    button("btn_zoomIN")->trigger();
    hud->hide();
    EXPECT_FALSE(hud->zoomOpen());
    EXPECT_FALSE(session().gamePaused());
    EXPECT_DOUBLE_EQ(hud->increment(), 0);
    EXPECT_TRUE(ScenesManager::registry().hudsStack.empty());
    // Hidden while closed: a pause taken by someone else stays.
    hud->show();
    menu = session().takePause();
    hud->hide();
    EXPECT_TRUE(session().gamePaused());
}

TEST_F(ZoomScreenTest, DraggingMovesTheViewOnlyWhileOpen) {
    auto hud = loadHUDZoomScreen();
    hud->show();
    // Driven in window pixels: the view moves under the pointer.
    drive.setToWindow([](double x, double y) { return std::make_pair(x, y); });
    const host::Point start = offset();
    drive.drag(900, 500, 700, 400);
    EXPECT_DOUBLE_EQ(offset().x, start.x);
    EXPECT_DOUBLE_EQ(offset().y, start.y);

    tapNamed("btn_zoomON");
    button("btn_zoomIN")->trigger();
    auto onWindow = [&](const std::string& name) {
        const auto [x, y] = button(name)->getLoc();
        return screen->viewport->worldToWindow().apply(x, y);
    };
    const host::Point before = onWindow("btn_zoomOFF");
    drive.drag(900, 500, 445, 756);  // a quarter of the window each way
    const double f = 1 + 0.2;        // times (1 - increment)
    EXPECT_NEAR(hud->pan().x, 0.25 * f, 1e-9);
    EXPECT_NEAR(hud->pan().y, -0.25 * f, 1e-9);
    EXPECT_NEAR(offset().x, start.x - 0.25 * f, 1e-9);
    EXPECT_NEAR(offset().y, start.y - 0.25 * f, 1e-9);
    // The zoom buttons move against the view, so they stay where they were
    // on the window.
    const host::Point after = onWindow("btn_zoomOFF");
    EXPECT_NEAR(after.x, before.x, 1e-6);
    EXPECT_NEAR(after.y, before.y, 1e-6);
    saveScreen("dragged");

    // A second drag goes on from the first.
    drive.drag(900, 500, 809, 500);
    EXPECT_NEAR(hud->pan().x, 0.30 * f, 1e-9);
}

TEST_F(ZoomScreenTest, BackPassesThroughAndEnterStopsAtTheHud) {
    auto hud = loadHUDZoomScreen();
    hud->show();
    int backs = 0, enters = 0;
    ScenesManager::SceneOptions o;
    o.onBack = [&] {
        ++backs;
        return KeyAnswer::handled;
    };
    o.onEnter = [&] {
        ++enters;
        return KeyAnswer::handled;
    };
    ScenesManager::registerScene("Below", std::move(o));
    ScenesManager::setSceneRenderTable("Below", {"Below"});
    ScenesManager::pushSceneToScreen("Below");
    key(SDLK_ESCAPE);
    key(SDLK_RETURN);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(enters, 0);
}

}  // namespace
}  // namespace cragholm
