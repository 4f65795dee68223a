#pragma once
// The state of a running game that the screens share: the current hero,
// the player's statistics, the game's pause and the small records the fight
// and the monsters read. One record for the whole program, reached through
// session(); it starts from the configuration's sessionStart.
#include <memory>

#include "core/session_start.hpp"
#include "world/hero/hero_save_notice.hpp"

namespace cragholm {

class EntitiesStats;  // statistics counters (world/progress/entities_stats.hpp)
class Hero;           // the player's character (world/hero/hero.hpp)

// One holder's share of the game's pause, taken from Session::takePause().
// The game stays paused while any token of its session lives; a token ends
// only its own share, once (release() again, or after a move, does
// nothing). A token that outlives its session (the session was reset)
// ends nothing of the new one.
class PauseToken {
  public:
    PauseToken() = default;  // holds no pause
    PauseToken(PauseToken&& other) noexcept;
    PauseToken& operator=(PauseToken&& other) noexcept;
    PauseToken(const PauseToken&) = delete;
    PauseToken& operator=(const PauseToken&) = delete;
    ~PauseToken();

    // Ends this token's share of the pause.
    void release();
    // Whether this token still holds its share.
    bool held() const { return held_; }

  private:
    friend struct Session;
    struct Count {
        int holders = 0;
        // A session may start paused with no holder; that pause lasts until
        // the first holder's share ends.
        bool fromStart = false;
    };
    explicit PauseToken(std::weak_ptr<Count> count);

    std::weak_ptr<Count> count_;
    bool held_ = false;
};

struct Session {
    // The current hero, owned by the village; absent when there is none.
    std::shared_ptr<Hero> hero;
    // The player's statistics over all heroes, read at start-up.
    std::shared_ptr<EntitiesStats> playerStats;
    // The game's pause, counted: the dungeon, the fight, the menus and the
    // zoom screen each take their own share and end only that one.
    [[nodiscard]] PauseToken takePause();
    // Whether the game is paused: a share is held, or the session started
    // paused and no share has ended since.
    bool gamePaused() const { return pause_->holders > 0 || pause_->fromStart; }
    // The inventory tab last touched in a fight; never saved.
    FightData fight_data;
    // The current hero's game style and options, copied by the village
    // whenever the current hero changes; monster instantiation reads them.
    GameOptions game_options;
    // Whether the player was told that the hero could not be saved, and
    // the screens' hook that tells it.
    HeroSaveNotice heroSaveNotice;
    // Owned by the village: a quest ended whose outcome the hero keeps, and
    // its quick-save stays until the hero's file holds that outcome (a
    // program ended before then resumes the quest instead of losing it).
    bool quicksaveAwaitsHeroSave = false;

    // A session with the start values.
    static Session startingFrom(const SessionStart& start) {
        Session s;
        s.pause_->fromStart = start.startPaused;
        s.fight_data = start.fight_data;
        s.game_options = start.game_options;
        return s;
    }

  private:
    // The holders of the pause. A copy of the session (a test keeping the
    // one it found) shares them, so tokens taken before the copy end their
    // shares in it; a new session starts with its own.
    std::shared_ptr<PauseToken::Count> pause_ = std::make_shared<PauseToken::Count>();
};

// The program's one session.
inline Session& session() {
    static Session instance;
    return instance;
}

}  // namespace cragholm
