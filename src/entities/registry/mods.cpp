/*
 * Turns the folders of the mods folder into Mod records and merges a mod's JSON into the game's.
 * loadAllMods filters the folders and hands each id to create, which fills one record through a
 * single depth-first walk of ModLister. The lookups then answer from the recorded sets, so a path
 * the walk skipped counts as absent; apply alone goes back to the disk, for the file's content. It
 * passes each top-level key to mergeModKey, which recurses through records and changes the game's
 * JSON in place.
 */
#include "entities/registry/mods.hpp"

#include "core/files.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/utf8.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

// Deeper folder nesting than this is not listed (a mod is a copy of the
// resources' layout, a handful of levels deep).
constexpr int kMaxModFolderDepth = 24;

std::string inQuotes(const std::string& modId) {
    return "'" + modId + "'";
}

// The slash test keeps a sibling with a longer name out: "/mods/ab" starts with "/mods/a" but is
// not under it. The root must come without a trailing slash, and a path equal to the root counts
// as under it.
bool isUnder(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

// Lists one mod's files, depth first, refusing whatever could lead the game
// to read outside the mod's folder.
class ModLister {
  public:
    ModLister(Mod& mod, std::string rootReal) : mod_(mod), rootReal_(std::move(rootReal)) {}

    // `relative` is empty for the mod's root and otherwise has no trailing slash. Depth counts
    // folders below the root, which is 0.
    void list(const std::string& relative, int depth) {
        const std::string dir = relative.empty() ? mod_.folder : mod_.folder + relative + "/";
        std::string entityClass;
        if (relative.empty()) {
            print("Inspecting mod " + inQuotes(mod_.modId) + " ROOT folder");
        } else {
            // Only the class folder itself matches. "resources/common/Monster" leaves "Monster",
            // while a folder below it leaves "Monster/old", so files there are recorded as plain
            // files and not as entities.
            const std::string prefix = "resources/" + defaultEntityPackage() + "/";
            if (relative.rfind(prefix, 0) == 0 &&
                GameEntityMgr::isRegistryClass(relative.substr(prefix.size())))
                entityClass = relative.substr(prefix.size());
            if (!entityClass.empty())
                print("Inspecting mod " + inQuotes(mod_.modId) + " entity folder " + entityClass);
            else
                print("Inspecting mod " + inQuotes(mod_.modId) + " folder " + relative);
        }
        // Marked before the children are looked at, so a link back to this folder or to one above
        // it is refused below.
        if (auto real = host::fileSystem().realPath(dir)) seen_.insert(*real);

        // Subfolders wait until the loop ends, so this folder's own files are recorded and logged
        // before the walk goes deeper.
        std::vector<host::DirEntry> folders;
        for (const auto& entry : host::fileSystem().list(dir)) {
            const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
            if (!isSafePathComponent(entry.name)) {
                skip(path, "unsafe name");
                continue;
            }
            // Names become entity ids and texts of the player's files, which
            // are UTF-8: a name in another encoding could not be kept as it is.
            if (!isValidUtf8(entry.name)) {
                skip(path, "name is not UTF-8");
                continue;
            }
            if (entry.isSymlink) {
                auto target = host::fileSystem().realPath(dir + entry.name);
                // Both tests refuse the entry; the first only picks a better log text. A link that
                // cannot be resolved for another reason is reported by the second.
                if (!target && host::fileSystem().isLinkLoop(dir + entry.name)) {
                    skip(path, "link loop");
                    continue;
                }
                if (!target || !isUnder(*target, rootReal_)) {
                    skip(path, "link leaves the mod folder");
                    continue;
                }
            }
            if (entry.isDirectory) {
                folders.push_back(entry);
                continue;
            }
            // The set keeps the last folder name, so "resources/crypt/package.json" records
            // "crypt". A "package.json" in the mod's root has no folder to name and is kept as a
            // plain file.
            if (entry.name == "package.json" && !relative.empty())
                mod_.dungeonPackages.insert(basename(relative));
            mod_.files.insert(path);
            if (!entityClass.empty()) {
                mod_.entityClasses[entityClass][path] = entry.name;
                print("Added mod " + inQuotes(mod_.modId) + " entity '" + entry.name + "'");
            } else {
                print("Added mod " + inQuotes(mod_.modId) + " file '" + path + "'");
            }
        }
        for (const auto& folder : folders) {
            const std::string path = relative.empty() ? folder.name : relative + "/" + folder.name;
            auto real = host::fileSystem().realPath(dir + folder.name);
            // Catches a folder reached by two paths as well as a true loop: the path walked first
            // keeps it. A folder without a real path is refused here too.
            if (!real || seen_.count(*real)) {
                skip(path, "folder already listed (a link loop)");
                continue;
            }
            // Folders at depth 24 are still listed; those at depth 25 are not.
            if (depth + 1 > kMaxModFolderDepth) {
                skip(path, "folders nested too deep");
                continue;
            }
            list(path, depth + 1);
        }
    }

  private:
    // The path may be the very one refused for its encoding, so it is made valid UTF-8 before it
    // reaches the log.
    void skip(const std::string& path, const char* why) {
        print("Mod " + inQuotes(mod_.modId) + " skipped '" + validUtf8(path) + "': " + why);
    }

    // The caller's record, filled in place: it must outlive the lister.
    Mod& mod_;
    std::string rootReal_;
    // Real paths of the folders listed so far, shared by the whole recursion.
    std::set<std::string> seen_;
};

}  // namespace

std::vector<std::shared_ptr<Mod>> Mod::loadAllMods(const std::string& modsFolder) {
    print("Loading Mods");
    std::vector<std::shared_ptr<Mod>> mods;
    auto& files = host::fileSystem();
    const auto modsRoot = files.realPath(modsFolder);
    for (const auto& entry : files.list(modsFolder)) {
        if (!entry.isDirectory) continue;
        const std::string name = remove_trailing_slash(entry.name);
        if (!isSafePathComponent(name)) {
            print("Mod skipped '" + validUtf8(name) + "': unsafe name");
            continue;
        }
        if (!isValidUtf8(name)) {
            print("Mod skipped '" + validUtf8(name) + "': name is not UTF-8");
            continue;
        }
        // A mod is a folder of the mods folder: a link to a folder elsewhere
        // would let the game read whatever lies there.
        const auto modRoot = files.realPath(modsFolder + name);
        // isUnder accepts the root itself, so the last test is needed to refuse a link that points
        // back at the mods folder. If the mods folder has no real path, every entry is refused.
        if (!modsRoot || !modRoot || !isUnder(*modRoot, *modsRoot) || *modRoot == *modsRoot) {
            print("Mod skipped '" + name + "': link leaves the mods folder");
            continue;
        }
        // "disabled.txt" switches the mod off when it can be read; only a
        // file inside the mod's own folder counts (its content is not used).
        const std::string disabled = modsFolder + name + "/disabled.txt";
        const auto disabledReal = files.realPath(disabled);
        if (disabledReal && isUnder(*disabledReal, *modRoot) && files.readFile(disabled)) {
            print("Mod has been disabled " + name);
            continue;
        }
        if (auto mod = create(name, modsFolder)) mods.push_back(std::move(mod));
    }
    print("All mods loaded");
    return mods;
}

// The id is checked here as well as in loadAllMods because create can be called directly, and the
// id becomes part of a path.
std::shared_ptr<Mod> Mod::create(const std::string& modId, const std::string& modsFolder) {
    if (modId.empty()) return nullptr;
    if (!isSafePathComponent(modId)) {
        print("Mod skipped '" + validUtf8(modId) + "': unsafe name");
        return nullptr;
    }
    if (!isValidUtf8(modId)) {
        print("Mod skipped '" + validUtf8(modId) + "': name is not UTF-8");
        return nullptr;
    }
    auto mod = std::make_shared<Mod>();
    mod->modId = modId;
    mod->folder = add_trailing_slash(modsFolder) + modId + "/";
    // Gives every class an empty entry, so getEntityClasses can answer an empty set for a known
    // class the mod does not touch, rather than nothing.
    for (const auto& className : GameEntityMgr::classNames())
        mod->entityClasses[className];

    print("Loading mod " + modId);
    // A folder that cannot be resolved still yields a record, with no files in it; callers get
    // null only for a refused id.
    if (auto root = host::fileSystem().realPath(mod->folder)) {
        ModLister(*mod, *root).list("", 0);
    } else {
        print("Mod " + inQuotes(modId) + " skipped: its folder cannot be read");
    }
    print("Mod loaded " + modId);
    return mod;
}

bool Mod::hasFile(const std::string& relativePath) const {
    return files.count(relativePath) > 0;
}

std::optional<std::set<std::string>> Mod::getEntityClasses(const std::string& className) const {
    auto it = entityClasses.find(className);
    if (it == entityClasses.end() || !GameEntityMgr::isRegistryClass(className))
        return std::nullopt;
    std::set<std::string> ids;
    // The id is the file name without its extension: "orc.json" gives "orc". Files of other types
    // in the folder are passed over.
    for (const auto& [path, fileName] : it->second) {
        const auto info = get_file_info(fileName);
        if (info.extension == "json") ids.insert(remove_file_extension(fileName));
    }
    return ids;
}

// The mod's file is loaded anew on each call. True means the merge ran, although single keys may
// have been refused for their type.
bool Mod::apply(const std::string& relativePath, Json& json) const {
    if (!hasFile(relativePath) || !json.is_object()) return false;
    const std::string path = folder + relativePath;
    auto copy = loadJSONFile(path, false);
    if (!copy || empty(*copy) || !copy->is_object()) {
        print("ERROR! Could not load mod " + inQuotes(modId) + " file " + path);
        return false;
    }
    print("Applying Mod " + inQuotes(modId) + " to " + relativePath);
    for (auto it = copy->begin(); it != copy->end(); ++it)
        mergeModKey(modId, json, it.key(), it.value());
    return true;
}

void mergeModKey(const std::string& modId, Json& game, const std::string& key,
                 const Json& modValue) {
    // A null in a mod's copy stands for no value: a mod can add and change
    // keys, never remove one.
    if (modValue.is_null()) return;
    const std::string who = "Applying Mod " + inQuotes(modId);
    // Array positions count as keys, written from 1.
    Json* slot = nullptr;
    // A null in the game's JSON counts as missing, so the mod's value is added there instead of
    // being checked against a type. For an array the key must be a numeral from 1 up, since
    // std::stoul throws on other text: "1" is index 0.
    if (game.is_object()) {
        auto it = game.find(key);
        if (it != game.end() && !it->is_null()) slot = &*it;
    } else if (game.is_array()) {
        const std::size_t index = std::stoul(key) - 1;
        if (index < game.size() && !game[index].is_null()) slot = &game[index];
    }

    if (!slot) {
        print(who + " adding '" + key + "=" + valueText(modValue));
        if (game.is_array()) {
            // A position past the end is appended, not placed: key "5" on a list of two makes
            // element 3.
            const std::size_t index = std::stoul(key) - 1;
            if (index >= game.size())
                game.push_back(modValue);
            else
                game[index] = modValue;
        } else {
            game[key] = modValue;
        }
        return;
    }
    Json& value = *slot;
    // Arrays grow and are not matched by position: [1, 2] with [3] becomes [1, 2, 3]. Merging the
    // same mod twice would therefore add its elements twice.
    if (isArray(value)) {
        if (!isArray(modValue)) {
            print("ERROR " + who + " key is not an array:'" + key + "'=" + valueText(modValue));
            return;
        }
        for (const auto& element : modValue)
            value.push_back(element);
        print(who + " added " + std::to_string(modValue.size()) + " values to '" + key + "'");
        return;
    }
    if (isTable(value)) {
        if (!isTable(modValue)) {
            print("ERROR " + who + " key is not a table:'" + key + "'='" + valueText(modValue));
            return;
        }
        // An empty list takes a record's keys as a record.
        if (value.is_array() && modValue.is_object()) value = Json::object();
        // The switch to a record above has to come first: in a list, a key such as "gold" would
        // reach std::stoul and throw.
        if (modValue.is_object()) {
            for (auto it = modValue.begin(); it != modValue.end(); ++it)
                mergeModKey(modId, value, it.key(), it.value());
        } else {
            for (std::size_t i = 0; i < modValue.size(); ++i)
                mergeModKey(modId, value, std::to_string(i + 1), modValue[i]);
        }
        return;
    }
    print(who + " overriding '" + key + "'='" + valueText(value) + "' with '" +
          valueText(modValue));
    // Plain values have no type check, so a number can be replaced by text, a list or a record.
    value = modValue;
}

}  // namespace cragholm
