/*
 * Applies a JSON record of overrides to the configuration through a static table that pairs each
 * permitted key with a getter and a setter. The toJson and fromJson overloads do the converting,
 * chosen at compile time by the member's type; a fromJson that returns false has left its target
 * as it was. applyConfigOverrides looks up each key, tries the new value on a copy of the
 * configuration and touches the real one only if that worked. Records are merged member by member
 * through their JSON form, so one bad member does not hold back its siblings.
 */
#include "core/config_overrides.hpp"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include "core/config_log.hpp"

#include "core/log.hpp"
#include "core/setting_keys.hpp"

namespace cragholm {

// ---------------------------------------------------------------------------
// Typed fields to and from JSON, for the overrides file.

namespace {

Json toJson(bool v) {
    return v;
}
Json toJson(int v) {
    return v;
}
Json toJson(double v) {
    return v;
}
Json toJson(const std::string& v) {
    return v;
}
Json toJson(const Json& v) {
    return v;
}
// An absent value becomes null, which the matching fromJson reads back as absent. The plain
// overloads must stay above this template: bool, int and double belong to no namespace, so
// overloads declared further down would not be found when it is instantiated.
template <class T>
Json toJson(const std::optional<T>& v) {
    return v ? toJson(*v) : Json();
}
Json toJson(LogLevel v) {
    switch (v) {
        case LogLevel::none:
            return "none";
        case LogLevel::errors:
            return "errors";
        case LogLevel::warnings:
            return "warnings";
        case LogLevel::status:
            return "status";
    }
    // Reached only by a value outside the enumerators.
    return "errors";
}
Json toJson(const Color& c) {
    return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
}
Json toJson(const Size& s) {
    return {{"width", s.width}, {"height", s.height}};
}
Json toJson(const GraphicsDesign& s) {
    return {{"w", s.w}, {"h", s.h}};
}
Json toJson(const SceneSize& s) {
    Json j = {{"width", s.width}, {"height", s.height}};
    // Absent optionals are left out, not written as null; reading the record back then leaves
    // those members as they were.
    if (s.ratio) j["ratio"] = *s.ratio;
    if (s.content_width) j["content_width"] = *s.content_width;
    if (s.left_adjust) j["left_adjust"] = *s.left_adjust;
    if (s.height_adjust) j["height_adjust"] = *s.height_adjust;
    return j;
}
Json toJson(const ApsalarKeys& k) {
    return {{"apiKey", k.apiKey}, {"secret", k.secret}, {"host", k.host}};
}
Json toJson(const SogamoKeys& k) {
    return {{"android", k.android},
            {"ios", k.ios},
            {"ipad", k.ipad},
            {"testHost", k.testHost},
            {"liveHost", k.liveHost}};
}
// Overload resolution prefers this to the optional template, so absent tracking shows as false,
// not null.
Json toJson(const std::optional<TrackMemoryUsage>& t) {
    if (!t) return false;
    return {{"objects_count", t->objects_count}, {"leaks", t->leaks}, {"histogram", t->histogram}};
}
Json toJson(const FightData& f) {
    // Starts as an object, not null, so that the record counts as one even with no member set: an
    // empty list given for fight_data is then passed over instead of refused.
    Json j = Json::object();
    if (f.last_inventory_tab_opened) j["last_inventory_tab_opened"] = *f.last_inventory_tab_opened;
    return j;
}
Json toJson(const GameOptions& g) {
    Json j = {{"monsters_possessed", g.monsters_possessed}};
    if (g.game_style) j["game_style"] = *g.game_style;
    return j;
}

bool fromJson(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}
bool fromJson(const Json& j, int& out) {
    // Whole numbers only: for heroNameMaxLength 12 passes, while 12.0 and "12" are refused.
    if (!j.is_number_integer() && !j.is_number_unsigned()) return false;
    out = j.get<int>();
    return true;
}
bool fromJson(const Json& j, double& out) {
    // Any JSON number will do, so wallSize may be given as 3 or 2.5.
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}
bool fromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
template <class T>
bool fromJson(const Json& j, std::optional<T>& out) {
    // Null is a legal value here and clears the field; for a member that is not optional it is
    // refused.
    if (j.is_null()) {
        out.reset();
        return true;
    }
    T v{};
    if (!fromJson(j, v)) return false;
    out = v;
    return true;
}
bool fromJson(const Json& j, LogLevel& out) {
    static const std::map<std::string, LogLevel> names = {{"none", LogLevel::none},
                                                          {"errors", LogLevel::errors},
                                                          {"warnings", LogLevel::warnings},
                                                          {"status", LogLevel::status}};
    // Checked first because get<std::string>() throws on another kind. The names are
    // case-sensitive: "Errors" is refused.
    if (!j.is_string()) return false;
    auto it = names.find(j.get<std::string>());
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Reads the named members of a record; every member must be known and of
// the right kind, else nothing changes.
struct MemberReader {
    const Json& j;
    std::set<std::string> known;
    bool ok = true;
    template <class T>
    void operator()(const char* name, T& out) {
        // Noted even when the member is absent from the JSON, since done() takes every name not
        // noted here for a stray one. An absent member is no error and keeps its value.
        known.insert(name);
        auto it = j.find(name);
        if (it != j.end() && !fromJson(*it, out)) ok = false;
    }
    // Call it after all members have been read; before that, valid names would still count as
    // unknown.
    bool done() {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!known.count(it.key())) ok = false;
        }
        return ok;
    }
};

template <class T, class Fields>
bool readRecord(const Json& j, T& out, Fields fields) {
    if (!j.is_object()) return false;
    // Members are read into a copy that starts from the current values. If the third of four
    // members fails, the two already read are thrown away with it, and members the JSON lacks keep
    // what they had.
    T copy = out;
    MemberReader r{j, {}};
    fields(r, copy);
    if (!r.done()) return false;
    out = copy;
    return true;
}

bool fromJson(const Json& j, Color& out) {
    return readRecord(
        j, out, [](auto& r, Color& c) { r("r", c.r), r("g", c.g), r("b", c.b), r("a", c.a); });
}
bool fromJson(const Json& j, Size& out) {
    return readRecord(j, out, [](auto& r, Size& s) { r("width", s.width), r("height", s.height); });
}
bool fromJson(const Json& j, GraphicsDesign& out) {
    return readRecord(j, out, [](auto& r, GraphicsDesign& s) { r("w", s.w), r("h", s.h); });
}
bool fromJson(const Json& j, SceneSize& out) {
    return readRecord(j, out, [](auto& r, SceneSize& s) {
        r("width", s.width), r("height", s.height), r("ratio", s.ratio);
        r("content_width", s.content_width), r("left_adjust", s.left_adjust);
        r("height_adjust", s.height_adjust);
    });
}
bool fromJson(const Json& j, ApsalarKeys& out) {
    return readRecord(j, out, [](auto& r, ApsalarKeys& k) {
        r("apiKey", k.apiKey), r("secret", k.secret), r("host", k.host);
    });
}
bool fromJson(const Json& j, SogamoKeys& out) {
    return readRecord(j, out, [](auto& r, SogamoKeys& k) {
        r("android", k.android), r("ios", k.ios), r("ipad", k.ipad);
        r("testHost", k.testHost), r("liveHost", k.liveHost);
    });
}
bool fromJson(const Json& j, std::optional<TrackMemoryUsage>& out) {
    // A flag switches the whole record: true creates it with every option off, or keeps the
    // options already set, and false removes it. Null is refused, unlike for the other optionals.
    if (j.is_boolean()) {
        if (j.get<bool>()) {
            if (!out) out = TrackMemoryUsage{};
        } else {
            out.reset();
        }
        return true;
    }
    TrackMemoryUsage t = out.value_or(TrackMemoryUsage{});
    if (!readRecord(j, t, [](auto& r, TrackMemoryUsage& v) {
            r("objects_count", v.objects_count), r("leaks", v.leaks), r("histogram", v.histogram);
        })) {
        return false;
    }
    out = t;
    return true;
}
bool fromJson(const Json& j, FightData& out) {
    return readRecord(j, out, [](auto& r, FightData& f) {
        r("last_inventory_tab_opened", f.last_inventory_tab_opened);
    });
}
bool fromJson(const Json& j, GameOptions& out) {
    return readRecord(j, out, [](auto& r, GameOptions& g) {
        r("game_style", g.game_style), r("monsters_possessed", g.monsters_possessed);
    });
}
// The settings record: numbers and texts only (a flag is stored as 1 or 0).
bool fromJson(const Json& j, Json& out) {
    if (!j.is_object()) return false;
    // The result replaces the whole settings record, so a caller that wants to keep the other
    // settings must pass them in as well, as the merge in applyConfigOverrides does.
    Json copy = j;
    for (auto& [k, v] : copy.items()) {
        // Must come before the kind check, which a boolean would fail. {"log": true} is thus
        // stored as 1, while a null, list or record makes the whole call fail.
        if (v.is_boolean()) v = v.get<bool>() ? 1 : 0;
        if (!v.is_number() && !v.is_string()) return false;
    }
    out = copy;
    return true;
}

// One overridable key of the configuration.
struct Field {
    std::function<Json(const Config&)> get;
    // Returns false, with the configuration unchanged, when the value does not fit the member.
    std::function<bool(Config&, const Json&)> set;
    // Members whose values are secrets (all of them when `allSecret`).
    bool allSecret = false;
    std::set<std::string> secretMembers{};
};

// A member of a record member of the configuration.
template <class R, class T>
Field field(R Config::*record, T R::*m) {
    // Only the member pointers are captured, not a Config, so the same entry serves both the trial
    // copy and the real record. The expression c.*record.*m groups from the left: first the
    // record, then its member.
    return Field{[record, m](const Config& c) { return toJson(c.*record.*m); },
                 [record, m](Config& c, const Json& j) { return fromJson(j, c.*record.*m); },
                 false,
                 {}};
}

template <class T>
Field field(T Config::*m) {
    return Field{[m](const Config& c) { return toJson(c.*m); },
                 [m](Config& c, const Json& j) { return fromJson(j, c.*m); },
                 false,
                 {}};
}

// Built once, on the first call. A configuration member without a row here cannot be overridden;
// its name is reported as an unknown key.
const std::map<std::string, Field>& fields() {
    static const std::map<std::string, Field> table = [] {
        std::map<std::string, Field> t;
// The key in the file is the member's own spelling, so renaming a member also renames its key.
#define CRAGHOLM_FIELD(name) t.emplace(#name, field(&Config::name))
        CRAGHOLM_FIELD(isIPad);
        CRAGHOLM_FIELD(isDevice);
        CRAGHOLM_FIELD(isSteam);
        CRAGHOLM_FIELD(isDev);
        CRAGHOLM_FIELD(audioDisabled);
        CRAGHOLM_FIELD(low_memory);
        CRAGHOLM_FIELD(landscape);
        CRAGHOLM_FIELD(stretch);
        CRAGHOLM_FIELD(isWindows);
        CRAGHOLM_FIELD(isMac);
        CRAGHOLM_FIELD(isLinux);
        CRAGHOLM_FIELD(device);
        CRAGHOLM_FIELD(windowName);
        CRAGHOLM_FIELD(logLevel);
        CRAGHOLM_FIELD(restore_quicksave);
        CRAGHOLM_FIELD(canQuicksave);
        CRAGHOLM_FIELD(trackMemoryUsage);
        CRAGHOLM_FIELD(GodMode);
        CRAGHOLM_FIELD(documentDirectory);
        CRAGHOLM_FIELD(modsDirectory);
        CRAGHOLM_FIELD(modsDirectorySteam);
        CRAGHOLM_FIELD(quicksaveFilename);
        CRAGHOLM_FIELD(savedSettingsFilename);
        CRAGHOLM_FIELD(heroChestFilename);
        CRAGHOLM_FIELD(playerStatsFilename);
        CRAGHOLM_FIELD(savedHeroesFolder);
        CRAGHOLM_FIELD(resourcesPath);
        CRAGHOLM_FIELD(defaultEntityPackage);
        CRAGHOLM_FIELD(defaultResourcesPath);
        CRAGHOLM_FIELD(commonResourcesPath);
        CRAGHOLM_FIELD(soundResourcesPath);
        CRAGHOLM_FIELD(musicResourcesPath);
        CRAGHOLM_FIELD(fontsResourcesPath);
        CRAGHOLM_FIELD(soundExt);
        CRAGHOLM_FIELD(musicExt);
        CRAGHOLM_FIELD(wallSize);
        CRAGHOLM_FIELD(hero_dying_layer_min_body_value);
        CRAGHOLM_FIELD(monsterCanMoveDelay);
        CRAGHOLM_FIELD(monsterCanMoveAfterResurrectDelay);
        CRAGHOLM_FIELD(visibleMonsterAttackDelay);
        CRAGHOLM_FIELD(heroNameMaxLength);
        CRAGHOLM_FIELD(numTombstoneVariations);
        CRAGHOLM_FIELD(sound_fx_volume);
        CRAGHOLM_FIELD(music_volume);
        CRAGHOLM_FIELD(heroTurnDurationSeconds);
        CRAGHOLM_FIELD(monsterTurnDurationSeconds);
        CRAGHOLM_FIELD(monsterTurnDurationSecondsTurnBased);
        CRAGHOLM_FIELD(heroAttackEnableAfterMonsterAttackSeconds);
        CRAGHOLM_FIELD(minCompletedDungeonsToUnlockChest);
        CRAGHOLM_FIELD(defaultClearColor);
        CRAGHOLM_FIELD(settings);
        CRAGHOLM_FIELD(website);
        CRAGHOLM_FIELD(tutorial);
        CRAGHOLM_FIELD(facebook);
        CRAGHOLM_FIELD(twitter);
        CRAGHOLM_FIELD(marrowfen);
        CRAGHOLM_FIELD(Apsalar);
        CRAGHOLM_FIELD(Sogamo);
        CRAGHOLM_FIELD(sceneSize);
        CRAGHOLM_FIELD(screenSize);
        CRAGHOLM_FIELD(graphicsDesign);
        CRAGHOLM_FIELD(combinedDungeonScreen);
        // These three keys differ from the members they reach, which sit one level down in
        // sessionStart.
        t.emplace("gamePaused", field(&Config::sessionStart, &SessionStart::startPaused));
        t.emplace("fight_data", field(&Config::sessionStart, &SessionStart::fight_data));
        t.emplace("game_options", field(&Config::sessionStart, &SessionStart::game_options));
        CRAGHOLM_FIELD(logToFile);
        CRAGHOLM_FIELD(vorb_freq);
        CRAGHOLM_FIELD(vorb_sampling);
        CRAGHOLM_FIELD(loadTextureImage);
        CRAGHOLM_FIELD(no_developer_website);
        // A separate key from isIPad above, differing only in case. This one is optional, so null
        // clears it.
        CRAGHOLM_FIELD(isIpad);
#undef CRAGHOLM_FIELD
        // The names must match rows added above: operator[] would otherwise add an entry with
        // empty functions, and calling those throws.
        t["Apsalar"].allSecret = true;
        t["Sogamo"].allSecret = true;
        // The other settings are logged in clear.
        t["settings"].secretMembers = {setting_keys::UDID};
        return t;
    }();
    return table;
}

// How a secret shows in the log.
const char* const kMasked = "****";

// An empty secret is masked too, so the log does not tell whether one was set before.
Json shown(const Json& value, bool secret) {
    return secret ? Json(kMasked) : value;
}

void logOverride(const std::string& name, const Json& from, const Json& to, bool secret) {
    print(config_log::overriding(name), config_log::kFrom, shown(from, secret), config_log::kTo,
          shown(to, secret));
}

void logRefused(const std::string& name) {
    print(config_log::refusedValue(name));
}

}  // namespace

void applyConfigOverrides(Config& c, const Json& overrides) {
    // Anything but an object is dropped here without a log line.
    if (!overrides.is_object()) return;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        auto f = fields().find(key);
        if (f == fields().end()) {
            print(config_log::unknownKey(key));
            continue;
        }
        const Field& fd = f->second;
        const Json current = fd.get(c);
        // An empty list is how an empty record is written: it merges nothing.
        if (current.is_object() && value.is_array() && value.empty()) continue;
        // Both sides must be objects. A record given for trackMemoryUsage while it is off takes
        // the path below, because its current value is then false.
        if (value.is_object() && current.is_object()) {
            // One level deep: each named member replaces its namesake.
            for (auto m = value.begin(); m != value.end(); ++m) {
                // Read afresh for each member, so that accepted members are kept and refused ones
                // dropped. With defaultClearColor {"g": "x", "r": 0.5}, g is refused and stays
                // 0.16; had "x" remained in merged, r would be refused as well.
                Json merged = fd.get(c);
                // Taken before the next line overwrites it, for the "from" part of the log line.
                const Json old = member(merged, m.key().c_str());
                merged[m.key()] = m.value();
                Config trial = c;
                // An unknown member fails here too, as readRecord refuses stray names; settings,
                // however, takes new keys.
                if (!fd.set(trial, merged)) {
                    logRefused(key + "." + m.key());
                    continue;
                }
                fd.set(c, merged);
                logOverride(m.key(), old, m.value(),
                            fd.allSecret || fd.secretMembers.count(m.key()) > 0);
            }
            continue;
        }
        // Plain values come here, as do a flag for trackMemoryUsage and a record that turns it on:
        // {"leaks": true} gives leaks on and the other two options off.
        Config trial = c;
        if (!fd.set(trial, value)) {
            logRefused(key);
            continue;
        }
        fd.set(c, value);
        // The value is logged whole here, so a single secret member is enough to mask all of it.
        logOverride(key, current, value, fd.allSecret || !fd.secretMembers.empty());
    }
}

}  // namespace cragholm
