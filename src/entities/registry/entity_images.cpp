/*
 * Turns package, class and id strings into paths of pictures and particle files, and loads
 * particle systems with a shared fallback. The path builders reduce these strings to checked
 * components and give nothing when one is refused. Entity, tile and logo pictures and default
 * particle files then go through the installed mod lookup; door and key pictures and particle
 * files named by data do not. The lookup and the fallback are function-local statics, so setting
 * either one affects every later call.
 */
#include "entities/registry/entity_images.hpp"

#include <utility>

#include "core/log.hpp"
#include "core/paths.hpp"
#include "entities/registry/entity.hpp"
#include "host/base/file_system.hpp"
#include "host/base/particle_system.hpp"

namespace cragholm {

namespace {

ModFileLookup& modLookup() {
    static ModFileLookup lookup;
    return lookup;
}

std::shared_ptr<const host::ParticlePlugin>& fallbackSlot() {
    static std::shared_ptr<const host::ParticlePlugin> fallback;
    return fallback;
}

// The last path component of a value from data, or nothing (logged) when
// that component could climb out of its folder or hide a file.
std::optional<std::string> component(const std::string& value) {
    // Cutting comes before checking: "a/b/Sword" is judged as "Sword", so leading folders are
    // dropped, not refused.
    const std::string last = basename(value);
    if (isSafePathComponent(last)) return last;
    print("[WARN] EntityImages> Refused path component from data:", value);
    return std::nullopt;
}

std::optional<std::string> packageComponent(const std::string& package) {
    return component(package.empty() ? std::string("common") : package);
}

}  // namespace

void setModFileLookup(ModFileLookup lookup) {
    modLookup() = std::move(lookup);
}

std::string modFilePath(const std::string& path) {
    // Calling an empty std::function throws, so this test must stay in front of the call.
    if (!modLookup()) return path;
    return modLookup()(path);
}

namespace EntityImages {

std::optional<std::string> entityImagePath(const std::string& package,
                                           const std::string& entityClass,
                                           const std::string& baseClassId,
                                           const std::string& type) {
    // Leaves before component(), so a record that simply has no id logs no refusal.
    if (baseClassId.empty()) return std::nullopt;
    auto pkg = packageComponent(package);
    auto cls = component(entityClass);
    auto id = component(baseClassId);
    // All parts are computed before this test, so each refused one gets its own log line.
    if (!pkg || !cls || !id) return std::nullopt;
    // Package "common", class "Weapon", id "Sword" and type "icon" give
    // "resources/common/Weapon/Sword_icon.png"; an empty type drops the underscore too.
    std::string path = "resources/" + *pkg + "/" + *cls + "/" + *id;
    if (!type.empty()) {
        // The type is one of the screens' own words; it must not climb out either.
        if (!isSafePathComponent(type)) {
            print("[WARN] EntityImages> Refused path component from data:", type);
            return std::nullopt;
        }
        path += "_" + type;
    }
    return modFilePath(path + ".png");
}

std::optional<std::string> boardTileImagePath(const std::string& imageId,
                                              const std::string& sourceClass,
                                              const std::string& sourcePackage) {
    if (imageId.empty() || sourceClass.empty()) return std::nullopt;
    auto pkg = packageComponent(sourcePackage);
    auto cls = component(sourceClass);
    auto id = component(imageId);
    if (!pkg || !cls || !id) return std::nullopt;
    return modFilePath("resources/" + *pkg + "/" + *cls + "/DungeonBoardTile/" + *id + ".jpg");
}

std::optional<std::string> doorImagePath(bool open, const std::string& imageId,
                                         const std::string& sourceClass,
                                         const std::string& sourcePackage) {
    if (imageId.empty() || sourceClass.empty()) return std::nullopt;
    auto pkg = packageComponent(sourcePackage);
    auto cls = component(sourceClass);
    auto id = component(imageId);
    if (!pkg || !cls || !id) return std::nullopt;
    return "resources/" + *pkg + "/" + *cls + "/DungeonDoor/" + *id +
           (open ? "_opened.png" : "_closed.png");
}

std::optional<std::string> doorKeyImagePath(const std::string& keyId, bool icon) {
    if (keyId.empty()) return std::nullopt;
    auto id = component(keyId);
    if (!id) return std::nullopt;
    return "resources/common/DungeonDoorKey/" + *id + (icon ? "_icon.png" : ".png");
}

std::optional<std::string> packageLogoPath(const std::string& package) {
    // An empty package gives "resources/common/logo.png"; only a refused name gives nothing.
    auto pkg = packageComponent(package);
    if (!pkg) return std::nullopt;
    return modFilePath("resources/" + *pkg + "/logo.png");
}

// A given `pexName` is decisive: when it is refused, the path built from class and id is not tried
// instead.
std::optional<std::string> particleFilePath(const std::string& pexName, const std::string& package,
                                            const std::string& entityClass,
                                            const std::string& baseClassId, bool developerBuild) {
    if (!pexName.empty()) {
        // A name from data: a relative path below the resources, every part
        // of it a plain component, and no link leading out of them.
        bool safe = pexName.rfind("resources/", 0) == 0;
        std::string rest = pexName;
        std::size_t at = 0;
        // Checks "resources/a/b.pex" as "resources", "a" and "b.pex". The `<=` matters for a path
        // ending in a slash: its last, empty part is checked as well.
        while (safe && at <= rest.size()) {
            const auto slash = rest.find('/', at);
            const auto part =
                rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            safe = isSafePathComponent(part);
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        if (safe) {
            auto& fs = host::fileSystem();
            auto real = fs.realPath(pexName);
            auto root = fs.realPath("resources");
            // The slash after the root keeps a sibling such as "resources_old" from matching
            // "resources". A name without a real path has nothing to compare here, so the check of
            // its parts decides.
            if (real && (!root || real->rfind(*root + "/", 0) != 0)) safe = false;
        }
        if (!safe) {
            print("[WARN] EntityImages> Refused particle file path from data:", pexName);
            return std::nullopt;
        }
        return pexName;
    }
    if (baseClassId.empty()) return std::nullopt;
    auto pkg = packageComponent(package);
    auto cls = component(entityClass);
    auto id = component(baseClassId);
    if (!pkg || !cls || !id) return std::nullopt;
    return modFilePath("resources/" + *pkg + "/" + *cls + "/" + *id +
                       (developerBuild ? "_dev.pex" : ".pex"));
}

std::optional<std::string> imagePath(Entity& entity, const std::string& type) {
    if (entity.ent.baseClassId.empty()) return std::nullopt;
    // This change stays on the record even when entityImagePath then refuses another part.
    if (entity.ent.package.empty()) entity.ent.package = "common";
    return entityImagePath(entity.ent.package, entity.ent.entityClass, entity.ent.baseClassId,
                           type);
}

}  // namespace EntityImages

std::shared_ptr<const host::ParticlePlugin> LoadPexPlugin(const std::string& path) {
    auto result = host::loadParticleDesignerFile(path);
    // A reference into the local `result`; returning `p` copies the shared pointer, so the system
    // outlives `result`.
    const auto& p = result.plugin;
    if (!p) {
        // A missing file is an ordinary case (most items have no effect of
        // their own); a file that is there but unreadable is worth a line.
        if (result.error != "missing")
            print("[WARN] Particle file could not be read:", path, result.error);
        // Still null when no system has been accepted yet, so callers must be ready for null.
        return fallbackSlot();
    }
    // A count equal to the limit is refused too, and a refused system never becomes the fallback.
    if (p->size() <= 0 || p->maxParticles <= 0 || p->maxParticles >= host::kMaxParticlesPerSystem) {
        return fallbackSlot();
    }
    // Filled once: later good systems are returned but do not replace it until the slot is reset.
    if (!fallbackSlot()) fallbackSlot() = p;
    return p;
}

std::shared_ptr<const host::ParticlePlugin> fallbackPexPlugin() {
    return fallbackSlot();
}

// Drops only the slot's share; systems already handed out live on with their holders.
void resetFallbackPexPlugin() {
    fallbackSlot().reset();
}

}  // namespace cragholm
