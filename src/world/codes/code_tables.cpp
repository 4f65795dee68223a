/*
 * Holds the fixed code tables, each a function-local static built on the first call and handed out
 * by const reference, so the iterators a caller gets from find stay valid until program exit.
 */
#include "world/codes/code_tables.hpp"

namespace cragholm::codes {

const std::map<std::string, long long, std::less<>>& goldCodes() {
    // std::less<> lets find accept a string_view without building a std::string.
    static const std::map<std::string, long long, std::less<>> table = {
        {"pomk71", 2000},    {"pomk93", 5000},    {"talvix17", 10000}, {"talvix46", 10000},
        {"talvix52", 10000}, {"talvix03", 10000}, {"talvix65", 10000}, {"quibec27", 30000},
        {"quibec58", 50000}, {"quibec14", 50000}, {"quibec36", 50000}, {"quibec70", 50000},
        {"zorun41", 999999},
    };
    return table;
}

const std::map<std::string, long long, std::less<>>& upgradePointCodes() {
    static const std::map<std::string, long long, std::less<>> table = {
        {"kj48", 5},  {"kj70", 5},  {"kj05", 10}, {"kj61", 10},  {"kjQW", 20},
        {"kjHN", 20}, {"kj29", 40}, {"kj84", 50}, {"kj402", 50}, {"kj157", 100},
    };
    return table;
}

const std::map<std::string, LockedHero, std::less<>>& heroUnlockCodes() {
    // The first inner text is the class id that unlockHeroInConfig appends to its settings key,
    // the second the name its toast shows.
    static const std::map<std::string, LockedHero, std::less<>> table = {
        {"plorv83", {"paladin", "Paladin"}},     {"grud19", {"barbarian", "Barbarian"}},
        {"brimsol", {"priestess", "Priestess"}}, {"vik72", {"necromancer", "Necromancer"}},
        {"vik56", {"dwarf", "Dwarf Lord"}},      {"zolt", {"sorceress", "Sorceress"}},
        {"quambe", {"assassin", "Assassin"}},
    };
    return table;
}

}  // namespace cragholm::codes
