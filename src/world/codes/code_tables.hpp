#pragma once
// The code command's tables: which typed words are codes, and what each
// gives. Codes are compared exactly, case included.
#include <map>
#include <string>
#include <string_view>

namespace cragholm::codes {

// A locked hero class that a code unlocks.
struct LockedHero {
    std::string classId;
    std::string displayName;
};

// Gold codes: the gold each adds to the current hero.
const std::map<std::string, long long, std::less<>>& goldCodes();
// Upgrade-point codes: the points each adds to the current hero.
const std::map<std::string, long long, std::less<>>& upgradePointCodes();
// Hero-unlock codes: the locked hero class each unlocks.
const std::map<std::string, LockedHero, std::less<>>& heroUnlockCodes();

// God mode on and off; switching on with the first also sets the hero's stats.
inline constexpr std::string_view kGodModeWithStats = "wenda42";
inline constexpr std::string_view kGodModeOnly = "wenda18";
// 25 fireball spells.
inline constexpr std::string_view kSpellGift = "grud84";
inline constexpr const char* kSpellGiftClassId = "fireball";
inline constexpr long kSpellGiftQuantity = 25;
// Command words: "qej" <package number> <quest number> completes a quest
// once more; "vorx" <entity class> <class id> gives any entity;
// "plimsy" <name> renames the hero; "kwobzine" reveals the shop items
// flagged `noshop`.
inline constexpr std::string_view kCompleteQuest = "qej";
inline constexpr std::string_view kGiveEntity = "vorx";
inline constexpr std::string_view kRename = "plimsy";
inline constexpr std::string_view kSecretShop = "kwobzine";

// The god-mode stats.
inline constexpr long long kGodGold = 500000;
inline constexpr int kGodBody = 999;
inline constexpr int kGodMind = 100;
inline constexpr int kGodAttack = 1000;
inline constexpr int kGodDefense = 1000;

}  // namespace cragholm::codes
