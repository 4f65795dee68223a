/*
 * Checks the parts that entities share, the inventory item and the magic item, together with the
 * single magic effect, using the article, potion, hero and monster classes of the test package.
 * Definitions are loaded through getBaseClass and cached; rez makes instances that may carry
 * overrides. The tests follow a value from the definition to the instance, its saved form and
 * back. They also watch which changes create a numbered variation, which are passed over and which
 * refuse the entity. Variation and effect numbers are counted as instances are made, so the order
 * of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "entities/magic/magic.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "entities/registry/item_components.hpp"
#include "entities/registry/misc_values.hpp"
#include "test_classes.hpp"

namespace cragholm {
namespace {

using test::EntitiesFixture;

// Expects an existing entity that has the component, so callers check the entity first. The
// reference must not be used after the entity is gone.
const InventoryItemComponent& itemOf(const std::shared_ptr<Entity>& e) {
    return *e->inventoryItem();
}
// Gives write access, because tests rebind subjects and release a pet through it. The same
// precondition holds as for itemOf.
MagicItemComponent& magicOf(const std::shared_ptr<Entity>& e) {
    return *e->magicItem();
}

TEST(InventoryItem, ReadsItsKeys) {
    EntitiesFixture host;
    auto toolkit = GameEntityMgr::getBaseClass("Article", "toolkit");
    ASSERT_TRUE(toolkit);
    const auto& item = itemOf(toolkit);
    EXPECT_EQ(item.weight, 1);  // -3 reads as 1
    EXPECT_EQ(item.price, 50);
    EXPECT_EQ(item.rarity, 2);
    EXPECT_EQ(item.noshop, 1);
    // No value is different from 0: with none set, an instance made without this override has no
    // price per charge either.
    EXPECT_FALSE(item.price_per_q1.has_value());
    EXPECT_EQ(item.armor_kind_restriction, std::set<std::string>{"shield"});
    // The missing hero class is skipped; the item still loads.
    ASSERT_EQ(item.allowed_heroes.size(), 2u);
    EXPECT_TRUE(item.allowed_heroes.count("common/warrior"));
    EXPECT_TRUE(item.allowed_heroes.count("common/mage"));
    EXPECT_TRUE(
        host.log.contains("Cannot Load Hero Class source :\tresources/common/Hero/nohero.json"));
    // The map holds the hero's registered definition itself, so looking it up again gives the same
    // pointer.
    EXPECT_EQ(item.allowed_heroes.at("common/mage"),
              GameEntityMgr::getBaseClass("Hero", "mage", "", true));

    auto rope = GameEntityMgr::getBaseClass("Article", "rope");
    EXPECT_EQ(itemOf(rope).rarity, 0);
    EXPECT_EQ(itemOf(rope).noshop, 0);
    // A null in the file reads as if the key were missing, which leaves an empty array.
    EXPECT_EQ(itemOf(rope).skills, Json::array());  // null is no value

    // A price is required.
    EXPECT_EQ(GameEntityMgr::getBaseClass("Article", "free"), nullptr);
    EXPECT_TRUE(host.log.contains(
        "Article\tfree\tCannot Load from source:\tresources/common/Article/free.json\t"
        "Invalid 'price' value"));
}

TEST(InventoryItem, HeroRestrictions) {
    EntitiesFixture host;
    auto toolkit = GameEntityMgr::getBaseClass("Article", "toolkit");
    auto rope = GameEntityMgr::getBaseClass("Article", "rope");
    auto warrior = GameEntityMgr::rez("Hero", "warrior");
    auto other = GameEntityMgr::rez("Monster", "orc");  // an entity id that is no listed hero
    ASSERT_TRUE(toolkit && rope && warrior && other);
    EXPECT_TRUE(itemOf(toolkit).canHeroUse(*warrior));
    // The toolkit lists warrior and mage, so the orc is refused. The rope lists no heroes, and
    // that means everyone may use it.
    EXPECT_FALSE(itemOf(toolkit).canHeroUse(*other));
    EXPECT_TRUE(GameEntityMgr::canHeroUse(*other, *rope));

    // Takes the kinds of armor being worn and returns a verdict with the kind that stands in the
    // way. "head" passes and "shield" is the one reported.
    auto [ok, kind] = itemOf(toolkit).canHeroUseWithArmors({"head", "shield"});
    EXPECT_FALSE(ok);
    EXPECT_EQ(kind, "shield");
    EXPECT_TRUE(itemOf(toolkit).canHeroUseWithArmors({"head"}).first);
    EXPECT_TRUE(itemOf(rope).canHeroUseWithArmors({"shield"}).first);
}

TEST(InventoryItem, Overrides) {
    EntitiesFixture host;
    auto mv = std::make_shared<MiscValues>();
    mv->values = Json::parse(R"({"default_price_per_q1":{"Article":3}})");
    // Installed after the fixture is built, so that the price of 3 for articles is in place when
    // the overrides are read.
    config().MiscValues = mv;

    struct Case {
        const char* overrides;
        long quantity;
        double weight;
        double price;
        std::optional<double> perQ1;
        const char* classId;  // variation or not
    };
    // Bad values for quantity, weight or price per charge don't refuse the item: quantity 0 and
    // weight 0 both end as 1, and a price per charge of -1 takes the tuning value 3. Just the
    // changed weight makes a variation here; quantity, price and price per charge belong to the
    // instance. All rows share one registry, and the 2.5 row is the first to take a number.
    const Case cases[] = {
        {R"({})", 1, 1, 50, std::nullopt, "toolkit"},
        {R"({"quantity":4})", 4, 1, 50, std::nullopt, "toolkit"},
        {R"({"quantity":0,"weight":0})", 1, 1, 50, std::nullopt, "toolkit"},
        {R"({"weight":2.5})", 1, 2.5, 50, std::nullopt, "toolkit_1"},
        {R"({"weight":1,"price":70})", 1, 1, 70, std::nullopt, "toolkit"},
        {R"({"price_per_q1":4})", 1, 1, 50, 4.0, "toolkit"},
        {R"({"price_per_q1":-1})", 1, 1, 50, 3.0, "toolkit"},
    };
    for (const auto& c : cases) {
        auto e = GameEntityMgr::rez("Article", "toolkit", "", Json::parse(c.overrides));
        ASSERT_TRUE(e) << c.overrides;
        EXPECT_EQ(itemOf(e).quantity, c.quantity) << c.overrides;
        EXPECT_EQ(itemOf(e).weight, c.weight) << c.overrides;
        EXPECT_EQ(itemOf(e).price, c.price) << c.overrides;
        // An override that is missing leaves the field empty; the tuning value steps in for an
        // invalid one.
        EXPECT_EQ(itemOf(e).price_per_q1, c.perQ1) << c.overrides;
        EXPECT_EQ(e->ent.classId, c.classId) << c.overrides;
    }
    // A negative price is refused outright, unlike the other invalid values in the table.
    EXPECT_EQ(GameEntityMgr::rez("Article", "toolkit", "", Json{{"price", -5}}), nullptr);
    EXPECT_TRUE(host.log.contains("Article\ttoolkit\tCannot Rez: Invalid 'price' value"));
}

TEST(MagicItem, ReadsEffectsInOrderAndMakesEachInstanceItsOwn) {
    EntitiesFixture host;
    auto heal = GameEntityMgr::getBaseClass("Potion", "heal");
    ASSERT_TRUE(heal);
    auto& magic = magicOf(heal);
    EXPECT_EQ(magic.mind, 3);
    EXPECT_EQ(magic.num_bolts, 1);
    EXPECT_FALSE(magic.particles.has_value());
    EXPECT_EQ(magic.school, Json::array());  // null is no value
    ASSERT_EQ(magic.magic.size(), 3u);       // the empty entry is skipped
    EXPECT_EQ(magic.magic[0].subject, "Self");
    EXPECT_EQ(magic.magic[1].duration, 0);  // -2 reads as 0
    EXPECT_EQ(magic.magic[2].subjectClassId, "orc");
    // The effect refers to its item through a weak pointer, which doesn't keep the item alive.
    EXPECT_EQ(magic.magic[0].owner.lock(), heal);
    // Effects of a definition aren't running: their ttl is 0 and their rezId is empty.
    EXPECT_EQ(magic.magic[0].ttl, 0);

    // From here the order matters: effect ids run on across instances, so a gets Magic1 to Magic3
    // and b starts at Magic4.
    auto a = heal->rez();
    auto b = heal->rez();
    ASSERT_TRUE(a && b);
    auto& ma = magicOf(a);
    ASSERT_EQ(ma.magic.size(), 3u);
    EXPECT_EQ(ma.magic[0].owner.lock(), a);
    EXPECT_EQ(ma.magic[0].rezId, "Magic1");
    EXPECT_EQ(ma.magic[2].rezId, "Magic3");
    EXPECT_EQ(magicOf(b).magic[0].rezId, "Magic4");
    // A duration of 0 becomes ttl -1 on an instance, while a duration of 5 is copied as 5.
    EXPECT_EQ(ma.magic[0].ttl, -1);
    EXPECT_EQ(ma.magic[2].ttl, 5);
    EXPECT_EQ(a->ent.classId, "heal");

    // Rebinding one instance's subjects leaves the definition and the other alone.
    ma.updateSubject("Hero", "Monster");
    EXPECT_EQ(ma.magic[0].subject, "Hero");
    EXPECT_EQ(ma.magic[1].subject, "Dungeon");
    EXPECT_EQ(ma.magic[2].subject, "Monster");
    EXPECT_EQ(magicOf(b).magic[0].subject, "Self");
    EXPECT_EQ(magic.magic[0].subject, "Self");
    EXPECT_TRUE(magic.magic[0].rezId.empty());

    // A copy of an instance points its effects at itself.
    auto copy = a->clone();
    // Without this, the copied effects would go on pointing at the instance they were copied from.
    EXPECT_EQ(magicOf(copy).magic[0].owner.lock(), copy);

    Json saved = a->toSaveJSON();
    // The rebound subjects are written, but ttl and rezId are not. subjectClassId appears just for
    // the effect that has one.
    EXPECT_EQ(saved["magic"], Json::parse(R"([
        {"subject":"Hero","effect":"body_plus","duration":0,"quantity":4},
        {"subject":"Dungeon","effect":"door_open","duration":0,"quantity":0},
        {"subject":"Monster","subjectClassId":"orc","effect":"speed_minus","duration":5,"quantity":1}])"));
    EXPECT_EQ(saved["price"], 30);
    // Restored, the effects come from the definition again.
    auto restored = GameEntityMgr::rez("Potion", "heal", "common", saved);
    ASSERT_TRUE(restored);
    // The saved form said "Hero", so "Self" shows that the saved effects were not read back.
    EXPECT_EQ(magicOf(restored).magic[0].subject, "Self");
}

TEST(MagicItem, Overrides) {
    EntitiesFixture host;
    // mind 0 on a potion that needs 3: invalid; on one that needs 0: no change.
    EXPECT_EQ(GameEntityMgr::rez("Potion", "heal", "", Json{{"mind", 0}}), nullptr);
    EXPECT_TRUE(host.log.contains("Potion\theal\tCannot Rez: Invalid 'mind' value"));
    auto sparkle = GameEntityMgr::rez("Potion", "sparkle", "", Json{{"mind", 0}});
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->ent.classId, "sparkle");

    // The refused potion above used up no number, so this first variation is heal_1.
    auto stronger = GameEntityMgr::rez("Potion", "heal", "", Json{{"mind", 5}});
    EXPECT_EQ(magicOf(stronger).mind, 5);
    EXPECT_EQ(stronger->ent.classId, "heal_1");
    auto bolts = GameEntityMgr::rez("Potion", "heal", "", Json{{"num_bolts", 3}});
    EXPECT_EQ(magicOf(bolts).num_bolts, 3);
    EXPECT_EQ(bolts->ent.classId, "heal_2");
    // Zero bolts and mind -1 are passed over, unlike mind 0, which is refused for this potion.
    // Nothing changes, so no number is taken and the next variation is heal_3.
    auto same = GameEntityMgr::rez("Potion", "heal", "", Json{{"num_bolts", 0}, {"mind", -1}});
    EXPECT_EQ(magicOf(same).num_bolts, 1);
    EXPECT_EQ(magicOf(same).mind, 3);
    EXPECT_EQ(same->ent.classId, "heal");

    // A particles override is a variation with only the file path kept.
    auto glow = GameEntityMgr::rez("Potion", "heal", "", Json::parse(R"({"particles":{"x":1}})"));
    ASSERT_TRUE(glow && magicOf(glow).particles);
    EXPECT_EQ(magicOf(glow).particles->pexName, "resources/common/Potion/heal.pex");
    // The override's own content, x = 1, is dropped.
    EXPECT_EQ(magicOf(glow).particles->json, Json::object());
    EXPECT_EQ(glow->ent.classId, "heal_3");
}

TEST(MagicItem, ParticleRecordOfADefinition) {
    EntitiesFixture host;
    auto sparkle = GameEntityMgr::getBaseClass("Potion", "sparkle");
    ASSERT_TRUE(sparkle);
    const auto& particles = magicOf(sparkle).particles;
    ASSERT_TRUE(particles);
    // A definition keeps the content of its particle record, whereas an override ends up with an
    // empty object.
    EXPECT_EQ(particles->json, (Json{{"emit", 1}}));
    // No such file here: no system, and no fallback has loaded yet.
    EXPECT_EQ(particles->pexPlugin, nullptr);
}

TEST(MagicItem, InvalidDefinitionsAreAbsent) {
    EntitiesFixture host;
    struct Case {
        const char* id;
        const char* line;
    };
    const Case cases[] = {
        {"nomagic", "Potion\tnomagic\tInvalid 'magic' value"},
        {"badsubject",
         "Cannot Load Magic Class from source:\tresources/common/Potion/"
         "badsubject.json\tInvalid 'subject' value\tNobody"},
        {"noeffect", "Invalid 'effect' value\tnot defined"},
        {"negmind", "Invalid 'mind' value"},
        {"fakepet", "Conjured Pet class not found or not a pet"},
    };
    for (const auto& c : cases) {
        // Clearing the log ties the expected line to the current definition; otherwise a line left
        // by an earlier case could satisfy the check.
        host.log.lines.clear();
        EXPECT_EQ(GameEntityMgr::getBaseClass("Potion", c.id), nullptr) << c.id;
        EXPECT_TRUE(host.log.contains(c.line)) << c.id;
    }
    // The log was cleared at the start of the last round, so this line has to come from "fakepet".
    EXPECT_TRUE(host.log.contains("Magic class couldn't be loaded"));
}

TEST(MagicItem, SummonedPetIsMadeOnceAndSharedByInstances) {
    EntitiesFixture host;
    auto call = GameEntityMgr::getBaseClass("Potion", "wolfcall");
    ASSERT_TRUE(call);
    // The pet already exists once the definition is loaded, before any potion instance is made.
    auto pet = magicOf(call).magic[0].entity;
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->armorKind(), "pet");
    EXPECT_EQ(pet->ent.name, "Rex");  // the params are its overrides
    // The name given in the params differs from the wolf's own, which makes the pet a variation.
    EXPECT_EQ(pet->ent.classId, "wolf_1");
    auto instance = call->rez();
    // The instance's effect points at the same pet; no second one is created.
    EXPECT_EQ(magicOf(instance).magic[0].entity, pet);
    // Releases the pet for this instance alone: its pointer is cleared, while the definition keeps
    // the pet for later instances.
    magicOf(instance).magic[0].unrez();
    EXPECT_EQ(magicOf(instance).magic[0].entity, nullptr);
    EXPECT_EQ(magicOf(call).magic[0].entity, pet);
}

TEST(Magic, LogTextAndSaveForm) {
    EntitiesFixture host;
    auto effect = Magic::fromJSON({}, "src", Json::parse(R"({"subject":"Hero","effect":"body_plus",
                                                  "quantity":2.5,"subjectClassId":""})"));
    ASSERT_TRUE(effect);
    // An effect not yet made into an instance has ttl 0, and the text shows it.
    EXPECT_EQ(effect->toString(), "Hero> body_plus(2.5) TTL=0");
    // An empty class id counts as none, so the log text has no brackets after the subject.
    EXPECT_FALSE(effect->subjectClassId.has_value());
    // With duration 0 the instance's ttl is -1, and the text then leaves the TTL out.
    EXPECT_EQ(effect->rez().toString(), "Hero> body_plus(2.5)");
    auto timed = Magic::fromJSON({}, "src", Json::parse(R"({"subject":"Enemy","effect":"paralize",
                                                 "duration":4,"subjectClassId":"orc",
                                                 "params":{"a":1}})"));
    ASSERT_TRUE(timed);
    // A quantity of 0 is left out of the text together with its parentheses, and the class id
    // follows the subject in brackets.
    EXPECT_EQ(timed->rez().toString(), "Enemy[orc]> paralize TTL=4");
    // The saved form, in contrast, writes the quantity even when it is 0, and keeps the params.
    EXPECT_EQ(timed->toSaveJSON(), Json::parse(R"({"subject":"Enemy","subjectClassId":"orc",
        "effect":"paralize","duration":4,"params":{"a":1},"quantity":0})"));
    // Unknown effect names load; they do nothing anywhere.
    EXPECT_TRUE(Magic::fromJSON({}, "src", Json::parse(R"({"subject":"Dungeon","effect":"x"})")));
    EXPECT_FALSE(Magic::fromJSON({}, "src", Json::parse(R"({"subject":"Dungeon","effect":""})")));
    EXPECT_FALSE(Magic::fromJSON({}, "src", Json::parse(R"({"subject":"","effect":"kill"})")));
    // Summoning needs params to describe the pet, so without them the effect is refused and the
    // log names the key.
    EXPECT_FALSE(
        Magic::fromJSON({}, "src", Json::parse(R"({"subject":"Hero","effect":"summon_pet"})")));
    EXPECT_TRUE(host.log.contains("Invalid 'params' value"));
}

}  // namespace
}  // namespace cragholm
