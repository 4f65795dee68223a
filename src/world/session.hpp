#pragma once
// The state of a running game that the screens share: the current hero,
// the player's statistics, the pause flag and the small records the fight
// and the monsters read. One record for the whole program, reached through
// session(); it starts from the configuration's sessionStart.
#include <memory>

#include "core/session_start.hpp"
#include "world/hero/hero_save_notice.hpp"

namespace cragholm {

class EntitiesStats;  // statistics counters (world/progress/entities_stats.hpp)
class Hero;           // the player's character (world/hero/hero.hpp)

struct Session {
    // The current hero, owned by the village; absent when there is none.
    std::shared_ptr<Hero> hero;
    // The player's statistics over all heroes, read at start-up.
    std::shared_ptr<EntitiesStats> playerStats;
    // The shared pause flag: set and cleared by the dungeon, the fight, the
    // menus and the zoom screen.
    bool gamePaused = false;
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
        s.gamePaused = start.gamePaused;
        s.fight_data = start.fight_data;
        s.game_options = start.game_options;
        return s;
    }
};

// The program's one session.
inline Session& session() {
    static Session instance;
    return instance;
}

}  // namespace cragholm
