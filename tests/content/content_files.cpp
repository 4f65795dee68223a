// The JSON side of the content check (see content_check.hpp).
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <queue>
#include <set>
#include <sstream>

#include "content/content_check.hpp"
#include "core/json.hpp"

namespace cragholm::test {
namespace {

namespace fs = std::filesystem;

// Folder names inside a package, in the order definitions() works through them. A class left out
// of this list would have none of its files read, and `defs` would hold nothing for it when quests
// and achievements look it up.
const std::vector<std::string> kClasses{"Hero",  "Monster",   "Weapon",
                                        "Armor", "Article",   "Potion",
                                        "Spell", "Furniture", "NonPlayingCharacter",
                                        "Trap"};
// These classes share the rules on price, allowed heroes, picture and icon in definition(). They
// are also the classes a find_entity mission may search the loot for.
const std::set<std::string> kItemClasses{"Weapon", "Armor", "Article", "Potion", "Spell"};
// Key names accepted in loot and on doors. A quest matches a key to a door by this name alone, so
// in the walk of quest() one reached "gold" key opens each door that asks for "gold".
const std::set<std::string> kKeys{"dragon", "diamond", "skeleton", "gold",
                                  "silver", "bronze",  "magic"};
// Values allowed as an armour's 'kind'. A "pet" is an Armor definition too, which is why the
// summon_pet effect of a spell or potion refers to the Armor folder.
const std::set<std::string> kArmorKinds{"body", "arms", "legs", "head", "shield", "pet"};
// An upgrade table must hold an entry for each of these; upgrades() applies the list both to hero
// definitions and to the hero records of misc_values.json.
const std::vector<std::string> kUpgradeTypes{"body", "attack",  "defense",
                                             "mind", "stamina", "attack_speed"};
// Actions an entry of 'achievements' in misc_values.json may carry; misc() reports any other.
const std::set<std::string> kAchievements{
    "gold_collector",     "weapon_master",    "weapons_master",    "armor_master",
    "armors_master",      "monster_killer",   "monsters_killer",   "spell_caster",
    "spells_caster",      "potion_drinker",   "potions_drinker",   "article_user",
    "articles_user",      "object_inspector", "objects_inspector", "trap_disarmer",
    "traps_disarmer",     "resurrector",      "traps_jumper",      "doors_opener",
    "secretdoors_opener", "chatty",           "keys_collector",    "missions_collector",
    "quests_hero",        "campaign_hero"};
// Actions whose 'param' must name one definition, with the class folder it has to lie in. For
// monster_killer with the param "common/wolf", misc() looks for common/Monster/wolf.json.
const std::map<std::string, std::string> kSingleAchievementClass{
    {"weapon_master", "Weapon"},       {"armor_master", "Armor"},    {"monster_killer", "Monster"},
    {"spell_caster", "Spell"},         {"potion_drinker", "Potion"}, {"article_user", "Article"},
    {"object_inspector", "Furniture"}, {"trap_disarmer", "Trap"}};
// Name of a list inside 'loot' and the class its entries refer to. The loot's 'key' is no list and
// is checked apart from these in loot().
const std::map<std::string, std::string> kLootLists{{"weapons", "Weapon"},
                                                    {"armors", "Armor"},
                                                    {"spells", "Spell"},
                                                    {"potions", "Potion"},
                                                    {"articles", "Article"}};

// Holds one run of the check. definitions() comes first and fills `defs` and `json`; misc() then
// reads the root tables and, from the campaign list, goes through package() to quest(), which
// looks placements up in those two maps. Faults pile up in `faults` and do not stop the run; a
// method returns early where the rest of its work would have nothing to stand on.
struct Checker {
    // Must end with a slash, because relative paths are appended to it as plain text.
    std::string root;
    std::vector<std::string> faults;
    // class -> class id -> package (the first package read wins in the game)
    std::map<std::string, std::map<std::string, std::string>> defs;
    // Filled together with `defs`: a file that cannot be read or whose class id is already taken
    // enters neither map, so later checks see just the definition that won.
    std::map<std::string, Json> json;  // "<Class>/<id>" -> definition

    // Records the fault and returns, so one run can list many faults. As it returns nothing, void
    // methods can leave with `return fault(...)`.
    void fault(const std::string& where, const std::string& what) {
        faults.push_back(where + ": " + what);
    }

    // Gives false for a file that cannot be opened, for broken JSON and for valid JSON that is not
    // an object, such as a list. The last argument of parse turns exceptions off, so a syntax
    // error yields a discarded value instead of a throw. `out` may have been overwritten even when
    // the result is false.
    static bool readJson(const fs::path& path, Json& out) {
        std::ifstream in(path);
        if (!in) return false;
        out = Json::parse(in, nullptr, false);
        return !out.is_discarded() && out.is_object();
    }
    // Takes a path relative to `root`. A folder of that name does not count, only a regular file
    // does.
    bool exists(const std::string& rel) const { return fs::is_regular_file(root + rel); }

    // Width and height of a PNG file, from its header.
    static std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        // 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of chunk name, then the width
        // at offset 16 and the height at offset 20. A shorter file fails the read and yields no
        // size.
        std::array<unsigned char, 24> h{};
        if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
        if (h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return std::nullopt;
        // PNG stores its numbers with the highest byte first, so they are put together by hand to
        // be independent of the machine. The bytes 0, 0, 1, 0 give 256.
        auto be = [&](int at) {
            return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
        };
        return std::make_pair(be(16), be(20));
    }
    // Checks that the picture exists and, when a width is given, that its pixels match exactly.
    // With the default width of 0 existence is enough. The size is read from PNG files alone, so a
    // .jpg is tested for existence whatever size is passed.
    void picture(const std::string& where, const std::string& rel, int w = 0, int h = 0) {
        if (!exists(rel)) return fault(where, "missing picture " + rel);
        if (w == 0 || rel.size() < 4 || rel.substr(rel.size() - 4) != ".png") return;
        auto size = pngSize(root + rel);
        if (!size) return fault(where, "not a PNG picture " + rel);
        if (size->first != w || size->second != h)
            fault(where, rel + " is " + std::to_string(size->first) + "x" +
                             std::to_string(size->second) + ", expected " + std::to_string(w) +
                             "x" + std::to_string(h));
    }
    // A text every language can show: a map with a non-empty text for each
    // of the eight languages (or, where allowed, a plain string).
    void texts(const std::string& where, const Json& value, const std::string& key, bool required,
               bool stringAllowed) {
        // An absent text is a fault just where it is required. Monsters use this: their name and
        // description may be missing, but if present they must follow the rules below.
        if (value.is_null()) {
            if (required) fault(where, "missing '" + key + "'");
            return;
        }
        // A plain string is the same in every language, so it passes where `stringAllowed` is set.
        // An empty one is a fault only if the text is required.
        if (value.is_string()) {
            if (!stringAllowed)
                fault(where, "'" + key + "' must be a per-language map");
            else if (value.get<std::string>().empty() && required)
                fault(where, "empty '" + key + "'");
            return;
        }
        if (!value.is_object())
            return fault(where, "'" + key + "' is neither a text nor a per-language map");
        // Each language without a text gives a fault of its own, so a map holding just "en" and
        // "de" is reported six times. This applies to optional texts too once they are written as
        // a map.
        for (const auto& code : gameLanguages()) {
            const Json& t = member(value, code.c_str());
            if (!t.is_string() || t.get<std::string>().empty())
                fault(where, "'" + key + "' has no text for \"" + code + "\"");
        }
    }
    static const Json& at(const Json& j, const char* key) { return member(j, key); }
    // Returns "" for a missing value and for one that is not a string, so callers treat both, and
    // an empty string, as not given.
    static std::string str(const Json& j, const char* key) {
        const Json& v = member(j, key);
        return v.is_string() ? v.get<std::string>() : "";
    }
    // Missing and non-numeric values become the fallback, 0 by default. A test such as `num(...)
    // <= 0` therefore catches a missing value as well; where 0 is allowed, as for a price, the
    // caller must also ask is_number().
    static double num(const Json& j, const char* key, double fallback = 0) {
        const Json& v = member(j, key);
        return v.is_number() ? v.get<double>() : fallback;
    }
    // Accepts both spellings of a set flag, the JSON value true and the number 1. Other values, 2
    // or "true" among them, count as not set.
    static bool flag(const Json& j, const char* key) {
        const Json& v = member(j, key);
        return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1);
    }
    // Footprint in tiles as {rows, columns}. Anything but a list of two numbers above 0 gives 1x1,
    // which also serves a null definition, as for a monster that is placed without a class.
    static std::pair<int, int> size(const Json& def) {
        const Json& s = member(def, "size");
        if (s.is_array() && s.size() == 2 && s[0].is_number() && s[1].is_number() &&
            s[0].get<double>() > 0 && s[1].get<double>() > 0)
            return {s[0].get<int>(), s[1].get<int>()};
        return {1, 1};
    }
    // A reference {class, package} to a definition of `cls`.
    void ref(const std::string& where, const std::string& cls, const Json& entry) {
        // No entry, or an empty object, means that nothing is referred to and is no fault. An
        // object with other content must name its 'class'.
        if (!entry.is_object() || entry.empty()) return;
        std::string id = str(entry, "class");
        std::string pkg = str(entry, "package");
        // A reference without a package points into "common", so {"class": "sword"} for a Weapon
        // needs common/Weapon/sword.json.
        if (pkg.empty()) pkg = "common";
        if (id.empty()) return fault(where, cls + " entry without 'class'");
        if (!exists(pkg + "/" + cls + "/" + id + ".json"))
            fault(where, "no " + cls + " definition " + pkg + "/" + id);
    }
    // A missing list is fine, but a present value of another type is reported once instead of
    // being walked.
    void refList(const std::string& where, const std::string& cls, const Json& list) {
        if (list.is_null()) return;
        if (!list.is_array()) return fault(where, cls + " list is not a list");
        for (const auto& e : list)
            ref(where, cls, e);
    }
    // Checks the shape of a loot, its key name and that the items it lists exist. It is used for
    // the loot of definitions and for the loot a quest gives to a single placement.
    void loot(const std::string& where, const Json& loot) {
        if (loot.is_null()) return;
        if (!loot.is_object()) return fault(where, "'loot' is not an object");
        std::string key = str(loot, "key");
        if (!key.empty() && !kKeys.count(key))
            fault(where, "loot key '" + key + "' is not a door key");
        for (const auto& [list, cls] : kLootLists)
            refList(where, cls, at(loot, list.c_str()));
    }
    // Each value is a sound id, with or without a package in front. "growl" needs
    // common/Common/sounds/growl.ogg, while "forest/growl" needs forest/Common/sounds/growl.ogg.
    // Empty ids are passed over as silent.
    void sounds(const std::string& where, const Json& ids) {
        if (!ids.is_object()) return;
        for (const auto& [k, v] : ids.items()) {
            if (!v.is_string() || v.get<std::string>().empty()) continue;
            std::string id = v.get<std::string>(), pkg = "common";
            // Takes `pkg` from `id` before `id` is cut; the other way round the package name would
            // be lost.
            if (auto slash = id.find('/'); slash != std::string::npos)
                pkg = id.substr(0, slash), id = id.substr(slash + 1);
            if (!exists(pkg + "/Common/sounds/" + id + ".ogg"))
                fault(where, "sound '" + v.get<std::string>() + "' has no file");
        }
    }

    // The folders directly under the root. A directory iterator has no fixed order, so the names
    // are sorted: this makes the list of faults repeatable and decides which package keeps a class
    // id that two of them define.
    std::vector<std::string> packages() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root))
            if (e.is_directory()) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Works in two passes. The first reads all files into `defs` and `json`, the second checks
    // them. The split is needed because a check may look at another definition, such as the kind
    // of an armour that a hero wears, which may be read later than the definition that refers to
    // it.
    void definitions() {
        for (const auto& pkg : packages())
            for (const auto& cls : kClasses) {
                fs::path dir = fs::path(root) / pkg / cls;
                if (!fs::is_directory(dir)) continue;
                std::vector<fs::path> files;
                for (const auto& e : fs::directory_iterator(dir))
                    if (e.path().extension() == ".json") files.push_back(e.path());
                // Sorted for the same repeatable order as the packages.
                std::sort(files.begin(), files.end());
                for (const auto& f : files) {
                    std::string id = f.stem().string(),
                                where = pkg + "/" + cls + "/" + id + ".json";
                    Json def;
                    if (!readJson(f, def)) {
                        fault(where, "not a JSON object");
                        continue;
                    }
                    // Class ids must be unique per class across all packages. If "common" and
                    // "forest" both have Weapon/axe.json, the one in "common" is kept, and the one
                    // in "forest" gets this fault and no further checks. The same id in two
                    // different classes is allowed.
                    if (defs[cls].count(id)) {
                        fault(where,
                              "class id '" + id + "' is also defined in package " + defs[cls][id]);
                        continue;
                    }
                    defs[cls][id] = pkg;
                    json[cls + "/" + id] = def;
                }
            }
        // Runs after all files are read. The stored package rebuilds the path, so that faults name
        // the file the definition came from.
        for (const auto& cls : kClasses)
            for (const auto& [id, pkg] : defs[cls])
                definition(pkg + "/" + cls + "/" + id + ".json", pkg, cls, id,
                           json[cls + "/" + id]);
    }

    // Applies the rules common to all classes first, then those of the item classes, then one
    // branch for the class itself. `pkg` and `id` give the base path of the pictures, which lie
    // beside the definition.
    void definition(const std::string& where, const std::string& pkg, const std::string& cls,
                    const std::string& id, const Json& def) {
        // Only a monster may go without a name. Plain strings are accepted for name and
        // description, unlike for texts such as 'race' that need the map.
        texts(where, at(def, "name"), "name", cls != "Monster", true);
        texts(where, at(def, "description"), "description", cls != "Hero" && cls != "Monster",
              true);
        std::string pic = pkg + "/" + cls + "/" + id;
        auto [rows, cols] = size(def);
        // An item may be free, as a price of 0 passes, but the price has to be written down.
        if (kItemClasses.count(cls)) {
            if (!at(def, "price").is_number() || num(def, "price") < 0)
                fault(where, "invalid 'price'");
            picture(where, pic + ".png", 128, 128);
            picture(where, pic + "_icon.png", 48, 48);
            // The optional list of hero classes that may use the item. The classes are looked for
            // in "common" alone, and a value that is not a list is ignored.
            const Json& heroes = at(def, "hero");
            if (heroes.is_array())
                for (const auto& h : heroes)
                    if (h.is_string() && !exists("common/Hero/" + h.get<std::string>() + ".json"))
                        fault(where,
                              "allowed hero class '" + h.get<std::string>() + "' does not exist");
        }
        // Attack and range must be above 0, which also reports them when missing. A range of 1000
        // is still accepted, 1001 is not.
        if (cls == "Weapon") {
            if (num(def, "attack") <= 0) fault(where, "invalid 'attack'");
            if (num(def, "range") <= 0 || num(def, "range") > 1000) fault(where, "invalid 'range'");
            if (num(def, "defense_bonus") > 0 && num(def, "defense_handicap") > 0)
                fault(where, "both bonus and handicap");
            // The id in the file carries no prefix: "axe" stands for attack_axe.ogg in the common
            // sounds. A weapon without an id passes.
            if (std::string s = str(def, "sound_id");
                !s.empty() && !exists("common/Common/sounds/attack_" + s + ".ogg"))
                fault(where, "weapon sound attack_" + s + ".ogg is missing");
        } else if (cls == "Armor") {
            if (!kArmorKinds.count(str(def, "kind"))) fault(where, "invalid 'kind'");
            if (!at(def, "defense").is_number() || num(def, "defense") < 0)
                fault(where, "invalid 'defense'");
            // 'num_defense' may be left out, but if it is given as a number it must not be 0.
            if (at(def, "num_defense").is_number() && num(def, "num_defense") == 0)
                fault(where, "invalid 'num_defense'");
        } else if (cls == "Potion" || cls == "Spell") {
            // A potion or spell needs at least one effect. Every entry is checked by itself, so
            // several may be reported for one definition.
            const Json& magic = at(def, "magic");
            if (!magic.is_array() || magic.empty())
                fault(where, "invalid 'magic'");
            else
                for (const auto& m : magic) {
                    static const std::set<std::string> subjects{"Hero", "Monster", "Dungeon",
                                                                "Self", "Enemy"};
                    if (!subjects.count(str(m, "subject"))) fault(where, "invalid magic 'subject'");
                    if (str(m, "effect").empty()) fault(where, "invalid magic 'effect'");
                    // The summoned pet is a reference to an Armor definition in 'params'. ref()
                    // reports a missing file; the lookup in `json` then goes by class id alone,
                    // which suffices because ids are unique per class, and is skipped quietly when
                    // nothing is found.
                    if (str(m, "effect") == "summon_pet") {
                        ref(where, "Armor", at(m, "params"));
                        auto pet = json.find("Armor/" + str(at(m, "params"), "class"));
                        if (pet != json.end() && str(pet->second, "kind") != "pet")
                            fault(where, "summoned armour is not a pet");
                    }
                }
            // A missing 'mind' counts as 0 and passes; both ends of the range are allowed.
            double mind = num(def, "mind");
            if (mind < 0 || mind > 10) fault(where, "'mind' should lie between 0 and 10");
            // Particle files are needed only if the definition has a non-empty 'particles' object.
            // Then both are: for common/Spell/frost these are frost.pex and frost_dev.pex in the
            // same folder.
            if (at(def, "particles").is_object() && !at(def, "particles").empty())
                for (const char* suffix : {"", "_dev"})
                    particles(where, pic + suffix + ".pex");
        } else if (cls == "Hero") {
            // These values may be 0 but must be written as numbers, so is_number() is asked
            // besides the comparison; 'fov' below must be above 0, where the comparison alone is
            // enough.
            for (const char* key : {"attack", "defense", "body_max", "mind", "weight_max"})
                if (!at(def, key).is_number() || num(def, key) < 0)
                    fault(where, std::string("invalid '") + key + "'");
            if (num(def, "fov") <= 0) fault(where, "invalid 'fov'");
            upgrades(where, at(def, "upgrade"));
            picture(where, pic + "_full.png", 200, 300);
            picture(where, pic + "_medallion.png", 103, 103);
            picture(where, pic + "_board.png", 64, 64);
            picture(where, pic + "_picto.png", 32, 32);
            for (const char* list : {"weapons", "spells", "potions", "articles"}) {
                std::string c = list == std::string("weapons")   ? "Weapon"
                                : list == std::string("spells")  ? "Spell"
                                : list == std::string("potions") ? "Potion"
                                                                 : "Article";
                refList(where, c, at(def, list));
            }
            // Worn armour is a map from kind to reference. The armour's own 'kind' must equal the
            // entry it is worn under, so a shield listed under "head" is reported. An armour that
            // is not found was already reported by ref().
            if (at(def, "armors").is_object())
                for (const auto& [kind, e] : at(def, "armors").items()) {
                    ref(where, "Armor", e);
                    auto a = json.find("Armor/" + str(e, "class"));
                    if (a != json.end() && str(a->second, "kind") != kind)
                        fault(where, "armour worn as " + kind + " is not of that kind");
                }
            sounds(where, at(def, "sound_ids"));
        } else if (cls == "Monster") {
            texts(where, at(def, "race"), "race", true, false);
            for (const char* key : {"attack", "defense", "body", "mind"})
                if (!at(def, key).is_number() || num(def, key) < 0)
                    fault(where, std::string("invalid '") + key + "'");
            for (const char* key : {"fov", "attack_range", "movement"})
                if (num(def, key) <= 0) fault(where, std::string("invalid '") + key + "'");
            picture(where, pic + "_full.png", 256, 256);
            picture(where, pic + "_medallion.png", 64, 64);
            // The size is given as width and height while the footprint is rows and columns, hence
            // the order. A monster of 1 row and 2 columns needs a board picture 128 wide and 64
            // high.
            picture(where, pic + "_board.png", 64 * cols, 64 * rows);
            refList(where, "Spell", at(def, "spells"));
            refList(where, "Potion", at(def, "potions"));
            loot(where, at(def, "loot"));
            sounds(where, at(def, "sound_ids"));
            // Hit zones are optional; a value that is not a list is ignored.
            const Json& zones = at(def, "hitzones");
            if (zones.is_array()) {
                std::set<std::string> ids;
                for (const auto& z : zones) {
                    // insert() reports whether the id is new, so an empty id and a repeated id
                    // both end in this fault.
                    if (str(z, "id").empty() || !ids.insert(str(z, "id")).second)
                        fault(where, "hit zone without a unique 'id'");
                    if (num(z, "chance") <= 0) fault(where, "hit zone 'chance' must be above 0");
                    texts(where, at(z, "name"), "hitzone name", true, false);
                    if (!at(z, "damage").is_object() || at(z, "damage").empty())
                        fault(where, "hit zone without 'damage'");
                    // The first number is paired with the fourth and the second with the third,
                    // and neither sum may pass 256. The frame [200, 10, 50, 60] is reported
                    // because 200 + 60 = 260, while [190, 10, 50, 60] fits with 250 and 60.
                    const Json& f = at(z, "frame");
                    if (!f.is_array() || f.size() != 4)
                        fault(where, "hit zone 'frame' needs 4 numbers");
                    else if (f[0].get<double>() < 0 || f[1].get<double>() < 0 ||
                             f[0].get<double>() + f[3].get<double>() > 256 ||
                             f[1].get<double>() + f[2].get<double>() > 256)
                        fault(where,
                              "hit zone '" + str(z, "id") + "' lies outside the 256x256 picture");
                }
            }
        } else if (cls == "Furniture" || cls == "Trap" || cls == "NonPlayingCharacter") {
            // The large picture of a character has a fixed size, that of furniture and traps just
            // has to exist. The icon of all three follows the footprint, 64 pixels to a tile.
            if (cls == "NonPlayingCharacter")
                picture(where, pic + ".png", 256, 256);
            else
                picture(where, pic + ".png");
            picture(where, pic + "_icon.png", 64 * cols, 64 * rows);
            loot(where, at(def, "loot"));
            sounds(where, at(def, "sound_ids"));
            if (cls == "Trap") {
                // A trap must leave the hero at least one way past it.
                if (!flag(def, "can_jump") && !flag(def, "can_disarm"))
                    fault(where, "trap can be neither jumped nor disarmed");
                if (num(def, "damage") <= 0) fault(where, "invalid 'damage'");
            }
            if (cls == "Furniture" && at(def, "trap").is_object())
                ref(where, "Trap", at(def, "trap"));
            if (cls == "NonPlayingCharacter") {
                // Both labels are optional, but a label that is given needs its text in all the
                // languages.
                for (const char* key : {"action_label_talk", "action_label_shop"})
                    if (!at(def, key).is_null()) texts(where, at(def, key), key, true, false);
                const Json& actions = at(def, "talk_actions");
                // The only talk action accepted is "drop_article", and it needs a parameter.
                if (actions.is_array())
                    for (const auto& a : actions)
                        if (str(a, "action") != "drop_article" || str(a, "param").empty())
                            fault(where, "invalid talk action");
                const Json& shop = at(def, "shop");
                if (shop.is_object()) {
                    refList(where, "Weapon", at(shop, "weapons"));
                    // Armour in a shop may be listed by kind or under "armors"; all these lists
                    // refer to Armor definitions, and a list that is absent is no fault.
                    for (const char* k :
                         {"body", "arms", "legs", "head", "shield", "pet", "armors"})
                        refList(where, "Armor", at(shop, k));
                    refList(where, "Spell", at(shop, "spells"));
                    refList(where, "Potion", at(shop, "potions"));
                    refList(where, "Article", at(shop, "articles"));
                }
            }
        }
    }
    // Goes through the fixed list of types and not through the entries of the table, so a missing
    // type is a fault while an extra one is not noticed. 'cost' may be any number, 'add' must be
    // above 0.
    void upgrades(const std::string& where, const Json& up) {
        for (const auto& t : kUpgradeTypes) {
            const Json& u = member(up, t.c_str());
            if (num(u, "add") <= 0 || !at(u, "cost").is_number())
                fault(where, "upgrade '" + t + "' needs 'add' above 0 and 'cost'");
        }
    }
    // Checks one .pex file by searching its text, without an XML parser. A missing file is
    // reported under the definition, faults inside the file under the file's own path.
    void particles(const std::string& where, const std::string& rel) {
        if (!exists(rel)) return fault(where, "missing particle file " + rel);
        std::ifstream in(root + rel);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        // Finds the tag, then the attribute after it, and returns what stands between the quotes,
        // or "" if either is not found. For <maxParticles value="50"/> it moves on by 5 + 2
        // characters, the name plus =" , and returns 50. The search needs exactly this form,
        // without blanks around the equals sign.
        auto attr = [&](const std::string& tag, const std::string& name) -> std::string {
            auto t = s.find("<" + tag);
            if (t == std::string::npos) return "";
            auto a = s.find(name + "=\"", t);
            if (a == std::string::npos) return "";
            a += name.size() + 2;
            return s.substr(a, s.find('"', a) - a);
        };
        std::string max = attr("maxParticles", "value");
        if (max.empty() || std::stod(max) < 1 || std::stod(max) > 9999)
            fault(rel, "maxParticles must lie in 1..9999");
        std::string tex = attr("texture", "name");
        // A texture carried inside the file needs no picture; otherwise the named picture must lie
        // in the same folder as the .pex file.
        bool embedded = !attr("texture", "data").empty();
        if (!embedded && (tex.empty() || !exists(fs::path(rel).parent_path().string() + "/" + tex)))
            fault(rel, "particle texture '" + tex + "' is missing");
    }

    // Checks the tables in the root and, through them, the campaigns. It needs `defs` and `json`
    // complete, for the hero classes here and for the placements in quest(). Without a readable
    // misc_values.json it stops, so no quest is checked then.
    void misc() {
        Json mv;
        if (!readJson(root + "misc_values.json", mv))
            return fault("misc_values.json", "missing or not a JSON object");
        for (const char* key :
             {"packages", "achievements", "default_action_points", "default_price_per_q1",
              "equipment_upgrade", "hero_to_quest_level", "magic_upgrade_percent",
              "mana_per_mind_point", "mana_replenish_per_second", "stamina_replenish_per_second",
              "monsters_gang_bonus", "tavern_meal_price", "tavern_meal_price_min"})
            if (at(mv, key).is_null())
                fault("misc_values.json", std::string("missing '") + key + "'");
        // These must be whole numbers: 2 passes, 2.5 does not.
        for (const char* key : {"total", "change_weapon", "change_armor", "change_target",
                                "drink_potion", "cast_spell"})
            if (!at(at(mv, "default_action_points"), key).is_number_integer())
                fault("misc_values.json",
                      std::string("default_action_points needs a whole '") + key + "'");
        if (!at(at(mv, "hero_to_quest_level"), "1").is_number())
            fault("misc_values.json", "hero_to_quest_level needs a threshold \"1\"");
        for (const char* cls : {"Weapon", "Armor"})
            if (!at(at(mv, "equipment_upgrade"), cls).is_object())
                fault("misc_values.json", std::string("equipment_upgrade needs ") + cls);
        // Collects the campaign packages while checking them. The set is used again below, for the
        // training package and for achievements that name a campaign, so this loop must stay ahead
        // of both.
        std::set<std::string> pkgs;
        for (const auto& p : at(mv, "packages")) {
            // An entry that is not a string becomes "", which package() reports as a missing
            // package file.
            std::string id = p.is_string() ? p.get<std::string>() : "";
            pkgs.insert(id);
            package(id);
        }
        // The training fight's quest: in a package of its own that no
        // campaign card may offer.
        if (pkgs.count(kTrainingPackage))
            fault("misc_values.json", std::string("packages names ") + kTrainingPackage +
                                          ", the training fight's package");
        // The empty set means that this quest may not require any other quest to be completed:
        // each entry it had there would be reported.
        quest(kTrainingPackage, kTrainingQuest, {});
        // Hero classes: the upgrade table, one record per class.
        const Json& heroes = at(mv, "heroes");
        // The table is optional, but once it has entries it is compared with the hero definitions
        // both ways: no class without a record, and no record without a class.
        if (heroes.is_array() && !heroes.empty()) {
            std::set<std::string> listed;
            for (const auto& h : heroes) {
                listed.insert(str(h, "class"));
                upgrades("misc_values.json heroes " + str(h, "class"), at(h, "upgrade"));
            }
            for (const auto& [id, pkg] : defs["Hero"])
                if (!listed.count(id))
                    fault("misc_values.json", "heroes has no record for hero class '" + id + "'");
            for (const auto& id : listed)
                if (!defs["Hero"].count(id))
                    fault("misc_values.json",
                          "heroes names a hero class '" + id + "' that does not exist");
        }
        // Only the number 1 in 'locked' counts as locked; a class without the value is unlocked.
        // There must be at least one of these and at least seven locked ones.
        int unlocked = 0, locked = 0;
        for (const auto& [id, pkg] : defs["Hero"])
            (num(json["Hero/" + id], "locked") == 1 ? locked : unlocked)++;
        if (unlocked == 0) fault("Hero", "no unlocked hero class");
        if (locked < 7) fault("Hero", "the seven unlock codes need seven locked hero classes");
        std::set<std::string> ids;
        for (const auto& a : at(mv, "achievements")) {
            std::string action = str(a, "action"), where = "misc_values.json achievement " + action;
            if (!kAchievements.count(action)) fault(where, "unknown action");
            texts(where, at(a, "name"), "name", true, false);
            texts(where, at(a, "description"), "description", true, false);
            if (!at(a, "upgrade_points").is_number()) fault(where, "missing 'upgrade_points'");
            // Builds an id from action, quantity and parameter to find repeated achievements.
            // monster_killer with quantity 10 and param "common/wolf" gives
            // "monster_killer#10@common/wolf". The same action may thus appear again with another
            // quantity or parameter.
            std::string id = action;
            if (at(a, "quantity").is_number())
                id += "#" + std::to_string(at(a, "quantity").get<long>());
            if (!str(a, "param").empty()) id += "@" + str(a, "param");
            if (!ids.insert(id).second) fault(where, "achievement id '" + id + "' is used twice");
            if (auto single = kSingleAchievementClass.find(action);
                single != kSingleAchievementClass.end()) {
                // Without a slash find() gives npos: the first substr then returns the whole text,
                // and so does the second, since npos + 1 wraps to 0. The path is still well
                // formed, and the last condition reports such a parameter even if a file of that
                // name happened to exist.
                std::string p = str(a, "param");
                if (!exists(p.substr(0, p.find('/')) + "/" + single->second + "/" +
                            p.substr(p.find('/') + 1) + ".json") ||
                    p.find('/') == std::string::npos)
                    fault(where,
                          "'param' must name a " + single->second + " as <package>/<class id>");
            }
            // Either the word "unique" or the id of a package from the campaign list is accepted.
            if (action == "campaign_hero" && str(a, "param") != "unique" &&
                !pkgs.count(str(a, "param")))
                fault(where, "'param' names no campaign package");
            if (action == "resurrector" && !exists("common/Spell/resurrection.json"))
                fault(where, "needs the spell common/resurrection");
        }
        Json lt;
        if (!readJson(root + "loot_tables.json", lt))
            fault("loot_tables.json", "missing or not a JSON object");
        else
            for (const char* key :
                 {"loot_type_by_monster_level", "gold_loot_by_monster_level",
                  "item_type_wizard_by_mind_level", "item_type_non_wizard_by_monster_level"})
                if (!at(lt, key).is_object())
                    fault("loot_tables.json", std::string("missing '") + key + "'");
        // Definitions that must exist under exactly these paths, whatever the campaigns use.
        for (const char* id :
             {"common/Article/toolkit", "common/Spell/fireball", "common/Spell/resurrection"})
            if (!exists(std::string(id) + ".json"))
                fault("common", std::string("the game needs ") + id);
    }

    // Monster index: quest level -> difficulty class -> count.
    std::map<int, std::map<int, int>> monsterIndex() {
        // Monsters lacking either number are left out and so cannot satisfy a placement by
        // difficulty class. Two monsters of quest level 3 and difficulty class 2 give index[3][2]
        // == 2.
        std::map<int, std::map<int, int>> index;
        for (const auto& [id, pkg] : defs["Monster"]) {
            const Json& d = json["Monster/" + id];
            if (at(d, "quest_level").is_number() && at(d, "difficulty_class").is_number())
                index[at(d, "quest_level").get<int>()][at(d, "difficulty_class").get<int>()]++;
        }
        return index;
    }

    // Checks the description of a campaign, then each of its quests. An empty id is refused before
    // the file is read, since the path would otherwise start with a slash.
    void package(const std::string& pkg) {
        std::string where = pkg + "/package.json";
        Json p;
        if (pkg.empty() || !readJson(root + where, p))
            return fault(where, "missing or not a JSON object");
        texts(where, at(p, "name"), "name", true, false);
        texts(where, at(p, "description"), "description", true, false);
        picture(where, pkg + "/logo.png", 146, 160);
        const Json& quests = at(p, "quests");
        if (!quests.is_array() || quests.empty()) return fault(where, "invalid 'quests'");
        // All ids are gathered before the first quest is checked, because a quest may require one
        // that stands later in the list. The set also keeps a quest listed twice from being
        // checked twice.
        std::set<std::string> ids;
        for (const auto& q : quests)
            ids.insert(str(q, "class"));
        for (const auto& id : ids)
            quest(pkg, id, ids);
    }

    // One thing standing on the board. `entry` is a copy of the quest's entry to which quest()
    // adds the field "__loot" with the loot that counts; `tiles` are the tiles it covers, as {row,
    // column}.
    struct Placed {
        std::string cls, id, tag;
        Json entry;
        std::vector<std::pair<int, int>> tiles;
    };

    // Reads the quest, lays out its board, places everything on it, walks it from the entrance and
    // at last tests each mission against what the walk reached. `packageQuests` holds the ids that
    // may be required before this quest. A missing file, board or entrance, or a board without a
    // size, ends the check early, as the later steps build on them.
    void quest(const std::string& pkg, const std::string& id,
               const std::set<std::string>& packageQuests) {
        std::string where = pkg + "/Dungeon/" + id + ".json";
        Json q;
        if (!readJson(root + where, q)) return fault(where, "missing or not a JSON object");
        texts(where, at(q, "name"), "name", true, false);
        texts(where, at(q, "description"), "description", true, false);
        // Iterating a missing value does nothing, so this list and the others read in this way are
        // optional.
        for (const auto& r : at(q, "required_completed_dungeons"))
            if (!r.is_string() || !packageQuests.count(r.get<std::string>()))
                fault(where, "required quest is not in the package");
        // The board.
        Json b;
        // A quest may carry its board inline, recognised by a 'name', or refer to one by package
        // and class. Pictures of an inline board are looked for in "common".
        std::string boardPkg = "common", boardWhere;
        const Json& board = at(q, "board");
        if (board.is_object() && !at(board, "name").is_null())
            b = board, boardWhere = where + " (inline board)";
        else {
            boardPkg = str(board, "package").empty() ? "common" : str(board, "package");
            boardWhere = boardPkg + "/DungeonBoard/" + str(board, "class") + ".json";
            if (!readJson(root + boardWhere, b))
                return fault(where, "board " + boardWhere + " is missing");
        }
        int rows = static_cast<int>(num(b, "rows")), cols = static_cast<int>(num(b, "cols"));
        if (rows <= 0 || cols <= 0) return fault(boardWhere, "invalid size");
        // Rows and columns count from 1, so the last tile of a board with 8 rows and 10 columns is
        // 8x10.
        auto inside = [&](int r, int c) { return r >= 1 && c >= 1 && r <= rows && c <= cols; };
        // Turns "3x5" into row 3, column 5. Text without an x, text that is no number and tiles
        // outside the board all give nullopt. stoi throws on bad text, which the empty handler
        // turns into that same result.
        auto parse = [&](const std::string& t) -> std::optional<std::pair<int, int>> {
            auto x = t.find('x');
            if (x == std::string::npos) return std::nullopt;
            try {
                int r = std::stoi(t.substr(0, x)), c = std::stoi(t.substr(x + 1));
                if (inside(r, c)) return std::make_pair(r, c);
            } catch (...) {
            }
            return std::nullopt;
        };
        std::string tileDir = boardPkg + "/DungeonBoard/DungeonBoardTile/";
        if (!at(b, "fight_bg_images").is_array() || at(b, "fight_bg_images").empty())
            fault(boardWhere, "invalid 'fight_bg_images'");
        // Each fight background needs three files: for "cave" these are cave.jpg, cave_pc.jpg and
        // cave_ipad.jpg.
        for (const auto& f : at(b, "fight_bg_images"))
            for (const char* suffix : {"", "_pc", "_ipad"})
                picture(boardWhere,
                        boardPkg + "/DungeonBoard/fight/" + f.get<std::string>() + suffix + ".jpg");
        if (!at(b, "walls_rgb").is_array() || at(b, "walls_rgb").size() != 3)
            fault(boardWhere, "invalid 'walls_rgb'");
        std::string door = str(b, "default_door_image");
        if (door.empty()) fault(boardWhere, "missing 'default_door_image'");
        // Starts with the board's default door; doors with an 'img' of their own add to it below.
        // The pictures are checked once all doors are read, each name a single time.
        std::set<std::string> doorImages{door};
        for (const char* kind : {"OPEN", "BLOCKED", "DAMAGE", "HEAL"}) {
            std::string img = str(at(b, "default_tile_images"), kind);
            if (img.empty())
                fault(boardWhere, std::string("default_tile_images has no ") + kind);
            else
                picture(boardWhere, tileDir + img + ".jpg");
        }
        // Walls between neighbours, and the kind of every tile.
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> walls;
        const Json& w = at(b, "walls");
        if (!at(w, "horizontal").is_object() || !at(w, "vertical").is_object())
            fault(boardWhere, "invalid 'walls'");
        // Under a row stand the columns that have a wall below them: {"2": [3]} separates 2x3 from
        // 3x3. Both tiles must be on the board, so the outer edge takes no walls.
        for (const auto& [row, list] : at(w, "horizontal").items())
            for (const auto& c : list) {
                int r = std::stoi(row), cc = c.get<int>();
                if (!inside(r, cc) || !inside(r + 1, cc))
                    fault(boardWhere, "wall outside the board");
                walls.insert({{r, cc}, {r + 1, cc}});
            }
        // Here the key is the column and the list holds rows: {"2": [3]} separates 3x2 from 3x3.
        for (const auto& [col, list] : at(w, "vertical").items())
            for (const auto& r : list) {
                int c = std::stoi(col), rr = r.get<int>();
                if (!inside(rr, c) || !inside(rr, c + 1))
                    fault(boardWhere, "wall outside the board");
                walls.insert({{rr, c}, {rr, c + 1}});
            }
        // Tiles not in this map count as open. The board's kinds are entered first and the quest's
        // afterwards, so a quest overrides its board for the tiles it names.
        std::map<std::pair<int, int>, int> kind;
        for (const auto& [t, v] : at(b, "tiles_images").items()) {
            auto p = parse(t);
            if (!p) {
                fault(boardWhere, "tiles_images names a tile outside the board: " + t);
                continue;
            }
            // A tile is given either as a plain picture name or as an object with 'id' and, if
            // wanted, 'kind'.
            std::string img = v.is_string() ? v.get<std::string>() : str(v, "id");
            if (!img.empty()) picture(boardWhere, tileDir + img + ".jpg");
            if (v.is_object() && at(v, "kind").is_number()) kind[*p] = at(v, "kind").get<int>();
        }
        for (const auto& [t, v] : at(q, "tiles").items()) {
            auto p = parse(t);
            if (!p) {
                fault(where, "tiles names a tile outside the board: " + t);
                continue;
            }
            static const std::set<int> kinds{0, 10, 11, 12};
            if (!at(v, "kind").is_number() || !kinds.count(at(v, "kind").get<int>()))
                fault(where, "invalid tile kind at " + t);
            else
                kind[*p] = at(v, "kind").get<int>();
        }
        // Kind 10 alone stops the walk; the count test comes first so that the lookup does not add
        // a tile to the map.
        auto walkable = [&](std::pair<int, int> t) { return kind.count(t) == 0 || kind[t] != 10; };
        // Stricter than walkable: a tile of kind 11 or 12 can be walked on, but nothing may be
        // placed on it and the entrance may not be there.
        auto open = [&](std::pair<int, int> t) { return kind.count(t) == 0 || kind[t] == 0; };
        // Placements.
        std::map<std::pair<int, int>, std::string> occupied;
        std::vector<Placed> placed;
        // `tags` covers placements and doors together, so one tag cannot be used for both. `keys`
        // collects the key names found in the loot of this quest, whether or not they can be
        // reached.
        std::set<std::string> tags, keys;
        auto index = monsterIndex();
        std::set<int> drawnClasses;
        int anonymous = 0;
        // An entry in 'entities' has to say what it is through 'entity_class'. The other lists
        // supply a class, which an 'entity_class' in the entry still overrides.
        for (const auto& [list, listClass] :
             std::vector<std::pair<std::string, std::string>>{{"entities", ""},
                                                              {"furnitures", "Furniture"},
                                                              {"npcs", "NonPlayingCharacter"},
                                                              {"traps", "Trap"},
                                                              {"monsters", "Monster"}}) {
            for (const auto& e : at(q, list.c_str())) {
                Placed p{str(e, "entity_class").empty() ? listClass : str(e, "entity_class"),
                         str(e, "class"),
                         str(e, "tag"),
                         e,
                         {}};
                std::string what = where + " " + p.cls + " at " + str(e, "tile");
                // Things without a tag get a made-up one, such as "Monster:0". The counter is
                // shared with the doors and goes on rising, which keeps these names apart from
                // each other.
                if (p.tag.empty()) p.tag = p.cls + ":" + std::to_string(anonymous++);
                if (!tags.insert(p.tag).second) fault(what, "tag '" + p.tag + "' is used twice");
                Json def;
                // A monster may be placed by difficulty class alone, to be drawn later. Its
                // definition then stays null, so it takes one tile and has just the loot given in
                // the entry. Any other thing must name its class.
                if (p.id.empty()) {
                    if (p.cls != "Monster" || !at(e, "difficulty_class").is_number()) {
                        fault(what, "names no 'class'");
                        continue;
                    }
                    drawnClasses.insert(at(e, "difficulty_class").get<int>());
                } else if (!defs[p.cls].count(p.id)) {
                    // A placement given up here or at its tile does not enter `placed`, so a
                    // mission aimed at it reports a missing target as well.
                    fault(what, "no " + p.cls + " definition '" + p.id + "'");
                    continue;
                } else
                    def = json[p.cls + "/" + p.id];
                auto anchor = parse(str(e, "tile"));
                if (!anchor) {
                    fault(what, "the tile lies outside the board");
                    continue;
                }
                // The given tile is the first row and column of the footprint, which grows
                // downwards and to the right; 'vertical' swaps its sides. Size [1, 2] at 3x4
                // covers 3x4 and 3x5, and with 'vertical' 3x4 and 4x4.
                auto [h, wd] = size(def);
                if (num(e, "vertical") == 1) std::swap(h, wd);
                for (int r = anchor->first; r < anchor->first + h; ++r)
                    for (int c = anchor->second; c < anchor->second + wd; ++c) {
                        if (!inside(r, c)) {
                            fault(what, "the footprint reaches outside the board");
                            continue;
                        }
                        if (!open({r, c})) fault(what, "stands on a tile that is not open");
                        if (occupied.count({r, c}))
                            fault(what, "shares a tile with " + occupied[{r, c}]);
                        // Compares each tile with the one above it and, next, the one to its left
                        // within the same footprint. This finds a wall running through the thing,
                        // not walls around it.
                        if (r > anchor->first && walls.count({{r - 1, c}, {r, c}}))
                            fault(what, "the footprint crosses a wall");
                        if (c > anchor->second && walls.count({{r, c - 1}, {r, c}}))
                            fault(what, "the footprint crosses a wall");
                        occupied[{r, c}] = p.cls + " " + p.tag;
                        p.tiles.push_back({r, c});
                    }
                // Loot in the entry replaces that of the definition entirely; the two are not
                // merged. Only the entry's part is checked here, as definition() has done the
                // other. The result is kept as "__loot", which the walk and the missions read.
                Json lootJson = !at(e, "loot").is_null() ? at(e, "loot") : at(def, "loot");
                loot(what, at(e, "loot"));
                if (!str(lootJson, "key").empty()) keys.insert(str(lootJson, "key"));
                p.entry["__loot"] = lootJson;
                if (std::string tp = str(e, "teleport"); !tp.empty() && !parse(tp))
                    fault(what, "teleports outside the board");
                if (!at(e, "trap").is_null()) ref(what, "Trap", at(e, "trap"));
                placed.push_back(std::move(p));
            }
        }
        // It is open which quest level such a monster is drawn for, so each of the levels 1 to 5
        // must have at least one monster of the difficulty class.
        for (int d : drawnClasses)
            for (int level = 1; level <= 5; ++level)
                if (index[level][d] == 0)
                    fault(where, "no monster of difficulty class " + std::to_string(d) +
                                     " at quest level " + std::to_string(level));
        if (at(q, "monsters").empty() && at(q, "entities").empty())
            fault(where, "no 'monsters' nor 'entities'");
        // The entrance, the exits.
        auto entrance = parse(str(q, "entrance"));
        if (!entrance) return fault(where, "invalid 'entrance'");
        if (!open(*entrance) || occupied.count(*entrance))
            fault(where, "the entrance must be a free open tile");
        for (const auto& x : at(q, "exits"))
            if (!x.is_string() || !parse(x.get<std::string>()))
                fault(where, "an exit lies outside the board");
        // Doors.
        struct DoorInfo {
            std::pair<int, int> a, b;
            std::string key, tag;
            bool blocked, opened;
            std::vector<std::pair<int, int>> teleport;
        };
        std::vector<DoorInfo> doors;
        std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> doorWalls;
        for (const auto& d : at(q, "doors")) {
            if (!d.is_array() || d.size() < 2) {
                fault(where, "invalid door");
                continue;
            }
            auto a = parse(d[0].get<std::string>()), c = parse(d[1].get<std::string>());
            if (!a || !c) {
                fault(where, "a door's tile lies outside the board");
                continue;
            }
            // Pairs compare by row, then by column, so a door written as 3x5, 2x5 becomes 2x5, 3x5
            // and can be matched with the walls. As walls join neighbours only, the test below
            // also reports a door between tiles that lie apart.
            if (*c < *a) std::swap(a, c);
            std::string name =
                where + " door " + d[0].get<std::string>() + "|" + d[1].get<std::string>();
            if (!walls.count({*a, *c})) fault(name, "stands where the board has no wall");
            if (!doorWalls.insert({*a, *c}).second) fault(name, "a second door on the same wall");
            Json s = d.size() == 3 ? d[2] : Json::object();
            DoorInfo info{
                *a, *c, str(s, "key"), str(s, "tag"), flag(s, "blocked"), flag(s, "opened"), {}};
            // On a door that is blocked or already open a key has no meaning, so it is dropped
            // before the key checks and the walk.
            if (info.blocked || info.opened) info.key.clear();
            if (!info.key.empty() && !kKeys.count(info.key))
                fault(name, "key '" + info.key + "' is not a door key");
            if (!info.key.empty() && !keys.count(info.key))
                fault(name, "its key " + info.key + " cannot be collected in the quest");
            if (info.tag.empty()) info.tag = "door:" + std::to_string(anonymous++);
            if (!tags.insert(info.tag).second) fault(name, "tag '" + info.tag + "' is used twice");
            const Json& tp = at(s, "teleport");
            // 'teleport' may be one tile or a list of tiles; a single value is wrapped so that one
            // loop serves both. A missing value becomes a list holding null, which the string test
            // skips.
            for (const auto& t : tp.is_array() ? tp : Json::array({tp}))
                if (t.is_string()) {
                    if (auto p = parse(t.get<std::string>()))
                        info.teleport.push_back(*p);
                    else
                        fault(name, "teleports outside the board");
                }
            if (!str(s, "img").empty()) doorImages.insert(str(s, "img"));
            sounds(name, at(s, "sound_ids"));
            doors.push_back(info);
        }
        for (const auto& img : doorImages)
            for (const char* state : {"_opened.png", "_closed.png"})
                picture(boardWhere, boardPkg + "/DungeonBoard/DungeonDoor/" + img + state, 32, 64);
        std::set<std::string> questKeys;
        for (const auto& d : doors)
            if (!d.key.empty()) questKeys.insert(d.key);
        if (keys.size() > 5) fault(where, "more than 5 keys: the dungeon bar shows 5");
        // What the hero can reach: walk from the entrance; a keyed door opens
        // once an entity carrying its key has been reached.
        std::set<std::pair<int, int>> reached;
        std::set<std::string> heldKeys;
        // Repeats the walk until a pass brings neither a new tile nor a new key. Both sets only
        // grow and are limited by the board and the key names, so this comes to an end. Placed
        // things do not bar the way; walls and tiles of kind 10 do.
        for (bool grew = true; grew;) {
            grew = false;
            std::queue<std::pair<int, int>> todo;
            // Tiles already reached are queued again, because a key found in the last pass may
            // open a door beside one of them, and a tile reached by teleport has not had its
            // neighbours looked at yet.
            for (const auto& t : reached)
                todo.push(t);
            if (reached.empty()) reached.insert(*entrance), todo.push(*entrance);
            // Enters a tile at most once. It also refuses tiles beyond the edge, which the loop
            // below does offer, since no wall is stored there.
            auto visit = [&](std::pair<int, int> t) {
                if (inside(t.first, t.second) && walkable(t) && reached.insert(t).second)
                    todo.push(t), grew = true;
            };
            while (!todo.empty()) {
                auto t = todo.front();
                todo.pop();
                for (auto n :
                     {std::pair{t.first + 1, t.second}, std::pair{t.first - 1, t.second},
                      std::pair{t.first, t.second + 1}, std::pair{t.first, t.second - 1}}) {
                    // Ordered like the stored walls, so that a wall is found from both of its
                    // sides.
                    auto edge = t < n ? std::pair{t, n} : std::pair{n, t};
                    if (!walls.count(edge)) {
                        visit(n);
                        continue;
                    }
                    // Where there is a wall, only a door on it leads on. A door with teleport
                    // targets reaches those and not the tile behind it.
                    for (const auto& d : doors)
                        if (d.a == edge.first && d.b == edge.second) {
                            if (!d.teleport.empty()) {
                                for (auto tp : d.teleport)
                                    visit(tp);
                            } else if (!d.blocked && (d.key.empty() || heldKeys.count(d.key))) {
                                visit(n);
                            }
                        }
                }
            }
            // After each pass, whatever has at least one tile reached gives up its key and its
            // teleport. A chest with the gold key counts as soon as the hero can get to it, and
            // the next pass can then go through gold doors.
            for (const auto& p : placed) {
                bool near = std::any_of(p.tiles.begin(), p.tiles.end(),
                                        [&](auto t) { return reached.count(t); });
                if (!near) continue;
                std::string k = str(p.entry["__loot"], "key");
                if (!k.empty() && heldKeys.insert(k).second) grew = true;
                if (std::string tp = str(p.entry, "teleport"); !tp.empty())
                    if (auto t = parse(tp); t && walkable(*t) && reached.insert(*t).second)
                        grew = true;
            }
        }
        auto reachable = [&](const Placed& p) {
            return std::any_of(p.tiles.begin(), p.tiles.end(),
                               [&](auto t) { return reached.count(t); });
        };
        // `heldKeys` is final here. A key that lies just behind its own door was never picked up,
        // so it is reported although it exists in the quest.
        for (const auto& d : doors)
            if (!d.key.empty() && !heldKeys.count(d.key))
                fault(where, "the key " + d.key + " cannot be reached before its door");
        // Missions.
        const Json& missions = at(q, "missions");
        // Class and tag must both match, so a mission to kill cannot be met by furniture of that
        // tag.
        auto find = [&](const std::string& cls, const std::string& tag) -> const Placed* {
            for (const auto& p : placed)
                if (p.cls == cls && p.tag == tag) return &p;
            return nullptr;
        };
        // Finds who carries the item with this tag, as the item is reached by reaching its
        // carrier. It reads "__loot", so items from the definition count when the entry has no
        // loot of its own.
        auto inLoot = [&](const std::string& list, const std::string& tag) -> const Placed* {
            for (const auto& p : placed)
                for (const auto& item : at(p.entry["__loot"], list.c_str()))
                    if (str(item, "tag") == tag) return &p;
            return nullptr;
        };
        // A quest without missions, or with an empty list, is checked as if it had the single
        // mission to kill all monsters.
        for (const auto& m : missions.is_array() && !missions.empty()
                                 ? missions
                                 : Json::array({{{"action", "killall"}}})) {
            std::string action = str(m, "action"), param = str(m, "param"),
                        name = where + " mission " + action + " " + param;
            // The generated text of a mission names its target by its tag
            // (only a key is named by its localized name): every other
            // mission needs its own text in every language.
            bool showsTag = action != "killall" && action != "find_key";
            // A label that is not needed is still checked when it is given, and it must be a
            // per-language map, not a plain string.
            if (showsTag || !at(m, "label").is_null())
                texts(name, at(m, "label"), "label", showsTag, false);
            const Placed* target = nullptr;
            if (action == "killall") {
                // Each monster out of reach is reported by its tag. There is no single target, so
                // the common test at the end is skipped.
                for (const auto& p : placed)
                    if (p.cls == "Monster" && !reachable(p))
                        fault(name, "the monster " + p.tag + " cannot be reached");
                continue;
            }
            if (action == "kill")
                target = find("Monster", param);
            else if (action == "inspect_object")
                target = find("Furniture", param);
            else if (action == "talk_npc")
                target = find("NonPlayingCharacter", param);
            else if (action == "find_article")
                target = inLoot("articles", param);
            else if (action == "find_entity") {
                // The list name in the loot is the class in lower case with an s: "Weapon" gives
                // "weapons". A class that is not an item leaves no target and is reported as
                // missing from the quest.
                std::string cls = str(m, "entity_class"), list = cls;
                std::transform(list.begin(), list.end(), list.begin(), ::tolower);
                target = kItemClasses.count(cls) ? inLoot(list + "s", param) : nullptr;
            } else if (action == "find_key") {
                for (const auto& p : placed)
                    if (str(p.entry["__loot"], "key") == param) target = &p;
            } else if (action == "open_door") {
                bool found = false;
                for (const auto& d : doors)
                    if (d.tag == param) {
                        found = true;
                        if (d.blocked) fault(name, "the door is blocked");
                        // The hero must be able to stand on at least one side of the door; the
                        // tile behind it need not be reached.
                        if (!reached.count(d.a) && !reached.count(d.b))
                            fault(name, "the door cannot be reached");
                    }
                if (!found) fault(name, "no door has that tag");
                continue;
            } else {
                fault(name, "unknown mission");
                continue;
            }
            // Shared end for the missions with a single target: it must have been placed, and at
            // least one of its tiles must have been reached.
            if (!target)
                fault(name, "its target is not in the quest");
            else if (!reachable(*target))
                fault(name, "its target cannot be reached");
        }
    }
};

}  // namespace

// Entry point of the JSON side. The folder test comes first, since listing a folder that does not
// exist would throw. definitions() has to run before misc(), which looks up everything the
// campaigns use in the maps it fills.
std::vector<std::string> checkContentFiles(const std::string& root) {
    Checker c;
    c.root = root;
    if (!fs::is_directory(root)) return {root + ": not a folder"};
    c.definitions();
    c.misc();
    return c.faults;
}

}  // namespace cragholm::test
