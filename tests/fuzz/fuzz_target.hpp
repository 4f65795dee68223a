#pragma once
// Fuzz targets: the entry function of each loader, registered under the
// name of its file in targets/. The libFuzzer programs of `make fuzz` run
// one target each; the replay test of `make test` runs every target over
// its seed corpus (corpus/<name>/) and the inputs that once failed
// (regressions/<name>/).
#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cragholm::fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

// Every registered target by name.
std::map<std::string, Entry>& targets();

struct Registration {
    Registration(const char* name, Entry entry);
};

// A property an input broke (a round trip that changed what it kept).
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Reports a broken property: the libFuzzer programs abort, so the input is
// kept as a crash; the replay test has it thrown as a Failure instead.
void check(bool ok, std::string_view what);
void setThrowOnFailure(bool on);

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace cragholm::fuzz

// CRAGHOLM_FUZZ_TARGET(name) { ... data, size ... } defines and registers a
// target; `name` is the file's name without ".cpp".
#define CRAGHOLM_FUZZ_TARGET(name)                                                    \
    static void cragholmFuzzEntry_##name(const std::uint8_t* data, std::size_t size); \
    static const ::cragholm::fuzz::Registration cragholmFuzzRegistration_##name{      \
        #name, cragholmFuzzEntry_##name};                                             \
    static void cragholmFuzzEntry_##name([[maybe_unused]] const std::uint8_t* data,   \
                                         [[maybe_unused]] std::size_t size)
