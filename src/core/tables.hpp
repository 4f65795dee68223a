#pragma once
// Table helpers over JSON values. JSON values are values: every copy owns
// its nested records and lists, so a deep copy and a one-level copy give the
// same result here; both names are kept for the readers that ask for them.
#include "core/json.hpp"

namespace cragholm {

// Every key of a has an equal value in b and the other way round, nested
// tables compared the same way; numbers compare by value (1 equals 1.0).
bool tablesEqual(const Json& a, const Json& b);

inline Json deepcopy(const Json& value) {
    return value;
}
inline Json shallowcopy(const Json& value) {
    return value;
}

}  // namespace cragholm
