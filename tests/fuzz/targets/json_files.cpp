// JSON files: the decoder, the shared cache and the value rules every
// loader reads records with. What decodes encodes back to the same value.
#include "core/files.hpp"
#include "core/json.hpp"
#include "core/log.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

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
