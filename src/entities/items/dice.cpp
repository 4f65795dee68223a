/*
 * Throws the white and black dice; the four named tests each make a fresh roll(), so two of them
 * called in a row judge two different throws.
 */
#include "entities/items/dice.hpp"

#include <cstdint>

#include "core/random.hpp"

namespace cragholm::AttackDefenseDie {

FaceType roll(std::span<const FaceType> faces) {
    if (faces.empty()) return FaceType::NOOP;
    const auto n = random(1, static_cast<std::int64_t>(faces.size()));
    // The draw counts from 1, so a 6 reads index 5.
    return faces[static_cast<std::size_t>(n - 1)];
}

bool whiteSkullRoll() {
    return roll(WhiteDie) == FaceType::WHITE_SKULL;
}

bool whiteShieldRoll() {
    return roll(WhiteDie) == FaceType::WHITE_SHIELD;
}

bool blackSkullRoll() {
    return roll(BlackDie) == FaceType::BLACK_SKULL;
}

bool blackShieldRoll() {
    return roll(BlackDie) == FaceType::BLACK_SHIELD;
}

}  // namespace cragholm::AttackDefenseDie
