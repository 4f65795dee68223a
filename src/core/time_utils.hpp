#pragma once
#include <cstdint>

namespace cragholm {

// The calendar reading of `time` in UTC, read back as if it were local
// time: differs from `time` by the local zone's offset.
std::int64_t getUTCTime(std::int64_t time);
// getUTCTime of the clock's current calendar time.
std::int64_t getUTCNowTime();

}  // namespace cragholm
