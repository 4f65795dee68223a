#pragma once
// The numeric codes of the scene-transition kinds. (The scene director names
// its effects by strings and does not use them.)

namespace cragholm::TLGlobals {

inline constexpr int SWAP = 1;
inline constexpr int SLIDE_TO_LEFT = 2;
inline constexpr int SLIDE_TO_RIGHT = 3;
inline constexpr int SLIDE_TO_BOTTOM = 4;
inline constexpr int SLIDE_TO_TOP = 5;
inline constexpr int FADE_OUT_FADE_IN = 6;
inline constexpr int CROSSFADE = 7;

}  // namespace cragholm::TLGlobals
