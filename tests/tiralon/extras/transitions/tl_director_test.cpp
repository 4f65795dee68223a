// The scene director's effects, timing, scene making and end listener.
#include "tiralon/extras/transitions/tl_director.hpp"

#include <gtest/gtest.h>

#include "support/ui/tl_fixture.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {
namespace {

// A scene of two 20 by 20 squares centred on (100, 200) and (300, 400),
// writing what happens to it into a shared journal.
class JournalScene final : public TLDirectorScene {
  public:
    // Journal and fixture are held by reference, so both must outlive the scene.
    JournalScene(std::string sceneName, std::vector<std::string>& journal, test::TLFixture& fx,
                 int objects)
        : name_(std::move(sceneName)), journal_(journal), fx_(fx), objects_(objects) {}
    // Writes its journal entry before it builds anything. group and squares stay empty until this
    // runs, so tests can only look at squares once the scene has been created. With no objects the
    // group is still returned, but without members.
    std::shared_ptr<TLGroup> onCreate() override {
        journal_.push_back(name_ + ".create");
        group = TLGroup::create();
        const double at[2][2] = {{100, 200}, {300, 400}};
        for (int i = 0; i < objects_; ++i) {
            // rect takes top before left. The first square passes 200 - 10 = 190 and 100 - 10 =
            // 90, which puts its centre at (100, 200).
            auto o = fx_.rect(at[i % 2][1] - 10, at[i % 2][0] - 10, 20, 20, "main");
            group->insert(o);
            squares.push_back(o);
        }
        return group;
    }
    // The squares leave the display but their pointers stay in the vector, so a test may still
    // hold them after the scene has ended.
    void onEnd() override {
        journal_.push_back(name_ + ".end");
        for (auto& o : squares)
            o->remove();
    }
    std::shared_ptr<TLGroup> group;
    std::vector<std::shared_ptr<TLObject>> squares;

  private:
    std::string name_;
    std::vector<std::string>& journal_;
    test::TLFixture& fx_;
    int objects_;
};

class DirectorTest : public ::testing::Test, public test::TLFixture {
  protected:
    // The director's state is static and would carry over from one test to the next, so it is
    // cleared before the scenes are registered. The 640 by 960 screen is the distance that the
    // slide tests count with.
    DirectorTest() {
        addLayer("main");
        TLDirector::reset();
        TLFactory::outWidth = 640;
        TLFactory::outHeight = 960;
        for (const char* n : {"a", "b", "c", "main"})
            registerJournal(n, 2);
        registerJournal("empty", 0);
    }
    // The body runs while the journal and the fixture still exist. That matters because the
    // registered makers capture this object and the scenes refer to its members.
    ~DirectorTest() override {
        TLDirector::reset();
        TLFactory::outWidth = 0;
        TLFactory::outHeight = 0;
    }
    // The name is captured by value because the maker runs later, when a switch asks for the
    // scene. Tests that call reset() have to register their scenes again.
    void registerJournal(const std::string& n, int objects) {
        TLDirector::registerScene(n, [this, n, objects] {
            return std::make_shared<JournalScene>(n, journal, *this, objects);
        });
    }
    // The static cast holds only for scenes that registerJournal made. A null result stays null,
    // and each switch started here carries the recording listener.
    std::shared_ptr<JournalScene> show(const std::string& n, const std::string& effect) {
        return std::static_pointer_cast<JournalScene>(director->showScene(n, effect, listener()));
    }
    // The current scene's name is read when the listener is called, so an entry "listener:b"
    // proves that b was already current by then.
    TLDirector::EndListener listener() {
        return [this](const TLDirectorEvent& e) {
            ends.push_back(e.target);
            journal.push_back("listener:" + TLDirector::getCurrentSceneName());
        };
    }
    // Frames of `dt` seconds until the switch is over; the seconds it took.
    double runSwitch(double dt = 0.125) {
        // The ten second limit makes a switch that never ends fail its test instead of hanging it.
        // The result is a whole number of steps: 500 ms at 0.125 s is four frames, and 0 means the
        // switch was over before the first one.
        double t = 0;
        while (TLDirector::isTransitioning() && t < 10) {
            frame(dt);
            t += dt;
        }
        return t;
    }

    // Made by its initialiser, before the constructor body calls reset(). The tests keep using it
    // after later resets too.
    std::shared_ptr<TLDirector> director = TLDirector::create("director");
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<TLDirector>> ends;
};

TEST_F(DirectorTest, SlidesMoveBothScenesByTheScreenOverTheChangedDuration) {
    struct Row {
        const char* effect;
        double dx, dy;  // where the old scene goes
    };
    for (const Row& row : {Row{"slidetoleft", -640, 0}, Row{"slidetoright", 640, 0},
                           Row{"slidetotop", 0, -960}, Row{"slidetobottom", 0, 960}}) {
        SCOPED_TRACE(row.effect);
        // Without this the b of the previous row would still be the current scene, and its
        // leftovers would mix with this row.
        TLDirector::reset();
        registerJournal("a", 2);
        registerJournal("b", 2);
        TLDirector::create()->setTime(500);  // any director: every director's effects
        auto a = show("a", "pop");
        auto b = show("b", row.effect);
        ASSERT_TRUE(b);
        ASSERT_TRUE(TLDirector::isTransitioning());
        // The new scene starts one screen away, on the side it comes from.
        EXPECT_DOUBLE_EQ(b->squares[1]->x(), 300 - row.dx);
        EXPECT_DOUBLE_EQ(b->squares[1]->y(), 400 - row.dy);
        frame(0.25);  // half way along the smooth curve
        // Half of the 500 ms has passed and the smooth curve is at one half there. For slidetoleft
        // a's square is at 300 - 320 = -20 and b's first one at 100 + 320 = 420.
        EXPECT_DOUBLE_EQ(a->squares[1]->x(), 300 + row.dx / 2);
        EXPECT_DOUBLE_EQ(a->squares[1]->y(), 400 + row.dy / 2);
        EXPECT_DOUBLE_EQ(b->squares[0]->x(), 100 - row.dx / 2);
        EXPECT_TRUE(TLDirector::isTransitioning());
        frame(0.25);
        EXPECT_FALSE(TLDirector::isTransitioning());
        EXPECT_DOUBLE_EQ(b->squares[1]->x(), 300);
        EXPECT_DOUBLE_EQ(b->squares[1]->y(), 400);
        EXPECT_EQ(TLDirector::getCurrentScene(), b);
        EXPECT_EQ(TLDirector::getCurrentSceneGroup(), b->group);
        // After slidetoleft the group's x reads 640 although its squares are back at 100 and 300,
        // so it does not tell where the scene stands.
        EXPECT_DOUBLE_EQ(b->group->x(), -row.dx);  // the group keeps the offset
    }
}

TEST_F(DirectorTest, EffectsTakeTheirTimeAndMakeTheNewSceneAtTheirMoment) {
    struct Row {
        const char* effect;
        double seconds;             // the switch, at 500 ms
        bool createdBeforeOldEnds;  // the new scene made before the old one ends
    };
    TLDirector::setTime(500);
    for (const Row& row :
         {Row{"fade", 0.5, true}, Row{"crossfade", 0.5, true}, Row{"slidetoleft", 0.5, true},
          Row{"pop", 0, false}, Row{"nosuchEffect", 0, false}, Row{"", 0, false}}) {
        SCOPED_TRACE(row.effect);
        show("a", "pop");
        // Drops the entries of the pop to a, which from the second row on also ends the b left by
        // the row before.
        journal.clear();
        show("b", row.effect);
        // A pop is over before show() returns, so no frame is run and the time is 0. An effect
        // name that the director does not know acts like a pop.
        EXPECT_NEAR(runSwitch(), row.seconds, 1e-9);
        const std::vector<std::string> expected =
            row.createdBeforeOldEnds ? std::vector<std::string>{"b.create", "a.end", "listener:b"}
                                     : std::vector<std::string>{"a.end", "b.create", "listener:b"};
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(TLDirector::getCurrentSceneName(), "b");
    }
}

TEST_F(DirectorTest, AFadeMakesTheNewSceneHalfWayAndFadesItIn) {
    TLDirector::setTime(500);
    auto a = show("a", "pop");
    journal.clear();
    show("b", "fade");
    frame(0.125);
    // The 500 ms are split into 250 ms of fading out and 250 ms of fading in, so 125 ms is half
    // way through the first part.
    EXPECT_NEAR(a->squares[0]->getProp()->getColor().a, 0.5, 1e-9);
    frame(0.125);
    // At 250 ms b has just been made, fully transparent. There is no a.end yet: the old scene
    // outlives its own fade out.
    ASSERT_EQ(journal, std::vector<std::string>{"b.create"});
    auto b = std::static_pointer_cast<JournalScene>(TLDirector::getNextScene());
    EXPECT_NEAR(b->squares[0]->getProp()->getColor().a, 0, 1e-9);
    frame(0.125);
    EXPECT_NEAR(b->squares[0]->getProp()->getColor().a, 0.5, 1e-9);
    frame(0.125);
    EXPECT_FALSE(TLDirector::isTransitioning());
    EXPECT_NEAR(b->squares[1]->getProp()->getColor().a, 1, 1e-9);
}

TEST_F(DirectorTest, TheFirstSwitchAnimatesOnlyTheNewScene) {
    TLDirector::setTime(500);
    show("a", "fade");  // no old scene: the fade in takes the whole time
    EXPECT_NEAR(runSwitch(0.125), 0.5, 1e-9);
    TLDirector::reset();
    registerJournal("a", 2);
    TLDirector::setTime(500);
    auto a = show("a", "slidetoleft");
    // The new scene still starts one screen to the right, at 740, with nothing sliding out before
    // it.
    EXPECT_DOUBLE_EQ(a->squares[0]->x(), 100 + 640);
    EXPECT_NEAR(runSwitch(0.125), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(a->squares[0]->x(), 100);
    // One call for each of the two switches; reset() does not touch this fixture's own list.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(DirectorTest, TheEndListenerHearsOnceWithItsDirector) {
    show("a", "pop");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], director);
    journal.clear();
    show("b", "crossfade");
    runSwitch();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "a.end", "listener:b"}));
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1], director);
    // A later switch without a listener calls none.
    director->showScene("a", "slidetotop");
    runSwitch();
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(DirectorTest, MainIsMadeOnceAndOtherScenesAfresh) {
    auto m1 = director->showScene("main", "pop");
    auto a1 = director->showScene("a", "pop");
    auto m2 = director->showScene("main", "pop");
    auto a2 = director->showScene("a", "pop");
    // The name "main" gets the same scene back on its second showing, while "a" is made anew by
    // its maker each time.
    EXPECT_EQ(m1, m2);
    EXPECT_NE(a1, a2);
    // Neither a missing name nor an unregistered one starts a switch, so the scene shown before
    // stays current.
    EXPECT_EQ(director->showScene(std::nullopt, "pop"), nullptr);
    EXPECT_EQ(director->showScene("nowhere", "pop"), nullptr);
    EXPECT_TRUE(log.contains("[WARN] TLDirector: no scene named\tnowhere\t"));
    EXPECT_FALSE(TLDirector::isTransitioning());
    EXPECT_EQ(TLDirector::getCurrentSceneName(), "a");
}

TEST_F(DirectorTest, HidingEndsTheCurrentSceneButLeavesItCurrent) {
    TLDirector::setTime(250);
    auto a = show("a", "pop");
    journal.clear();
    director->hideCurrentScene("slidetoleft");
    EXPECT_NEAR(runSwitch(), 0.25, 1e-9);
    // No listener was passed to the hiding, hence the single entry.
    EXPECT_EQ(journal, std::vector<std::string>{"a.end"});
    EXPECT_EQ(TLDirector::getCurrentScene(), a);
    EXPECT_EQ(TLDirector::getCurrentSceneName(), "a");
    EXPECT_EQ(TLDirector::getNextScene(), nullptr);
}

TEST_F(DirectorTest, ASwitchAskedForDuringAnotherWaitsForItsEnd) {
    TLDirector::setTime(500);
    show("a", "pop");
    journal.clear();
    show("b", "slidetoleft");
    frame(0.125);
    auto c = show("c", "crossfade");
    // The scene object is returned at once although its onCreate has not run, so its group and
    // squares must not be used yet.
    ASSERT_TRUE(c);
    EXPECT_EQ(journal, std::vector<std::string>{"b.create"});  // c waits
    // 0.125 + 0.375 s completes b's 500 ms, and c.create is written within this same frame.
    frame(0.375);
    // b's switch ended with b current; c's began at once.
    EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "a.end", "listener:b", "c.create"}));
    EXPECT_TRUE(TLDirector::isTransitioning());
    // c gets its full 500 ms, counted from the frame that ended b's switch.
    EXPECT_NEAR(runSwitch(0.125), 0.5, 1e-9);
    EXPECT_EQ(TLDirector::getCurrentScene(), c);
    EXPECT_EQ(TLDirector::getCurrentSceneName(), "c");
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(DirectorTest, ASwitchOfNoTimeIsDoneAtOnceAndEndsOnTheNextFrame) {
    for (const char* effect : {"slidetoleft", "fade", "crossfade"}) {
        SCOPED_TRACE(effect);
        TLDirector::setTime(0);
        show("a", "pop");
        auto b = show("b", effect);
        ASSERT_TRUE(b);
        ASSERT_FALSE(b->squares.empty());
        // The squares already stand at their targets before any frame has run.
        EXPECT_DOUBLE_EQ(b->squares[0]->x(), 100);
        // The switch still counts as running here. Only a frame, even one of 0 s, finishes it, so
        // code that follows show() must not take the new scene for current.
        EXPECT_TRUE(TLDirector::isTransitioning());
        frame(0);
        EXPECT_FALSE(TLDirector::isTransitioning());
        EXPECT_EQ(TLDirector::getCurrentScene(), b);
    }
}

TEST_F(DirectorTest, ScenesWithoutObjectsStillEndTheSwitch) {
    TLDirector::setTime(250);
    for (const char* effect : {"slidetoleft", "fade", "crossfade"}) {
        SCOPED_TRACE(effect);
        show("empty", "pop");
        show("empty", effect);
        // There is nothing to animate on either side, yet the switch lasts its 250 ms, which is
        // two frames of 0.125 s.
        EXPECT_NEAR(runSwitch(), 0.25, 1e-9);
    }
    // Hiding with a fade when nothing is shown ends too.
    TLDirector::reset();
    director->hideCurrentScene("fade");
    runSwitch();
    // runSwitch gives up after ten seconds, so this check is what shows that the switch really
    // ended.
    EXPECT_FALSE(TLDirector::isTransitioning());
}

}  // namespace
}  // namespace cragholm
