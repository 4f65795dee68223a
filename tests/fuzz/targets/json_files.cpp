// JSON files: the decoder, the shared cache and the value rules every
// loader reads records with. What decodes encodes back to the same value.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/files.hpp"
#include "core/json.hpp"
#include "core/log.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

namespace {

// How deep records and lists nest in the value (a plain value is 0 deep).
int depthOf(const Json& value) {
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [v, depth] = open.back();
        open.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *v)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

}  // namespace

CRAGHOLM_FUZZ_TARGET(json_files) {
    test::HostFixture host;
    const std::string input = fuzz::text(data, size);
    auto value = parseJSON(input);
    const std::string file = host.home / "file.json";
    fuzz::writeFile(file, input);
    auto cached = loadJSONFile(file, true);
    fuzz::check(static_cast<bool>(cached) == static_cast<bool>(value),
                "the file loader and the decoder disagree");
    clearJSONCache();
    // The decoder refuses exactly what is no JSON or nests too deep.
    const Json plain = Json::parse(input, nullptr, false);
    fuzz::check(
        static_cast<bool>(value) == (!plain.is_discarded() && depthOf(plain) <= kMaxJsonDepth),
        "the depth limit refused what it should take, or took what it should refuse");
    if (!value) return;
    fuzz::check(*cached == *value, "the file loader read another value");
    const Json& v = *value;
    // The value rules never fail on any value.
    (void)empty(v);
    (void)isArray(v);
    (void)number(v, 1.5);
    (void)flag(v);
    (void)asRecord(v);
    for (const char* key : {"name", "id", "0", ""}) {
        (void)number(v, key);
        (void)integer(v, key);
        (void)optionalNumber(v, key);
        (void)flag(v, key);
        (void)text(v, key);
        (void)record(v, key);
        (void)member(v, key);
    }
    (void)valueText(v);
    print("fuzz", v);
    // Encoding and decoding again gives the same value.
    const auto again = parseJSON(v.dump());
    fuzz::check(again && *again == v, "a decoded value does not survive encoding");
}

}  // namespace cragholm
