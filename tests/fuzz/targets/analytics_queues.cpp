// The analytics queues kept in the documents folder: any file is read back
// by both clients or dropped, and a queue read back is stored and read
// again unchanged.
#include <deque>

#include "analytics/apsalar.hpp"
#include "analytics/queue_file.hpp"
#include "analytics/sogamo.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

namespace {

bool sameRecords(const std::vector<Analytics::ApsalarRecord>& a,
                 const std::vector<Analytics::ApsalarRecord>& b) {
    // Comparing sizes first keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].name != b[i].name || a[i].curTime != b[i].curTime || a[i].url != b[i].url ||
            a[i].query != b[i].query || a[i].mSessionId != b[i].mSessionId ||
            a[i].attempts != b[i].attempts)
            return false;
    }
    return true;
}

}  // namespace

CRAGHOLM_FUZZ_TARGET(analytics_queues) {
    using namespace Analytics;
    test::HostFixture host;
    const std::string file = host.home / "queue.json";
    const std::string input = fuzz::text(data, size);

    fuzz::writeFile(file, input);
    if (auto events = Apsalar::loadEvents(file)) {
        // The events are copied into a deque for saveEvents, leaving the loaded ones to compare
        // with.
        const std::deque<ApsalarRecord> queue(events->begin(), events->end());
        fuzz::check(Apsalar::saveEvents(queue, file), "an event queue could not be stored");
        auto again = Apsalar::loadEvents(file);
        // A second load that gives nothing fails the check through the left side, before it would
        // be dereferenced.
        fuzz::check(again && sameRecords(*again, *events),
                    "a stored event queue reads back changed");
    }

    // The save above may have replaced the file, so the raw input is written again; otherwise the
    // second client would read the first one's output instead of the fuzzer's bytes.
    fuzz::writeFile(file, input);
    if (auto records = Sogamo::loadEvents(file)) {
        // Starting from an explicit array stores an empty queue as an empty list; a default Json
        // would be null.
        Json list = Json::array();
        for (const Json& r : *records)
            list.push_back(r);
        fuzz::check(writeQueueFile(file, list), "a record queue could not be stored");
        auto again = Sogamo::loadEvents(file);
        // Records are compared whole here, so a changed, lost or reordered one fails.
        fuzz::check(again && *again == *records, "a stored record queue reads back changed");
    }
}

}  // namespace cragholm
