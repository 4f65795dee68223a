/*
 * Fixed log texts kept as inline constants, so the sources that include them share one wording;
 * TLBody passes some of them to print.
 */
#pragma once
// The physics library's log texts, in one place.
namespace cragholm::physics_log {

inline constexpr const char* kNoSleep = "noSleep not available at the moment";
inline constexpr const char* kSleepingAllowed = "isSleepingAllowed not available at the moment";
inline constexpr const char* kBodyType = "bodyType not available at the moment";
inline constexpr const char* kSleepSettingsFixed =
    "Physics> the world's sleep settings are fixed; the value is kept for reads only";
inline constexpr const char* kNoWorld = "Physics> no world: call start first";
inline constexpr const char* kUnknownBodyType = "Physics> unknown body type, no body made:";
inline constexpr const char* kBadShape = "Physics> fixture refused:";
// A text ending in a colon leads into a detail given to print after it: TLBody::setTransform sends
// this one with its own name when called during a step.
inline constexpr const char* kLocked = "Physics> not inside a collision callback:";
inline constexpr const char* kNotPhysical = "Physics> joint refused, an object has no body:";
inline constexpr const char* kGearKinds =
    "Physics> gear joint refused: it couples revolute or prismatic joints only";

}  // namespace cragholm::physics_log
