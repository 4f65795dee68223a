/*
 * Keeps a table of unfinished writes, entered by begin() and left when the matching PendingWrite
 * ends.
 */
#include "core/pending_writes.hpp"

namespace cragholm {

PendingWrite& PendingWrite::operator=(PendingWrite&& other) noexcept {
    if (this != &other) {
        // The write held so far ends here; overwriting its id would leave its entry in the table.
        done();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void PendingWrite::done() {
    if (id_ == 0) return;
    PendingWrites::entries().erase(id_);
    id_ = 0;
}

std::map<unsigned long, std::string>& PendingWrites::entries() {
    static std::map<unsigned long, std::string> table;
    return table;
}

PendingWrite PendingWrites::begin(std::string file) {
    // Ids start at 1, as 0 marks a handle without a write, and they rise, so the map's order is
    // oldest first.
    static unsigned long last = 0;
    const unsigned long id = ++last;
    entries().emplace(id, std::move(file));
    return PendingWrite(id);
}

std::size_t PendingWrites::count() {
    return entries().size();
}

std::vector<std::string> PendingWrites::files() {
    std::vector<std::string> out;
    for (const auto& [id, file] : entries())
        out.push_back(file);
    return out;
}

}  // namespace cragholm
