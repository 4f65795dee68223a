// The libFuzzer program of one target, named at build time.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static is set on the first input only, so the lookup happens once per process, and a
    // name that is not registered aborts before any input is run.
    static const cragholm::fuzz::Entry entry = [] {
        const auto& all = cragholm::fuzz::targets();
        const auto it = all.find(CRAGHOLM_FUZZ_TARGET_NAME);
        if (it == all.end()) {
            std::fprintf(stderr, "no fuzz target registered as %s\n", CRAGHOLM_FUZZ_TARGET_NAME);
            std::abort();
        }
        return it->second;
    }();
    entry(data, size);
    return 0;
}
