// The session's counted pause: every holder ends only its own share.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/session_start.hpp"
#include "world/session.hpp"

namespace cragholm::test {
namespace {

// Checks that the game stays paused while at least one PauseToken from the current session is
// held, whatever the order of release. The tests work on the one global session(), taking tokens,
// then releasing, moving or destroying them and reading gamePaused() after each step. The fixture
// swaps in a fresh Session for each test and puts the earlier one back afterwards, so no pause
// leaks between tests.
class SessionPauseTest : public ::testing::Test {
  protected:
    SessionPauseTest() : saved_(session()) { session() = Session{}; }
    ~SessionPauseTest() override { session() = saved_; }

  private:
    Session saved_;
};

TEST_F(SessionPauseTest, TheGameStaysPausedWhileAnyShareLivesWhateverTheOrder) {
    // Which of three holders ends its share at each step.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
    for (const auto& order : orders) {
        EXPECT_FALSE(session().gamePaused());
        PauseToken tokens[3] = {session().takePause(), session().takePause(),
                                session().takePause()};
        for (std::size_t step = 0; step < order.size(); ++step) {
            EXPECT_TRUE(session().gamePaused());
            // With order {2, 1, 0}, step 0 ends tokens[2] and leaves two shares. If the repeated
            // release counted again, only one would be left, and the paused check at step 2 would
            // fail.
            tokens[order[step]].release();
            tokens[order[step]].release();  // twice is harmless
            EXPECT_FALSE(tokens[order[step]].held());
        }
        EXPECT_FALSE(session().gamePaused());
    }
    {
        auto scoped = session().takePause();
        EXPECT_TRUE(scoped.held());
        EXPECT_TRUE(session().gamePaused());
    }
    EXPECT_FALSE(session().gamePaused());  // ended with its scope
}

TEST_F(SessionPauseTest, AMovedShareIsEndedOnceByItsNewHolder) {
    auto first = session().takePause();
    auto other = session().takePause();
    PauseToken moved(std::move(first));
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(first.held());  // NOLINT(bugprone-use-after-move): moved-from holds nothing
    first.release();             // ends nothing
    EXPECT_TRUE(session().gamePaused());
    // Assigning over a held share ends it first.
    PauseToken target = session().takePause();
    // Three shares are live before this line and two after it: the one target took for itself
    // ends, and the moved one lives on beside other.
    target = std::move(moved);
    other.release();
    EXPECT_TRUE(session().gamePaused());  // target holds the moved share
    target = PauseToken{};
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(SessionPauseTest, AShareThatOutlivesItsSessionEndsNothingOfTheNextOne) {
    auto old = session().takePause();
    session() = Session{};
    EXPECT_FALSE(session().gamePaused());
    auto current = session().takePause();
    old.release();
    EXPECT_TRUE(session().gamePaused());
    current.release();
    EXPECT_FALSE(session().gamePaused());
    // A token destroyed after its session is gone.
    auto lingering = std::make_unique<PauseToken>(session().takePause());
    session() = Session{};
    lingering.reset();
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(SessionPauseTest, ACopyOfTheSessionSharesItsPauseSoARestoredOneCountsRight) {
    auto before = session().takePause();
    // The copy is taken while before is held, so releasing that token must also unpause the
    // session restored from the copy.
    const Session kept = session();
    session() = Session{};
    session() = kept;
    EXPECT_TRUE(session().gamePaused());
    before.release();
    EXPECT_FALSE(session().gamePaused());
}

TEST_F(SessionPauseTest, ASessionStartedPausedRunsOnceTheFirstShareEnds) {
    SessionStart start;
    start.startPaused = true;
    session() = Session::startingFrom(start);
    EXPECT_TRUE(session().gamePaused());
    // The starting pause has no token of its own, so ending the two taken here must be enough to
    // let the game run.
    auto menu = session().takePause();
    auto zoom = session().takePause();
    menu.release();
    EXPECT_TRUE(session().gamePaused());  // the zoom still holds it
    zoom.release();
    EXPECT_FALSE(session().gamePaused());
    EXPECT_FALSE(Session::startingFrom(SessionStart{}).gamePaused());
}

}  // namespace
}  // namespace cragholm::test
