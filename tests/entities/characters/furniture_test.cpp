/*
 * Checks how furniture is read from its definitions and how a placement's overrides turn a
 * definition into one particular piece. The tests fetch shared definitions through definition()
 * and make pieces through rez(); both go to the registry that a CharactersFixture sets up, so a
 * fixture has to exist before either call. Two tests change or override one piece and then look at
 * another piece and at the definition, to show that no state leaks between them. Refused data
 * shows up as a null result, usually with a line in the fixture's log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "characters_fixture.hpp"
#include "entities/characters/furniture.hpp"

namespace cragholm {
namespace {

using test::CharactersFixture;

// Throws on an unknown id, because a reference has no null to return; tests that expect a failed
// load call getBaseClass() directly. The local pointer ends with the call, so the reference stays
// valid just as long as the registry keeps the record.
const Furniture& definition(const std::string& id, bool header = false) {
    auto record = GameEntityMgr::getBaseClass("Furniture", id, "", header);
    if (!record) throw std::runtime_error("no furniture " + id);
    return dynamic_cast<const Furniture&>(*record);
}

TEST(Furniture, DefinitionKeys) {
    CharactersFixture host;
    const auto& chest = definition("chest");
    EXPECT_EQ(chest.size, (PieceSize{1, 1}));  // a size of 0 by 2 is ignored
    ASSERT_TRUE(chest.trap);
    EXPECT_EQ(chest.trap->ent.baseClassId, "spikes");
    EXPECT_FALSE(chest.trap->can_jump);
    EXPECT_TRUE(chest.trap->can_disarm);
    ASSERT_TRUE(chest.loot);
    EXPECT_EQ(chest.loot->key, "gold");
    EXPECT_TRUE(chest.always_loot);
    EXPECT_EQ(chest.sounds.sounds.at("open"), "chest_open");
    EXPECT_FALSE(chest.teleport);

    const auto& barrel = definition("barrel");
    EXPECT_EQ(barrel.size, (PieceSize{2, 1}));
    EXPECT_EQ(barrel.loot->gold, 5);
    EXPECT_FALSE(barrel.always_loot);
    EXPECT_FALSE(barrel.trap);
    EXPECT_EQ(definition("portal").teleport, "3x4");

    // A header stops before the trap, the loot and the sounds.
    const auto& header = definition("chest", true);
    EXPECT_FALSE(header.trap);
    // The loot object exists even in a header and is merely empty, so it can be dereferenced,
    // while the trap pointer is null.
    EXPECT_TRUE(header.loot->holdsNothing());
    EXPECT_TRUE(header.sounds.sounds.empty());
    EXPECT_EQ(definition("portal", true).teleport, "3x4");

    // An unknown trap class makes the whole definition fail; it does not give a box without a
    // trap.
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Furniture", "cursedbox"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load Furniture Class File:\tresources/common/Furniture/"
                          "cursedbox.json\tTrap class not found"));
    EXPECT_FALSE(GameEntityMgr::getBaseClass("Furniture", "missing"));
    EXPECT_TRUE(host.log.contains("Cannot Load Furniture Class source :"));
}

TEST(Furniture, EveryPieceHasATrapOfItsOwn) {
    CharactersFixture host;
    auto a = CharactersFixture::rez<Furniture>("chest");
    auto b = CharactersFixture::rez<Furniture>("chest");
    ASSERT_TRUE(a && b && a->trap && b->trap);
    // Compares pointers, not contents. Each piece needs a trap object of its own because disarmed
    // and num_try_disarm are written on the trap itself, as done below.
    EXPECT_NE(a->trap, b->trap);
    EXPECT_NE(a->trap, definition("chest").trap);
    EXPECT_FALSE(b->trap->can_jump);
    EXPECT_GE(a->trap->max_try_disarm, 1);
    EXPECT_GE(a->trap->max_try_jump, 1);

    a->trap->disarmed = true;
    a->trap->num_try_disarm = 1;
    EXPECT_FALSE(b->trap->disarmed);
    EXPECT_EQ(b->trap->num_try_disarm, 0);
    EXPECT_FALSE(definition("chest").trap->disarmed);
    // A trap in a piece is never jumped.
    EXPECT_FALSE(b->trap->try_jump());
}

TEST(Furniture, PlacementOverrides) {
    struct Case {
        const char* id;
        const char* overrides;
        // True when the placement changed something, in which case the piece carries a classId
        // other than the id asked for.
        bool variation;
        bool noloot;
        bool always;
        std::optional<std::string> teleport;
        bool autoTeleport;
        std::optional<std::string> trap;
        std::string openSound;
    };
    // A value equal to the definition's is no change: the chest given its own open sound keeps its
    // classId, while "creak" gives it a new one. An empty loot, as object or array, sets noloot.
    // An auto_teleport by itself does nothing; it counts beside a new teleport. An empty trap
    // object removes the chest's trap, and one with a class replaces it.
    const std::vector<Case> cases = {
        {"barrel", "{}", false, false, false, std::nullopt, false, std::nullopt, ""},
        {"barrel", R"({"loot": {}})", true, true, false, std::nullopt, false, std::nullopt, ""},
        {"barrel", R"({"loot": []})", true, true, false, std::nullopt, false, std::nullopt, ""},
        {"barrel", R"({"loot": {"key": "silver"}})", true, false, true, std::nullopt, false,
         std::nullopt, ""},
        {"barrel", R"({"loot": {"gold": 3}, "always_loot": 1})", true, false, true, std::nullopt,
         false, std::nullopt, ""},
        {"barrel", R"({"loot": {"gold": 3}, "always_loot": 0})", true, false, false, std::nullopt,
         false, std::nullopt, ""},
        {"barrel", R"({"loot": {"gold": 3}, "always_loot": false})", true, false, false,
         std::nullopt, false, std::nullopt, ""},
        // A chest's loot read anew without a key no longer always loots.
        {"chest", R"({"loot": {"gold": 3}})", true, false, false, std::nullopt, false, "spikes",
         "chest_open"},
        // The definition's own destination changes nothing, not even auto_teleport.
        {"portal", R"({"teleport": "3x4", "auto_teleport": 1})", false, false, false, "3x4", false,
         std::nullopt, ""},
        {"portal", R"({"teleport": "5x5", "auto_teleport": true})", true, false, false, "5x5", true,
         std::nullopt, ""},
        {"barrel", R"({"teleport": "2x2"})", true, false, false, "2x2", false, std::nullopt, ""},
        {"barrel", R"({"auto_teleport": 1})", false, false, false, std::nullopt, false,
         std::nullopt, ""},
        {"chest", R"({"trap": {}})", true, false, true, std::nullopt, false, std::nullopt,
         "chest_open"},
        {"chest", R"({"trap": {"class": "pit"}})", true, false, true, std::nullopt, false, "pit",
         "chest_open"},
        {"barrel", R"({"trap": {"class": "spikes", "damage": 4}})", true, false, false,
         std::nullopt, false, "spikes", ""},
        {"chest", R"({"sound_ids": {"open": "chest_open"}})", false, false, true, std::nullopt,
         false, "spikes", "chest_open"},
        {"chest", R"({"sound_ids": {"open": "creak"}})", true, false, true, std::nullopt, false,
         "spikes", "creak"},
    };
    for (const auto& c : cases) {
        CharactersFixture host;
        const std::string what = std::string(c.id) + " " + c.overrides;
        auto piece = CharactersFixture::rez<Furniture>(c.id, Json::parse(c.overrides));
        ASSERT_TRUE(piece) << what;
        EXPECT_EQ(piece->ent.classId != c.id, c.variation) << what;
        EXPECT_EQ(piece->noloot, c.noloot) << what;
        EXPECT_EQ(piece->always_loot, c.always) << what;
        EXPECT_EQ(piece->teleport, c.teleport) << what;
        EXPECT_EQ(piece->auto_teleport, c.autoTeleport) << what;
        // Turns the trap pointer into an optional id, so a missing trap and a wrong one are caught
        // by the same comparison.
        EXPECT_EQ(piece->trap ? std::optional(piece->trap->ent.baseClassId) : std::nullopt, c.trap)
            << what;
        if (piece->trap) {
            EXPECT_FALSE(piece->trap->can_jump) << what;
        }
        // Uses find() because at() would throw for the pieces that have no open sound; a missing
        // entry is compared as an empty string.
        const auto open = piece->sounds.sounds.find("open");
        EXPECT_EQ(open == piece->sounds.sounds.end() ? "" : open->second, c.openSound) << what;
    }
}

TEST(Furniture, PlacementSoundAndLootStayWithThatPiece) {
    CharactersFixture host;
    auto creaky = CharactersFixture::rez<Furniture>("chest", Json{{"sound_ids", {{"open", "x"}}}});
    auto plain = CharactersFixture::rez<Furniture>("chest");
    // An explicit empty object, since empty braces in the initializer would make a JSON null
    // instead.
    auto empty = CharactersFixture::rez<Furniture>("chest", Json{{"loot", Json::object()}});
    ASSERT_TRUE(creaky && plain && empty);
    EXPECT_EQ(creaky->sounds.sounds.at("open"), "x");
    EXPECT_EQ(plain->sounds.sounds.at("open"), "chest_open");
    EXPECT_EQ(definition("chest").sounds.sounds.at("open"), "chest_open");
    EXPECT_TRUE(empty->loot->holdsNothing());
    EXPECT_EQ(plain->loot->key, "gold");
    EXPECT_EQ(definition("chest").loot->weapons.size(), 1u);
    // A placement whose loot names no valid item keeps what it read.
    auto partial = CharactersFixture::rez<Furniture>(
        "barrel", Json::parse(R"({"loot": {"gold": 9, "weapons": [{"class": "nosuch"}]}})"));
    // The unknown weapon class costs the piece that item, not its existence: the 9 gold read
    // before it stays and the failure is logged. An invalid trap is treated more strictly, as the
    // next test shows.
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->loot->gold, 9);
    EXPECT_TRUE(host.log.contains("Error Loading Furniture Class, Weapon class not found"));
}

TEST(Furniture, InvalidTrapOverrideIsRefused) {
    CharactersFixture host;
    // The piece is refused outright; it does not fall back to the spikes of its definition.
    EXPECT_FALSE(
        CharactersFixture::rez<Furniture>("chest", Json{{"trap", {{"class", "nosuchtrap"}}}}));
    EXPECT_TRUE(host.log.contains("Cannot Rez Furniture Class:\tchest\tInvalid 'trap' value"));
    EXPECT_TRUE(host.log.contains("nosuchtrap"));  // the trap object is dumped
    // A bare class name is refused too, even one that exists, because the class has to be given
    // inside an object.
    EXPECT_FALSE(CharactersFixture::rez<Furniture>("chest", Json{{"trap", "spikes"}}));
}

}  // namespace
}  // namespace cragholm
