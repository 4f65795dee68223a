#pragma once
// The quick-save of a running quest: one file, "quicksave.json" of the
// documents folder (config().quicksaveFilename), from which an interrupted
// quest is resumed at the next start. The quest itself is never written:
// the file holds the quest's identity, the hero, the action log, where the
// hero and the shown monsters stand, the discovered tiles, the quest's
// statistics and what was collected and killed. A restore loads the quest
// afresh and replays the file onto it (Dungeon::restoreQuicksave).
//
// File keys: `dungeon_package`, `dungeon_classId`, `appVersion`, `actions`,
// `hero`, `hero_position`, `entity_overrides` (entity class -> tag ->
// {tag, package, class, position}), `monsters_positions` (tile id -> tag),
// `discovered_tiles`, `stats`, `killed_tagged_monsters`,
// `collected_articles`, `collected_entities`.
#include <optional>

#include "core/json.hpp"

namespace cragholm {

class Dungeon;
class Hero;

// The record of the quest and the hero as they are now. A killed monster
// still shown (its loot is on screen) is not among the monsters' positions.
Json buildQuicksaveRecord(const Dungeon& dungeon, const Hero& hero);

// Makes every quick-save request of the quest (its recorders, its menus)
// write the file.
void enableQuicksave(Dungeon& dungeon);

// The decoded quick-save file: nothing when it is missing, not JSON or not
// a record ("Quicksave> No file to load" when verbose); such a file can
// never be restored and is kept aside as "<file>.corrupt", logged with why.
std::optional<Json> readQuicksaveFile(bool verbose);

// Removes the quick-save file (when a quest ends, whatever its result);
// true when no file is left.
bool deleteQuicksave();

}  // namespace cragholm
