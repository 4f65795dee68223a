/*
 * Reduces a gang list to distinct monsters by comparing each entry with those already kept, so the
 * order survives.
 */
#include "fight/rules/gang_members.hpp"

#include <algorithm>

namespace cragholm::fight {

std::vector<std::shared_ptr<Monster>> distinctGangMembers(
    const std::vector<std::shared_ptr<Monster>>& gang) {
    std::vector<std::shared_ptr<Monster>> out;
    for (const auto& monster : gang) {
        // Skipped before the comparison, which reads rezId through the pointer.
        if (!monster) continue;
        const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& kept) {
            return kept == monster || kept->rezId == monster->rezId;
        });
        if (!seen) out.push_back(monster);
    }
    return out;
}

}  // namespace cragholm::fight
