#pragma once
// The monsters of a gang as the gang fight takes them: each instance once,
// however many of the tiles next to the hero it covers.
#include <memory>
#include <vector>

#include "world/monster/monster.hpp"

namespace cragholm::fight {

// The gang in its order, each monster at its first place only (the same
// instance, or one of the same instance id); empty entries left out.
std::vector<std::shared_ptr<Monster>> distinctGangMembers(
    const std::vector<std::shared_ptr<Monster>>& gang);

}  // namespace cragholm::fight
