// Decoding a large quick-save: the game's JSON decoder (parseJSON, which
// also refuses text nested too deep) side by side with a plain
// nlohmann::json::parse of the same text.
//
// The quick-save is written as the game writes one after a long quest: a
// hero with a full inventory, a long action log, many discovered tiles and
// monster positions; some 5 MB of small records. The program fails when
// the two decoders disagree on it.
//
// Prints "ratio quicksave_parse <ours/plain>" at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/files.hpp"
#include "core/json.hpp"
#include "ratio_reporter.hpp"

using namespace cragholm;

namespace {

// Builds one synthetic save text, checks both decoders against it, then times them on it. The
// record is assembled as a Json tree and serialized once; the same string then serves the check
// and both benchmarks. The check runs first, so a disagreement ends the program before anything is
// timed. The two benchmarks are tied to the final ratio by their registered names alone. Here the
// index varies the fields: item 43 gets class sword3, attack 6, level 1 and price 163.
Json inventoryItem(int i) {
    return {{"entityClass", "Weapon"},
            {"class", "sword" + std::to_string(i % 40)},
            {"package", "common"},
            {"name", "Sword of the " + std::to_string(i) + "th hall"},
            {"attack", 3 + i % 5},
            {"defense_bonus", 0},
            {"defense_handicap", 1},
            {"level", i % 7},
            {"num_attack", -1},
            {"price", 120 + i},
            {"price_per_q1", 0},
            {"quantity", 1},
            {"range", 1},
            {"weight", 2.5},
            {"magic", Json::array({{{"subject", "Enemy"}, {"effect", "paralize"}, {"time", 3}}})}};
}

std::string largeQuicksave() {
    Json hero = {{"class", "knight"}, {"package", "common"}, {"name", "Bo"},
                 {"attack", 4},       {"defense", 3},        {"body", 18},
                 {"body_max", 20},    {"mind", 5},           {"gold", 12345},
                 {"fov", 3},          {"fov_max", 3},        {"weight_max", 10}};
    Json inventory = Json::array();
    for (int i = 0; i < 2000; ++i)
        inventory.push_back(inventoryItem(i));
    hero["inventory"] = inventory;
    hero["armors"] = Json::object();
    hero["selected_weapon"] = 1;

    Json actions = Json::array();
    const char* kinds[] = {"kill", "open_door", "search_furniture", "trap_disarm", "take_article"};
    // The kinds take turns, 20,000 entries each, while every param is distinct: entry 7 is
    // search_furniture with e7.
    for (int i = 0; i < 100000; ++i)
        actions.push_back({{"action", kinds[i % 5]}, {"param", "e" + std::to_string(i)}});
    Json tiles = Json::array();
    Json monsters = Json::object();
    for (int r = 1; r <= 100; ++r) {
        for (int c = 1; c <= 100; ++c) {
            const std::string tile = std::to_string(r) + "x" + std::to_string(c);
            tiles.push_back(tile);
            // The product is a multiple of 5 when the row or the column is, which leaves 10,000 -
            // 80 * 80 = 3,600 monsters; tile 5x1 adds the key m5x1 with the value 5x1.
            if ((r * c) % 5 == 0) monsters["m" + tile] = tile;
        }
    }
    const Json record = {{"dungeon_package", "pkg"},
                         {"dungeon_classId", "crossing"},
                         {"appVersion", "1.2.3"},
                         {"hero", hero},
                         {"actions", actions},
                         {"hero_position", "2x1"},
                         {"entity_overrides", Json::object()},
                         {"monsters_positions", monsters},
                         {"discovered_tiles", tiles},
                         {"stats", {{"gold", 0}, {"entities", Json::object()}}},
                         {"killed_tagged_monsters", Json::array()},
                         {"collected_articles", Json::array()},
                         {"collected_entities", Json::array()}};
    return jsonText(record);
}

// The text is built on the first call and kept. The check in main makes that call, so the building
// cost stays out of the timed loops.
const std::string& quicksave() {
    static const std::string text = largeQuicksave();
    return text;
}

void BM_Ours(benchmark::State& state) {
    for (auto _ : state) {
        // The decoded value dies at the end of each pass, so the time includes freeing it, as it
        // does on the plain side.
        auto value = parseJSON(quicksave());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * quicksave().size()));
}
BENCHMARK(BM_Ours)->Name("ours/quicksave_parse")->Unit(benchmark::kMillisecond)->MinTime(1);

void BM_Plain(benchmark::State& state) {
    for (auto _ : state) {
        // No callback, and exceptions off: malformed text would give a discarded value instead of
        // a throw.
        auto value = Json::parse(quicksave(), nullptr, false);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * quicksave().size()));
}
// Keep the unit and minimum time equal to the other side's, since main divides one time by the
// other.
BENCHMARK(BM_Plain)->Name("plain/quicksave_parse")->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    const auto ours = parseJSON(quicksave());
    const Json plain = Json::parse(quicksave(), nullptr, false);
    // The order matters: the empty result is ruled out before it is dereferenced.
    if (!ours || plain.is_discarded() || *ours != plain) {
        std::printf("FAILED: the decoders disagree on the quick-save\n");
        return 1;
    }
    std::printf("quick-save: %zu bytes\n", quicksave().size());

    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double o = 0, p = 0;
    for (const auto& [name, time] : reporter.times) {
        // Matches by prefix, because the library appends settings such as the minimum time to a
        // benchmark's name. Renaming a benchmark means changing its prefix here too.
        if (name.rfind("ours/quicksave_parse", 0) == 0) o = time;
        if (name.rfind("plain/quicksave_parse", 0) == 0) p = time;
    }
    // A side that did not run, for instance one filtered out on the command line, stays at 0 and
    // no ratio is printed. Times of 30 and 20 print 1.500, so above 1 the game's decoder is the
    // slower.
    if (o > 0 && p > 0) std::printf("ratio quicksave_parse %.3f\n", o / p);
    return 0;
}
