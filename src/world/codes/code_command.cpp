/*
 * Turns the text a player typed into one action on the current hero, the settings or the god-mode
 * flag, and tells the caller how it ended. doCheatCode first looks the raw text up among the used
 * codes, then splits it into words and lets applyCode pick the first family whose code equals the
 * first word. The chosen handler changes its target and returns an Outcome, from which doCheatCode
 * decides whether to report the code to analytics and mark the text as used. Toasts pass through
 * the callback held by codeCommandServices, which all callers share.
 */
#include "world/codes/code_command.hpp"

#include <charconv>
#include <memory>
#include <optional>

#include "core/analytics_events.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "world/codes/code_tables.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/quest/dungeon.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

const char* const kGroup = "CheatCodes";
const char* const kCodes = "codes";
const char* const kAnalyticsKey = "cheat";

void toast(const std::string& layer, const std::string& text) {
    auto& show = codeCommandServices().showToast;
    if (show)
        show(layer, text);
    else
        print("Show Toast", text);
}

// A text of the group, and one of its `codes` record.
void toastText(const std::string& layer, const char* key) {
    toast(layer, Lang::text(kGroup, key));
}
void toastCode(const std::string& layer, const char* key, std::initializer_list<FormatArg> args) {
    toast(layer, Lang::format({kGroup, kCodes, key}, args));
}

// How a recognised code ended.
struct Outcome {
    CheatCodeResult result = CheatCodeResult::Invalid;
    // True for a code that may be typed again: doCheatCode then leaves its text unmarked. God
    // mode, renaming and the entity gift set it.
    bool reusable = false;

    // `heroChanged` tells the caller whether there is a changed hero to save; unlocking a class or
    // revealing the shop items passes false, because only the settings change.
    static Outcome applied(bool heroChanged, bool reusable = false) {
        return {heroChanged ? CheatCodeResult::HeroChanged : CheatCodeResult::HeroUnchanged,
                reusable};
    }
    static Outcome failed(CheatCodeResult result) { return {result, false}; }
    bool isApplied() const {
        return result == CheatCodeResult::HeroChanged || result == CheatCodeResult::HeroUnchanged;
    }
};

Outcome invalid(const std::string& layer) {
    toastText(layer, "invalid");
    return Outcome::failed(CheatCodeResult::Invalid);
}

Outcome heroInvalid(const std::string& layer) {
    toastText(layer, "hero_invalid");
    return Outcome::failed(CheatCodeResult::HeroInvalid);
}

// A word of decimal digits as a whole number.
std::optional<long long> wholeNumber(const std::vector<std::string>& words, std::size_t index) {
    if (index >= words.size()) return std::nullopt;
    const std::string& w = words[index];
    long long n = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), n);
    // The whole word must be consumed: "12" gives 12, while "12a" stops at the "a" and is refused.
    // A number too large for long long sets `error` and is refused too.
    if (error != std::errc() || end != w.data() + w.size()) return std::nullopt;
    return n;
}

std::string wordAt(const std::vector<std::string>& words, std::size_t index) {
    return index < words.size() ? words[index] : std::string();
}

Outcome godMode(const std::string& layer, const std::string& code, Hero& hero) {
    Config& c = config();
    // Each use flips the flag, so either god-mode word also switches off what the other switched
    // on. The stats are written only when the mode goes on, and stay with the hero when it goes
    // off.
    c.GodMode = !c.GodMode;
    if (c.GodMode) {
        if (code == codes::kGodModeWithStats) {
            hero.gold = codes::kGodGold;
            hero.body = codes::kGodBody;
            hero.body_max = codes::kGodBody;
            hero.mind = codes::kGodMind;
            hero.attack = codes::kGodAttack;
            hero.defense = codes::kGodDefense;
        }
        toast(layer, Lang::text(kGroup, kCodes, "god_on"));
    } else {
        toast(layer, Lang::text(kGroup, kCodes, "god_off"));
    }
    return Outcome::applied(true, true);
}

// Adds an item to the hero; false when the hero refuses it.
bool give(Hero& hero, const std::shared_ptr<Entity>& item) {
    return hero.addToInventory(item->ent.entityClass, item) !=
           InventoryAddResult::NotAddedExistingItem;
}

Outcome spellGift(const std::string& layer, Hero& hero) {
    auto spell = GameEntityMgr::rez("Spell", codes::kSpellGiftClassId);
    // An entity that cannot be made, or that has no inventory part to hold a quantity, ends as an
    // invalid code before the hero is touched.
    if (!spell || !spell->inventoryItem()) return invalid(layer);
    spell->inventoryItem()->quantity = codes::kSpellGiftQuantity;
    if (!give(hero, spell)) return invalid(layer);
    toast(layer, Lang::text(kGroup, kCodes, "dalbry"));
    return Outcome::applied(true);
}

Outcome rename(const std::string& layer, const std::vector<std::string>& words, Hero& hero) {
    if (words.size() < 2) return heroInvalid(layer);
    // Only the second word is taken: "plimsy Big Bob" names the hero "Big". Words hold just ASCII
    // letters and digits, so the name does too.
    hero.ent.name = words[1];
    hero.ent.json_name = Json();
    toast(layer, Lang::text(kGroup, kCodes, "hero_renamed"));
    return Outcome::applied(true, true);
}

// Both numbers count from 1 as typed and are checked against their list before 1 is subtracted:
// "qej 2 3" reads packages[1] and then quests[2]. The outcome is not reusable, so each exact text
// works once, and "qej 2 3" and "qej 2 4" are remembered apart.
Outcome completeQuest(const std::string& layer, const std::vector<std::string>& words, Hero& hero) {
    const auto packageNumber = wholeNumber(words, 1);
    const auto questNumber = wholeNumber(words, 2);
    if (!packageNumber || !questNumber || !config().MiscValues) return invalid(layer);
    const auto packages = config().MiscValues->packages();
    if (*packageNumber < 1 || *packageNumber > static_cast<long long>(packages.size()))
        return invalid(layer);
    const auto campaign =
        DungeonsPackage::fromJSONFile(packages[static_cast<std::size_t>(*packageNumber - 1)]);
    // The null test must stay first, since the same condition goes on to read campaign->quests.
    if (!campaign || *questNumber < 1 ||
        *questNumber > static_cast<long long>(campaign->quests.size()))
        return invalid(layer);
    const std::string& classId = campaign->quests[static_cast<std::size_t>(*questNumber - 1)];
    hero.dungeons_completed[Dungeon::createDungeonId(classId, campaign->package)] += 1;
    toastCode(layer, "qej", {classId});
    return Outcome::applied(true);
}

Outcome giveEntity(const std::string& layer, const std::vector<std::string>& words, Hero& hero) {
    auto item = GameEntityMgr::rez(wordAt(words, 1), wordAt(words, 2));
    if (!item) return Outcome::failed(CheatCodeResult::Invalid);  // no toast
    // Something that is not an item, or that the hero refuses, is not added.
    if (!give(hero, item)) return invalid(layer);
    toastCode(layer, "vorx", {item->ent.entityClass, item->ent.entityId});
    return Outcome::applied(true, true);
}

// The first family that matches the code decides.
Outcome applyCode(const std::string& layer, const std::vector<std::string>& words) {
    if (words.empty()) return invalid(layer);
    const std::string& code = words[0];
    const std::shared_ptr<Hero> hero = session().hero;

    if (code == codes::kGodModeWithStats || code == codes::kGodModeOnly)
        return hero ? godMode(layer, code, *hero) : heroInvalid(layer);
    if (code == codes::kSpellGift) return hero ? spellGift(layer, *hero) : heroInvalid(layer);
    if (code == codes::kRename) return hero ? rename(layer, words, *hero) : heroInvalid(layer);
    // The table is searched before the hero is tested, so an unknown word ends as an invalid code
    // and not as a missing hero.
    if (auto gold = codes::goldCodes().find(code); gold != codes::goldCodes().end()) {
        if (!hero) return heroInvalid(layer);
        hero->gold += gold->second;
        toastCode(layer, "unlock_gold", {gold->second});
        return Outcome::applied(true);
    }
    if (auto points = codes::upgradePointCodes().find(code);
        points != codes::upgradePointCodes().end()) {
        if (!hero) return heroInvalid(layer);
        hero->upgrade_points += points->second;
        toastCode(layer, "unlock_upgrade_points", {points->second});
        return Outcome::applied(true);
    }
    if (code == codes::kCompleteQuest)
        return hero ? completeQuest(layer, words, *hero) : heroInvalid(layer);
    if (code == codes::kGiveEntity)
        return hero ? giveEntity(layer, words, *hero) : heroInvalid(layer);
    if (code == codes::kSecretShop) {
        toast(layer, Lang::text(kGroup, kCodes, "kwobzine"));
        // The shop reads this key, whatever text surrounded the code.
        settingsSET(setting_keys::cheat_kwobzine, 1);
        return Outcome::applied(false);
    }
    if (auto locked = codes::heroUnlockCodes().find(code);
        locked != codes::heroUnlockCodes().end()) {
        unlockHeroInConfig(layer, locked->second.classId, locked->second.displayName);
        return Outcome::applied(false);
    }
    return invalid(layer);
}

bool isAsciiAlnum(char ch) {
    // Explicit ranges keep the result independent of the locale. The bytes of a non-ASCII UTF-8
    // character all lie outside them and so separate words.
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

}  // namespace

const char* cheatCodeError(CheatCodeResult result) {
    switch (result) {
        case CheatCodeResult::AlreadyUsed:
            return "code.already_used";
        case CheatCodeResult::HeroInvalid:
            return "hero.invalid";
        case CheatCodeResult::Invalid:
            return "code.invalid";
        case CheatCodeResult::HeroChanged:
        case CheatCodeResult::HeroUnchanged:
            break;
    }
    return "";
}

// "vorx  Potion, heal" becomes "vorx", "Potion" and "heal"; a run of several separators adds no
// empty words.
std::vector<std::string> cheatCodeWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (isAsciiAlnum(ch)) {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is gathered.
            word.clear();
        }
    }
    // A word that runs to the end of the text meets no separator in the loop.
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

CheatCodeResult doCheatCode(const std::string& layer, const std::string& text) {
    const std::string usedKey = setting_keys::cheat_prefix + text;
    if (settingsGET(usedKey) == 1) {
        toastText(layer, "already_used");
        return CheatCodeResult::AlreadyUsed;
    }
    const Outcome outcome = applyCode(layer, cheatCodeWords(text));
    // A failed code leaves no mark, so one typed without a current hero can be typed again later.
    if (!outcome.isApplied()) return outcome.result;
    Analytics::onSettingsChanged(kAnalyticsKey, usedKey);
    if (!outcome.reusable) settingsSET(usedKey, 1);
    return outcome.result;
}

void unlockHeroInConfig(const std::string& layer, const std::string& heroClassId,
                        const std::string& heroDisplayName) {
    settingsSET(setting_keys::unlock_hero_prefix + heroClassId, 1);
    toastCode(layer, "unlock_hero", {heroDisplayName});
}

CodeCommandServices& codeCommandServices() {
    // Built on the first call and shared by all later ones; the reference is mutable so that a
    // callback can be installed through it.
    static CodeCommandServices services;
    return services;
}

}  // namespace cragholm
