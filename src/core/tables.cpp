/*
 * Compares two JSON values in depth by recursing through records and lists.
 */
#include "core/tables.hpp"

namespace cragholm {

bool tablesEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.is_object() && b.is_object()) {
        // Keys are unique within a record, so equal sizes plus each key of `a` found in `b` prove
        // that both hold the same keys.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !tablesEqual(*it, *other)) return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!tablesEqual(a[i], b[i])) return false;
        }
        return true;
    }
    // Reached by texts, flags, nulls and values of different kinds.
    return a == b;
}

}  // namespace cragholm
