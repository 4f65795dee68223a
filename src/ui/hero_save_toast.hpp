#pragma once
// The screens' side of telling the player that the hero could not be saved
// (world/hero/hero_save_notice.hpp): a toast over whatever screen is shown,
// in the village, the dungeon or a fight alike.
namespace cragholm {

// How long the toast stays, in seconds.
inline constexpr double kHeroSaveToastSeconds = 4;

// Installs the toast as the session's notice hook (the start-up sequence
// does, once).
void installHeroSaveToast();

}  // namespace cragholm
