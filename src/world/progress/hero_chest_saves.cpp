/*
 * Saves a hero and the shared chest as one unit by means of a record written ahead. A save writes
 * the record, then the hero file, then the chest file, and removes the record last; the coroutine
 * overload runs that same save later. At start, a leftover record is checked, and each file whose
 * digest still equals the one taken before the move gets the record's version. Both sides meet in
 * the record file, so its keys and the fingerprint method have to stay the same for both.
 */
#include "world/progress/hero_chest_saves.hpp"

#include <optional>
#include <string>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/json.hpp"
#include "core/log.hpp"
#include "core/pending_writes.hpp"
#include "host/base/coroutine.hpp"
#include "host/base/digest.hpp"
#include "host/base/file_system.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/progress/hero_chest.hpp"

namespace cragholm {

namespace {

constexpr const char* kModule = "HeroChest";
constexpr const char* kCouldNotWriteMove =
    "[WARN] HeroChest> Could not write the record of a move, neither file is written:";
constexpr const char* kMoveKept =
    "[WARN] HeroChest> A move is not in both files yet; its record is kept for the next start:";
constexpr const char* kFinishedMove =
    "HeroChest> Finished a move cut short in the last run: hero file written?";
constexpr const char* kChestWritten = "chest file written?";
constexpr const char* kMoveNotFinished =
    "[WARN] HeroChest> Could not finish a move cut short in the last run; its record is kept:";

// Record keys.
constexpr const char* kSaveId = "saveId";
constexpr const char* kHero = "hero";
constexpr const char* kHeroBefore = "hero_before";
constexpr const char* kChest = "chest";
constexpr const char* kChestBefore = "chest_before";

// What a file holds, in a few bytes: the digest of its text, or "none"
// when there is no file to read.
std::string fingerprint(const std::string& path) {
    auto text = host::fileSystem().readFile(path);
    // A SHA-1 in hex is never "none", so a missing file matches only a record made while it was
    // missing. A new hero's first save stores "none" as hero_before; if the program is killed
    // before the hero file exists, the next start finds "none" again and writes it.
    return text ? host::sha1Hex(*text) : "none";
}

// Gives the file the record when it still holds what it held before the
// move. Answers false only when that write failed.
bool finishFile(const std::string& path, const std::string& before, const Json& record,
                bool& written) {
    written = false;
    // A different digest means the file was written since the record was made, so it counts as
    // done and keeps its newer content.
    if (fingerprint(path) != before) return true;
    written = host::fileSystem().writeAtomic(path, jsonText(record));
    return written;
}

const std::string* textOf(const Json& json, const char* key) {
    auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

bool isRecord(const Json& json, const char* key) {
    auto it = json.find(key);
    // An empty object is refused too, since finishing the move would replace a save file with it.
    return it != json.end() && it->is_object() && !it->empty();
}

// Why the decoded move record cannot be finished, or nothing when it can.
std::optional<std::string> unusable(const std::optional<Json>& json, const std::string& why) {
    if (!json) return why.empty() ? "not JSON" : why;
    if (!json->is_object()) return std::string("not a move record");
    // finishInterruptedChestMove dereferences textOf and calls at() with no checks of its own, so
    // the keys it reads have to be proved here.
    const std::string* id = textOf(*json, kSaveId);
    if (!id || !isValidSaveId(*id)) return std::string("no valid save id");
    if (!isRecord(*json, kHero) || !isRecord(*json, kChest))
        return std::string("no hero or no chest record");
    if (!textOf(*json, kHeroBefore) || !textOf(*json, kChestBefore))
        return std::string("no fingerprints");
    return std::nullopt;
}

// `pending` keeps the write registered (quitting waits for it) until done.
host::Task saveTask(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> chest,
                    std::function<void(bool)> done, PendingWrite pending) {
    const bool ok = saveHeroAndChest(*hero, *chest);
    pending.done();
    if (done) done(ok);
    co_return;
}

}  // namespace

bool saveHeroAndChest(Hero& hero, HeroChest& chest) {
    // The id comes first because the file path and the record depend on it; it stays on the hero
    // even when the save fails below.
    if (!hero.saveId || hero.saveId->empty()) hero.saveId = newHeroSaveId();
    const auto heroPath = heroSaveFilePath(*hero.saveId);
    const std::string& chestPath = config().heroChestFilename;
    const std::string& movePath = config().chestMoveFilename;
    if (!heroPath || chestPath.empty() || movePath.empty()) return false;

    auto& fs = host::fileSystem();
    Json move = Json::object();
    move[kSaveId] = *hero.saveId;
    // Both digests have to be taken before either file is written, as finishFile recognises an
    // untouched file by them.
    move[kHeroBefore] = fingerprint(*heroPath);
    move[kHero] = hero.toSaveJSON();
    move[kChestBefore] = fingerprint(chestPath);
    move[kChest] = chest.toSaveJSON();
    if (!fs.writeAtomic(movePath, jsonText(move))) {
        print(kCouldNotWriteMove, movePath);
        return false;
    }
    // Both writes are tried even when the first fails; the kept record then serves whichever file
    // still has its old digest.
    const bool heroSaved = saveHeroFile(hero);
    const bool chestSaved = chest.saveToFile(chestPath);
    if (!heroSaved || !chestSaved) {
        print(kMoveKept, movePath);
        return false;
    }
    // If the program is killed just before this line, the files changed by the move no longer
    // match their old digests, so the next start leaves them alone and removes the record.
    fs.remove(movePath);
    return true;
}

void saveHeroAndChest(std::shared_ptr<Hero> hero, std::shared_ptr<HeroChest> chest,
                      std::function<void(bool)> done) {
    if (!hero || !chest) {
        if (done) done(false);
        return;
    }
    // The write is registered here and not inside the coroutine, so a quit before the next frame
    // already waits for it. The task holds its shared pointers by value, which keeps the hero and
    // the chest alive until it has run.
    host::coroutines().spawn(saveTask(std::move(hero), std::move(chest), std::move(done),
                                      PendingWrites::begin(config().chestMoveFilename)));
}

void finishInterruptedChestMove() {
    auto& fs = host::fileSystem();
    const std::string& movePath = config().chestMoveFilename;
    if (movePath.empty() || !fs.exists(movePath)) return;
    std::string why;
    const auto text = fs.readFile(movePath);
    const auto json = text ? parseJSON(*text, &why) : std::nullopt;
    if (auto reason = unusable(json, text ? why : "cannot be read")) {
        keepFileAside(movePath, kModule, *reason, "the move is left as the files hold it");
        return;
    }
    const auto heroPath = heroSaveFilePath(*textOf(*json, kSaveId));
    if (!heroPath) return;  // (isValidSaveId held: not reached)
    bool heroWritten = false, chestWritten = false;
    const bool heroOk =
        finishFile(*heroPath, *textOf(*json, kHeroBefore), json->at(kHero), heroWritten);
    const bool chestOk = finishFile(config().heroChestFilename, *textOf(*json, kChestBefore),
                                    json->at(kChest), chestWritten);
    if (!heroOk || !chestOk) {
        print(kMoveNotFinished, movePath);
        return;
    }
    print(kFinishedMove, heroWritten, kChestWritten, chestWritten);
    fs.remove(movePath);
}

}  // namespace cragholm
