// The mods folder walk: a tree of folders, files and links of any names,
// built from the input in a temporary folder, lists without failing; what
// it lists lies inside its mod's folder, has safe UTF-8 names and is a file,
// and the definitions read from it save.
//
// The input's parts (cut at NUL bytes) are entries, each a kind byte and a
// path below the mods folder ("/" between names): 'd' a folder, 'l' a link
// whose target is the next part, a path below the temporary folder (which
// holds "mods/" and "outside/secret.json"), anything else a file. "." and
// ".." and empty names are dropped, names are cut to 255 bytes and paths to
// 40 names. Links are made with absolute targets below the temporary
// folder, so that whatever chain of links the input makes, nothing is ever
// made outside it.
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/config.hpp"
#include "core/paths.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/mods.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "fuzz/hero_support.hpp"
#include "host/base/file_system.hpp"

namespace cragholm {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxNames = 40;
// The walk lists folders 24 deep below a mod's own: a file's path holds at
// most 25 names.
constexpr std::size_t kMaxListedNames = 25;

std::vector<std::string> namesOf(const std::string& path) {
    std::vector<std::string> names;
    for (auto& name : splitString(path, "/")) {
        if (name.empty() || name == "." || name == "..") continue;
        if (name.size() > 255) name.resize(255);
        names.push_back(std::move(name));
        if (names.size() == kMaxNames) break;
    }
    return names;
}

fs::path joined(const fs::path& root, const std::vector<std::string>& names) {
    fs::path p = root;
    for (const auto& n : names)
        p /= n;
    return p;
}

// Writes a small definition, unless the path cannot hold a file.
void writeEntry(const fs::path& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << R"({"name": "Fuzz", "race": "x"})";
}

bool isUnder(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

}  // namespace

CRAGHOLM_FUZZ_TARGET(mods_folder) {
    test::HeroFixture f;
    const fs::path root = f.home.path();
    const fs::path mods = root / "mods";
    std::error_code ec;
    fs::create_directories(mods, ec);
    fuzz::writeFile((root / "outside/secret.json").string(), R"({"name": "Secret", "race": "x"})");

    const auto parts = fuzz::parts(fuzz::text(data, size));
    std::size_t made = 0;
    for (std::size_t i = 0; i < parts.size() && made < kMaxEntries; ++i, ++made) {
        const std::string& part = parts[i];
        if (part.empty()) continue;
        const auto names = namesOf(part.substr(1));
        if (names.empty()) continue;
        const fs::path path = joined(mods, names);
        fs::create_directories(path.parent_path(), ec);
        if (part[0] == 'd') {
            fs::create_directories(path, ec);
        } else if (part[0] == 'l') {
            const std::string target = i + 1 < parts.size() ? parts[++i] : "";
            fs::create_symlink(joined(root, namesOf(target)), path, ec);
        } else {
            writeEntry(path);
        }
    }

    config().modsDirectory = mods.string() + "/";
    GameEntityMgr::loadAllMods();
    auto& files = host::fileSystem();
    for (const auto& mod : GameEntityMgr::mods()) {
        fuzz::check(isSafePathComponent(mod->modId) && isValidUtf8(mod->modId),
                    "a mod of an unsafe name was read: " + validUtf8(mod->modId));
        const auto modRoot = files.realPath(mod->folder);
        const auto modsRoot = files.realPath(mods.string());
        fuzz::check(modRoot && modsRoot && isUnder(*modRoot, *modsRoot) && *modRoot != *modsRoot,
                    "a mod outside the mods folder was read: " + validUtf8(mod->modId));
        for (const auto& file : mod->files) {
            const auto names = splitString(file, "/");
            fuzz::check(names.size() <= kMaxListedNames, "a file listed too deep: " + file);
            for (const auto& name : names)
                fuzz::check(isSafePathComponent(name) && isValidUtf8(name),
                            "a file of an unsafe name was listed: " + validUtf8(file));
            const auto real = files.realPath(mod->folder + file);
            fuzz::check(real && isUnder(*real, *modRoot),
                        "a listed file lies outside its mod: " + validUtf8(file));
            fuzz::check(!files.isDirectory(mod->folder + file),
                        "a folder was listed as a file: " + validUtf8(file));
        }
        for (const auto& [className, byPath] : mod->entityClasses)
            for (const auto& [path, fileName] : byPath)
                fuzz::check(mod->hasFile(path), "an entity file that is not listed: " + path);
    }
    // The definitions the mods add make instances whose records write out
    // unchanged.
    for (const auto& className : GameEntityMgr::classNames()) {
        for (const auto& entity : GameEntityMgr::loadAllEntitiesFromClass(className)) {
            const Json record = entity->toSaveJSON();
            fuzz::check(isValidUtf8(entity->ent.classId),
                        "a class id that is not UTF-8: " + validUtf8(entity->ent.classId));
            fuzz::check(parseJSON(jsonText(record)) == record,
                        "a definition's record does not write out unchanged");
        }
    }
}

}  // namespace cragholm
