#pragma once
// The heroes folder of the documents folder: one file heroes/<saveId>.json
// per saved hero. A save id is the local time of the hero's first save,
// "%Y%m%d%H%M%S": exactly 14 digits. An id of any other form (from a file,
// a setting or a quick-save) is refused, so no data can steer a path out of
// the folder, and a new hero never takes the id of an existing file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

class Hero;

// Exactly 14 ASCII digits.
bool isValidSaveId(const std::string& saveId);
// Logs a refused save id (the value is shown escaped as JSON text).
void logRefusedSaveId(const std::string& saveId, const std::string& source);

// config().savedHeroesFolder + saveId + ".json", or nothing (logged) when
// the id is refused.
std::optional<std::string> heroSaveFilePath(const std::string& saveId);

// The save id a file of the heroes folder stands for: its name without
// ".json", when that is a valid id and the file lies directly in the folder.
std::optional<std::string> saveIdOfHeroFile(const std::string& path);

// The local time "%Y%m%d%H%M%S" of the clock, moved on second by second
// while a hero file of that id exists.
std::string newHeroSaveId();

// Saves the hero to its file, giving it a new save id first when it has
// none. Without a callback the outcome; with one, false at once and the
// outcome through it (see Hero::saveToFile). A hero whose id is refused is
// not written.
bool saveHeroFile(Hero& hero, std::function<void(std::shared_ptr<Hero>, bool)> callback = {});

// One saved hero of the folder.
struct SavedHero {
    std::string path;
    std::shared_ptr<Hero> hero;
};
// Every hero file of the folder, in the listing's order. A file that cannot
// be read back logs "Could not load hero " with its path and is skipped.
// A hero's id is the name of its file, whatever id the file holds, so each
// is saved back to the file it was read from and two files never share an
// id. A file whose name is no valid id is moved (logged) to the name of one:
// the id it holds when no other file has it, else a new one.
std::vector<SavedHero> listSavedHeroes();

}  // namespace cragholm
