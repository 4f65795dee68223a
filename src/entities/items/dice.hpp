#pragma once
// The white and black six-faced dice that decide fights and traps.
// A face shows a skull (a hit), a shield (a parry) or nothing. Every roll
// is one fresh draw from the shared random source; the dice keep no state.
#include <array>
#include <span>

namespace cragholm {

enum class FaceType : int {
    WHITE_SKULL = 1,
    BLACK_SKULL = 2,
    WHITE_SHIELD = 3,
    BLACK_SHIELD = 4,
    NOOP = 5,  // blank face, on either die
};

namespace AttackDefenseDie {

// The faces in order, 1 to 6: a drawn number n shows the face at position n.
// White: 3 skulls, 1 shield, 2 blanks.
inline constexpr std::array<FaceType, 6> WhiteDie{
    FaceType::WHITE_SKULL,  FaceType::NOOP, FaceType::WHITE_SKULL,
    FaceType::WHITE_SHIELD, FaceType::NOOP, FaceType::WHITE_SKULL,
};
// Black: 3 skulls, 2 shields, 1 blank (the better defender).
inline constexpr std::array<FaceType, 6> BlackDie{
    FaceType::BLACK_SKULL, FaceType::BLACK_SHIELD, FaceType::BLACK_SKULL,
    FaceType::BLACK_SKULL, FaceType::BLACK_SHIELD, FaceType::NOOP,
};

// Draws n from 1 to the number of faces with random() and returns face n.
// A die without faces shows a blank, with no draw.
FaceType roll(std::span<const FaceType> faces);

// One roll of the white die: true on a skull (3 chances in 6).
bool whiteSkullRoll();
// One roll of the white die: true on a shield (1 chance in 6).
bool whiteShieldRoll();
// One roll of the black die: true on a skull (3 chances in 6).
bool blackSkullRoll();
// One roll of the black die: true on a shield (2 chances in 6).
bool blackShieldRoll();

}  // namespace AttackDefenseDie
}  // namespace cragholm
