// Language tables: any record is read or refused, and every lookup of a
// table read works.
#include "core/lang.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(lang_tables) {
    test::HostFixture host;
    auto json = fuzz::decoded(fuzz::text(data, size));
    if (!json) return;
    std::string why;
    auto table = LangTable::fromJSON(*json, &why);
    if (!table) return;
    (void)table->text({"Game", "paused"});
    (void)table->text({"Settings", "lang", "en"});
    (void)table->format({"Game", "paused"}, {"one", 2, 3.5});
    (void)table->format({"Settings", "lang_toast"}, {});
    (void)table->releaseNotes("desktop");
    (void)table->languageNames();
    // Each group's texts, whatever their shape.
    for (const auto& [group, node] : table->groups().members()) {
        for (const auto& [key, child] : node.members())
            (void)table->format({group, key}, {"x", 1});
    }
    Lang::set(std::move(*table));
    (void)Lang::text("Game", "paused");
}

}  // namespace cragholm
