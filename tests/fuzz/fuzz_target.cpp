/*
 * Keeps the table that Registration objects fill by name, and turns a failed check into an abort
 * or, once switched, a thrown Failure.
 */
#include "fuzz/fuzz_target.hpp"

#include <cstdio>
#include <cstdlib>

namespace cragholm::fuzz {

namespace {
bool throwOnFailure = false;
}

std::map<std::string, Entry>& targets() {
    // Built on first use, so static registrations in other files may run in any order.
    static std::map<std::string, Entry> all;
    return all;
}

Registration::Registration(const char* name, Entry entry) {
    targets()[name] = entry;
}

void check(bool ok, std::string_view what) {
    if (ok) return;
    if (throwOnFailure) throw Failure(std::string(what));
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void setThrowOnFailure(bool on) {
    throwOnFailure = on;
}

}  // namespace cragholm::fuzz
