#include <gtest/gtest.h>

#include "core/json.hpp"
#include "core/tables.hpp"

namespace cragholm {
namespace {

TEST(JsonRules, Empty) {
    for (const Json& v :
         {Json(), Json(false), Json(""), Json::object(), Json::array(), Json(0), Json(0.0)}) {
        EXPECT_TRUE(empty(v)) << v.dump();
    }
    for (const Json& v :
         {Json(" "), Json(-1), Json(0.5), Json(true), Json{{"a", 0}}, Json::array({0})}) {
        EXPECT_FALSE(empty(v)) << v.dump();
    }
}

TEST(JsonRules, NumbersAreOneType) {
    const Json r = Json::parse(R"({"i": 3, "f": 3.0, "s": "3", "neg": -2.7})");
    EXPECT_EQ(number(r, "i"), 3.0);
    EXPECT_EQ(number(r, "f"), 3.0);
    EXPECT_EQ(number(r, "s", -1), -1);
    EXPECT_EQ(number(r, "missing", 7), 7);
    EXPECT_EQ(integer(r, "f"), 3);
    EXPECT_EQ(integer(r, "neg"), -2);
    EXPECT_TRUE(tablesEqual(r["i"], r["f"]));
    EXPECT_FALSE(optionalNumber(r, "s").has_value());
}

TEST(JsonRules, FlagsAreOneOrTrue) {
    const Json r = Json::parse(R"({"a": 1, "b": true, "c": 0, "d": "1", "e": 2, "f": 1.0})");
    EXPECT_TRUE(flag(r, "a"));
    EXPECT_TRUE(flag(r, "b"));
    EXPECT_TRUE(flag(r, "f"));
    EXPECT_FALSE(flag(r, "c"));
    EXPECT_FALSE(flag(r, "d"));
    EXPECT_FALSE(flag(r, "e"));
    EXPECT_FALSE(flag(r, "missing"));
    EXPECT_FALSE(flag(Json::array(), "a"));
}

TEST(JsonRules, EmptyListReadsAsEmptyRecord) {
    const Json r = Json::parse(R"({"overrides": [], "named": {"x": 1}, "n": 5})");
    EXPECT_TRUE(record(r, "overrides").is_object());
    EXPECT_TRUE(record(r, "overrides").empty());
    EXPECT_EQ(record(r, "named")["x"], 1);
    EXPECT_TRUE(record(r, "n").is_object());
    EXPECT_TRUE(record(r, "missing").is_object());
}

TEST(JsonRules, WholeNumbersAreWrittenAsIntegers) {
    EXPECT_EQ(Json({{"p", jsonNumber(100.0)}}).dump(), R"({"p":100})");
    EXPECT_EQ(Json({{"p", jsonNumber(-3.0)}}).dump(), R"({"p":-3})");
    EXPECT_EQ(Json({{"p", jsonNumber(12.5)}}).dump(), R"({"p":12.5})");
    EXPECT_TRUE(jsonNumber(1e300).is_number_float());
}

TEST(JsonRules, TextForms) {
    EXPECT_EQ(numberText(3), "3");
    EXPECT_EQ(numberText(0.3), "0.3");
    EXPECT_EQ(numberText(-1), "-1");
    EXPECT_EQ(valueText(Json(12)), "12");
    EXPECT_EQ(valueText(Json(1.5)), "1.5");
    EXPECT_EQ(valueText(Json("t")), "t");
}

TEST(Tables, EqualityAndKinds) {
    const Json a = Json::parse(R"({"x": [1, {"y": 2}], "z": "q"})");
    Json b = a;
    EXPECT_TRUE(tablesEqual(a, b));
    b["x"][1]["y"] = 3;
    EXPECT_FALSE(tablesEqual(a, b));
    EXPECT_FALSE(tablesEqual(Json{{"a", 1}}, Json{{"a", 1}, {"b", 2}}));
    EXPECT_TRUE(isArray(Json::array({1})));
    EXPECT_FALSE(isArray(Json::array()));
    EXPECT_FALSE(isArray(Json{{"1", 1}}));
    EXPECT_TRUE(isTable(Json::object()));
    EXPECT_FALSE(isTable(Json(1)));
    // Copies own everything they hold.
    Json copy = shallowcopy(a);
    copy["x"].push_back(9);
    EXPECT_EQ(a["x"].size(), 2u);
}

}  // namespace
}  // namespace cragholm
