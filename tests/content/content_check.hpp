#pragma once
// The content check: reads a resource root the way the game does and lists
// every fault a player or modder would meet. Definitions whose loaders exist
// (tuning values with their achievements, campaign packages, loot tables,
// heroes, the five item classes, traps, furniture, non-playing characters
// and monsters) go through those loaders in one language; everything is
// also read as JSON and checked against the rules the loaders apply (keys,
// per-language texts in all eight languages, pictures and their sizes,
// particle files, sounds, references between files, boards, placements,
// doors, keys, missions and whether a quest can be completed). The training
// fight's quest is checked with the quests of the campaigns.
#include <optional>
#include <string>
#include <vector>

#include "support/fakes.hpp"

namespace cragholm::test {

// The quest the training arena's fight is played in: its own package, which
// no campaign list names, read in full for a hero of every class.
inline constexpr const char* kTrainingPackage = "forbiddendungeons";
inline constexpr const char* kTrainingQuest = "1_forbidden";

inline const std::vector<std::string>& gameLanguages() {
    static const std::vector<std::string> codes{"de", "en", "es", "fr", "hu", "it", "pl", "ru"};
    return codes;
}

// Faults found by reading the JSON of `root` (a folder ending with "/").
std::vector<std::string> checkContentFiles(const std::string& root);

// Faults found by loading the tuning values (every achievement among them),
// every campaign package of `packages` (with its logo), the loot tables,
// every hero class, trap, piece of furniture, character and monster
// (headers and full definitions, and an instance of each), every item
// definition and every quest (as a header, and in full for a new hero of
// each class a player starts with; the training fight's quest, which must
// exist, for a new hero of every class) of `root` through the game's loaders with
// the setting `lang` at `lang`, with the mods of `modsFolder` when given:
// every definition that does not load, and every log line the
// loaders print that reports a fault. Needs the test host (HostFixture).
// `log` is the test's log: every line the loaders print that reports a
// fault ends up in the result.
std::vector<std::string> checkContentLoaders(const std::string& root, const std::string& lang,
                                             const std::optional<std::string>& modsFolder,
                                             RecordingLogSink& log);

}  // namespace cragholm::test
