#pragma once
// Saving a move between a hero and the shared chest. A move changes two
// files, the hero's (heroes/<saveId>.json) and the chest's
// (heroes_chest.json), and a program killed between their two writes
// would leave the goods in both files or in neither. So the move is first
// written whole to a record of its own, config().chestMoveFilename: the
// save id, both records as they are after the move, and a fingerprint of
// each file as it was before. Then the two files are written, and the
// record is removed once both writes succeeded.
//
// At the next start a record that is still there is finished: each of the
// two files that still holds what it held before the move gets the
// record's version; a file that changed since (its write went through, or
// a later save wrote it) is left alone. Running it twice changes nothing.
//
//   saveHeroAndChest(hero, chest, [](bool ok) { ... });  // after each move
//   finishInterruptedChestMove();                          // once, at start
#include <functional>
#include <memory>

namespace cragholm {

class Hero;
class HeroChest;

// Writes the record of the move, then the hero's file and the chest's
// file, atomically each; true when both files hold the move. When the
// record cannot be written neither file is touched (logged). When a file
// write fails, the record stays for the next start (logged).
bool saveHeroAndChest(Hero& hero, HeroChest& chest);
// The same from a coroutine on the next frame (the hero and the chest as
// they are then), registered as a pending write so that quitting waits for
// it; `done` (may be empty) gets the outcome.
void saveHeroAndChest(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> chest,
                      std::function<void(bool)> done);

// Finishes the move whose record an earlier run left behind, if any (see
// above), and removes the record. A record that cannot be read is kept
// aside as "<file>.corrupt" (logged) and nothing is written.
void finishInterruptedChestMove();

}  // namespace cragholm
