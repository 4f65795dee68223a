/*
 * Shifts a time by the local zone's offset by way of a UTC calendar reading.
 */
#include "core/time_utils.hpp"

#include <ctime>

#include "host/base/clock.hpp"

namespace cragholm {

std::int64_t getUTCTime(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm utc{};
    if (!::gmtime_r(&t, &utc)) return time;
    // Lets mktime work out daylight saving itself. In a zone two hours ahead, 7200 reads as 02:00
    // UTC and comes back as 0.
    utc.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&utc));
}

std::int64_t getUTCNowTime() {
    return getUTCTime(host::clock().epochSeconds());
}

}  // namespace cragholm
