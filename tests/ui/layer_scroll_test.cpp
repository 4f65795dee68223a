// The scroll rules every scrolling screen shares: drags and wheel steps
// move the active layer between 0 and its bound, and stop where the
// content ends.
#include "ui/scenes/layer_scroll.hpp"

#include <gtest/gtest.h>

#include "support/ui/scene_fixture.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/scenes/scenes_manager.hpp"
#include "world/session.hpp"

namespace cragholm {
namespace {

// A screen with one scrolling layer "list", its scroller fed by the touch
// and wheel listeners, as the scrolling screens do.
class ListScene final : public Scene {
  public:
    ListScene() : Scene(options()) {}
    std::optional<LayerScroll> scroll;

    double offset() const { return scroll->offset(layerId("list")); }

  protected:
    void build() override {
        addLayer("list");
        setRenderTable({"", "list"});
        scroll.emplace(id(), layerId());
        scroll->setActive(layerId("list"));
        touch_ = TLListeners.addEventListener(
            "touch",
            TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll->onTouch(e); })));
        wheel_ = TLListeners.addEventListener(
            "scroll",
            TLWrappedEventListener::Function(guarded([this](TLEvent& e) { scroll->onWheel(e); })));
    }
    KeyAnswer onBack() override {
        TLListeners.removeEventListener("touch", touch_);
        TLListeners.removeEventListener("scroll", wheel_);
        closeScene([] {});
        return KeyAnswer::handled;
    }

  private:
    static Options options() {
        Options o;
        o.baseName = "List";
        o.exclusive = true;
        o.catchAllClicks = true;
        return o;
    }
    std::optional<int> touch_, wheel_;
};

class LayerScrollTest : public ::testing::Test, public test::SceneFixture {
  protected:
    std::shared_ptr<ListScene> open() { return Scene::open<ListScene>(); }
};

TEST_F(LayerScrollTest, DragsAndWheelStepsStayBetweenZeroAndTheBound) {
    auto s = open();
    const std::string list = s->layerId("list");
    drive.scroll(900, 500, -1);
    EXPECT_DOUBLE_EQ(s->offset(), 0) << "a layer without a bound does not scroll";

    s->scroll->setBound(list, 120);
    drive.drag(900, 900, 900, 800);  // the pointer goes up 100
    EXPECT_DOUBLE_EQ(s->offset(), 100);
    EXPECT_TRUE(s->scroll->dragged());
    drive.scroll(900, 500, -1);
    EXPECT_DOUBLE_EQ(s->offset(), 120);
    drive.drag(900, 100, 900, 900);
    EXPECT_DOUBLE_EQ(s->offset(), 0);

    s->scroll->freeze(true);
    drive.drag(900, 900, 900, 800);
    EXPECT_DOUBLE_EQ(s->offset(), 0) << "frozen";
    s->scroll->freeze(false);
    {
        auto pause = session().takePause();
        drive.scroll(900, 500, -1);
        EXPECT_DOUBLE_EQ(s->offset(), 0) << "paused";
    }
    key(SDLK_ESCAPE);
}

TEST_F(LayerScrollTest, ContentShorterThanTheScreenDoesNotScrollAtAll) {
    // A bound computed from few cards can fall below 0; the page must not
    // jump past its top.
    auto s = open();
    s->scroll->setBound(s->layerId("list"), -230);
    EXPECT_DOUBLE_EQ(s->scroll->bound(s->layerId("list")).value_or(-1), 0);
    drive.scroll(900, 500, -1);
    EXPECT_DOUBLE_EQ(s->offset(), 0);
    drive.drag(900, 900, 900, 600);
    EXPECT_DOUBLE_EQ(s->offset(), 0);
    key(SDLK_ESCAPE);
}

TEST_F(LayerScrollTest, ALowerBoundPullsAScrolledPageBackToIt) {
    auto s = open();
    const std::string list = s->layerId("list");
    s->scroll->setBound(list, 400);
    s->scroll->scrollTo(300);
    s->scroll->setBound(list, 200);
    EXPECT_DOUBLE_EQ(s->offset(), 200);
    s->scroll->setBound(list, 500);
    EXPECT_DOUBLE_EQ(s->offset(), 200);
    key(SDLK_ESCAPE);
}

TEST_F(LayerScrollTest, ADragIsNoTapAlsoWhileThePageCannotMove) {
    // A release that ends a drag selects nothing on a list whatever stops
    // the page from moving; a tap after it is a tap again.
    auto s = open();
    const std::string list = s->layerId("list");
    s->scroll->setBound(list, 500);
    for (const std::string state : {"paused", "frozen", "no active layer"}) {
        PauseToken pause;
        if (state == "paused") pause = session().takePause();
        if (state == "frozen") s->scroll->freeze(true);
        if (state == "no active layer") s->scroll->setActive(std::nullopt);
        drive.drag(900, 900, 900, 800);
        EXPECT_DOUBLE_EQ(s->offset(), 0) << state;
        EXPECT_TRUE(s->scroll->dragged()) << state;
        drive.tap(900, 900);
        EXPECT_FALSE(s->scroll->dragged()) << state;
        s->scroll->freeze(false);
        s->scroll->setActive(list);
    }
    key(SDLK_ESCAPE);
}

}  // namespace
}  // namespace cragholm
