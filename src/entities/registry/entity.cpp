/*
 * Builds entity records from definitions, makes instances of them with overrides, and writes their
 * save form. Loading and instancing follow the same order: the common component first, then the
 * item and magic components where the entity has them, then the entity's own part. A null or empty
 * answer from one step ends the whole operation with a null pointer. Instances start as clones, so
 * overrides are applied to the copy, and the steps' answers together decide whether it is
 * registered as a class variation.
 */
#include "entities/registry/entity.hpp"

#include "core/errors.hpp"
#include "core/log.hpp"
#include "core/paths.hpp"
#include "core/random.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"

namespace cragholm {

namespace {

// The non-empty strings of a list, in order, each held to the bound of
// data texts.
std::vector<std::string> nonEmptyStrings(const Json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& v : list) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) continue;
        out.push_back(v.get<std::string>());
        cutUtf8(out.back(), kDataTextMaxCharacters);
    }
    return out;
}

// A text value of a definition or an override, held to the bound of
// shown texts.
Json boundedText(const Json& value, const GameEntityComponent& ent, const char* key) {
    Json bounded = value;
    boundShownText(bounded, ent.entityClass + " " + ent.baseClassId + " " + key);
    return bounded;
}

// The map's non-empty text for the current language, if any.
std::optional<std::string> entryForLang(const Json& map) {
    const std::string lang = currentLang();
    const Json& v = member(map, lang.c_str());
    if (v.is_string() && !v.get_ref<const std::string&>().empty()) return v.get<std::string>();
    return std::nullopt;
}

// Reads a localized text key. Answers false when the value is present but
// unusable; `missing` tells whether it was empty.
bool readLocalized(const Json& value, std::string& text, Json& map, bool& missing) {
    // An empty value is reported through `missing` and still answers true, because only the caller
    // knows whether the key is optional. Text and map are left untouched then.
    missing = empty(value);
    if (missing) return true;
    if (value.is_object()) {
        auto entry = entryForLang(value);
        // A map without text for the current language is unusable, even if it has other languages.
        if (!entry) return false;
        text = *entry;
        map = value;
        return true;
    }
    if (value.is_string()) {
        text = value.get<std::string>();
        return true;
    }
    return false;
}

// Resolves a localized value into its text and map after an override step.
void storeLocalized(const Json& value, std::string& text, Json& map) {
    if (value.is_object()) {
        map = value;
        const std::string lang = currentLang();
        const Json& entry = member(value, lang.c_str());
        text = entry.is_string() ? entry.get<std::string>() : std::string();
    } else {
        // A plain text replaces the map too, so that the save form keeps it.
        map = Json();
        text = value.is_string() ? value.get<std::string>() : std::string();
    }
}

bool validLocalized(const Json& value) {
    if (value.is_object()) return entryForLang(value).has_value();
    return value.is_string() && !value.get_ref<const std::string&>().empty();
}

}  // namespace

// ---------------------------------------------------------------------------
// The common component.

bool GameEntityComponent::attach(const std::string& className, const std::string& pkg,
                                 const std::string& id, Options opts) {
    // Class name and id are required, the package may be empty. The package "core/" with the id
    // "rat" gives the entity id "core/rat".
    if (className.empty() || id.empty()) return false;
    options = opts;
    entityClass = className;
    classId = id;
    baseClassId = id;
    package = remove_trailing_slash(pkg);
    entityId = package + "/" + id;
    return true;
}

bool GameEntityComponent::fromJSON(const Entity&, const Json& json, const std::string& source) {
    // Only logs; each caller below decides whether loading stops.
    const auto fail = [&](const char* what) {
        print(entityClass, baseClassId, "Cannot Load from source:", source, what);
    };
    // A list without usable strings leaves the present names in place, unlike an override list,
    // which may empty them.
    auto listed = nonEmptyStrings(member(json, "names"));
    if (!listed.empty()) names = std::move(listed);

    bool missing = false;
    if (!readLocalized(boundedText(member(json, "name"), *this, "name"), name, json_name,
                       missing)) {
        fail("Invalid 'name' value");
        return false;
    }
    if (missing && !options.optional_name) {
        fail("Invalid 'name' value");
        return false;
    }
    if (!readLocalized(boundedText(member(json, "description"), *this, "description"), description,
                       json_description, missing)) {
        fail("Invalid 'description' value");
        return false;
    }
    // A missing description is logged but doesn't stop the load, whereas a missing required name
    // does. A description that is present but unusable has already been refused above.
    if (missing && !options.optional_description) fail("Invalid 'description' value");

    const Json& words = member(json, "traits");
    if (words.is_array()) {
        for (const auto& w : words) {
            if (w.is_string()) traits.insert(w.get<std::string>());
        }
    }
    return true;
}

std::optional<bool> GameEntityComponent::rez(Entity& self, const Json& overrides) {
    bool variation = false;

    // Works on a copy of the current value, so name and map change only after the overridden value
    // has passed the check.
    Json current = nameValue();
    if (GameEntityMgr::overrideClassLocalizedProperty(current, overrides, "name")) {
        current = boundedText(current, *this, "name");
        if (!validLocalized(current)) {
            print(entityClass, baseClassId, "Cannot Rez: Invalid 'name' value");
            return std::nullopt;
        }
        variation = true;
    }
    // Runs without an override too, which resolves a map again for the language now in use. If the
    // map has no entry for it the name becomes empty, and the fallback further down supplies one.
    storeLocalized(current, name, json_name);

    current = descriptionValue();
    if (GameEntityMgr::overrideClassLocalizedProperty(current, overrides, "description")) {
        current = boundedText(current, *this, "description");
        if (!validLocalized(current)) {
            print(entityClass, baseClassId, "Cannot Rez: Invalid 'description' value");
            return std::nullopt;
        }
        variation = true;
    }
    storeLocalized(current, description, json_description);

    // A non-empty list replaces the names (its empty strings dropped, even
    // when that leaves none) and makes a variation.
    const Json& givenNames = member(overrides, "names");
    if (isArray(givenNames)) {
        names = nonEmptyStrings(givenNames);
        variation = true;
    }

    // Comes after the name and names overrides because it depends on both. A random name needs a
    // non-empty list and the setting switched on; otherwise the race serves as the name.
    if (name.empty()) {
        if (names && !names->empty() && monstersNameSetting()) {
            const auto pick = random(1, static_cast<std::int64_t>(names->size()));
            // The draw counts from 1: with three names a draw of 3 takes index 2.
            name = (*names)[static_cast<std::size_t>(pick - 1)];
        } else {
            name = self.race();
        }
        // Once a name has been chosen the list has served its purpose. An instance that already
        // had a name keeps its list.
        names.reset();
    }

    const Json& temp = member(overrides, "temporary");
    if (temp.is_number() && temp.get<double>() == 1) {
        temporary = true;
        variation = true;
    }
    const Json& newTag = member(overrides, "tag");
    // A tag marks the single instance and doesn't make it a class variation. Values other than
    // strings are stored as their text form.
    if (!empty(newTag)) tag = newTag.is_string() ? newTag.get<std::string>() : valueText(newTag);
    return variation;
}

void GameEntityComponent::toJSON(Json& out) const {
    // Saves the base class id, not classId, next to the package.
    out["class"] = baseClassId;
    out["package"] = package;
    // The map is preferred to the plain text so that the save keeps every language, not just the
    // one resolved at the moment.
    if (json_name.is_object())
        out["name"] = json_name;
    else if (!name.empty())
        out["name"] = name;
    if (json_description.is_object())
        out["description"] = json_description;
    else if (!description.empty())
        out["description"] = description;
    if (tag) out["tag"] = *tag;
}

// ---------------------------------------------------------------------------
// Entity classes.

void EntityClass::logMissingDefinition(const std::string& source) const {
    print(missingDefinitionMessage(), source);
}

std::shared_ptr<Entity> EntityClass::fromJSON(const std::string& source, const Json* json,
                                              const std::string& classId, std::string package,
                                              bool headerOnly, const std::shared_ptr<Mod>& mod) {
    if (classId.empty()) return nullptr;
    if (package.empty()) package = defaultEntityPackage();
    // A definition is one record; anything else counts as missing.
    if (!json || !json->is_object() || json->empty()) {
        logMissingDefinition(source);
        return nullptr;
    }
    // Mods change the definition, so they get a copy, and they must run before the first component
    // reads it.
    Json patched = *json;
    GameEntityMgr::applyMods(source, patched, mod);

    auto record = create(classId, package);
    if (!record) return nullptr;
    if (!record->ent.fromJSON(*record, patched, source)) return nullptr;
    if (auto* item = record->inventoryItem()) {
        if (!item->fromJSON(*record, patched, source)) return nullptr;
    }
    if (auto* magic = record->magicItem()) {
        if (!magic->fromJSON(*record, patched, source)) return nullptr;
    }
    if (!record->readHeader(patched, source)) return nullptr;
    // A header-only load ends early just for records that have a header stop; others are read to
    // the end even when only the header was asked for.
    if (headerOnly && record->hasHeaderStop()) return record;
    if (!record->readRest(patched, source)) return nullptr;
    return record;
}

// ---------------------------------------------------------------------------
// Entity records.

std::shared_ptr<Entity> Entity::rez(const Json& overrides) const {
    // Overrides that aren't an object count as none, so the steps below can rely on getting an
    // object.
    const Json params = overrides.is_object() ? overrides : Json::object();
    auto instance = clone();
    GameEntityMgr::nextRezId(*instance);

    bool variation = false;
    auto step = instance->ent.rez(*instance, params);
    if (!step) return nullptr;
    // The step has already run when its answer is combined here, so an earlier variation doesn't
    // cause later overrides to be skipped.
    variation = variation || *step;
    if (auto* item = instance->inventoryItem()) {
        step = item->rez(*instance, params);
        if (!step) return nullptr;
        variation = variation || *step;
    }
    if (auto* magic = instance->magicItem()) {
        step = magic->rez(*instance, params);
        if (!step) return nullptr;
        variation = variation || *step;
    }
    step = instance->rezOwn(params);
    if (!step) return nullptr;
    variation = variation || *step;

    // Registered last, after each step has succeeded, so a refused instance leaves no class
    // variation behind.
    if (variation) GameEntityMgr::registerClassVariation(*instance);
    return instance;
}

Json Entity::toSaveJSON() const {
    Json out = Json::object();
    ent.toJSON(out);
    if (const auto* item = inventoryItem()) item->toJSON(out);
    if (const auto* magic = magicItem()) magic->toJSON(out);
    // The entity's own keys are written after those of the components, into the same object.
    writeSave(out);
    return out;
}

bool Entity::hasAnyTrait(const std::vector<std::string>* words) const {
    // A null list means no condition and matches, while an empty list has no word to find and
    // doesn't match.
    if (!words) return true;
    for (const auto& w : *words) {
        if (ent.traits.count(w)) return true;
    }
    return false;
}

void Entity::afterCopy() {
    // Copied effects still name the source entity as their owner and have to be pointed at this
    // one. shared_from_this needs the entity to be held by a shared_ptr already, so this can't be
    // called from a constructor.
    if (auto* magic = magicItem()) magic->setOwner(shared_from_this());
}

}  // namespace cragholm
