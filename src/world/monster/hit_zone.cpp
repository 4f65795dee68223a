/*
 * Builds a hit zone from one JSON entry, checking the fields in a fixed order and giving up at the
 * first bad one. The id comes first because the later complaints name the zone by it. Each list of
 * four numbers, required or optional, goes through the same check. A zone is answered just when
 * the whole entry has passed, so callers do not see a half-read one.
 */
#include "world/monster/hit_zone.hpp"

#include <cmath>

#include "core/log.hpp"
#include "core/text_bounds.hpp"
#include "entities/registry/entity_settings.hpp"

namespace cragholm {

namespace {

// A list of exactly four finite numbers.
std::optional<HitZone::Quad> quad(const Json& value) {
    // Too few or too many numbers refuse the list; nothing is padded or cut.
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    HitZone::Quad out{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) return std::nullopt;
        out[i] = value[i].get<double>();
        if (!std::isfinite(out[i])) return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<HitZone> HitZone::fromJSON(const Json& entry, const std::string& source,
                                         const char* cannotLoad) {
    HitZone zone;
    const Json& id = member(entry, "id");
    if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
        // Without a usable id the whole entry is logged, so that it can still be found in its
        // file.
        print(cannotLoad, source, "invalid hitzone Id ", entry.is_null() ? Json("nil") : entry);
        return std::nullopt;
    }
    zone.id = id.get<std::string>();
    const auto refuse = [&](const char* what) {
        print(cannotLoad, source, what, zone.id);
        return std::nullopt;
    };

    const Json& chance = member(entry, "chance");
    // Written as a negated comparison so that NaN is refused too. There is no upper limit here.
    if (!chance.is_number() || !(chance.get<double>() > 0)) return refuse("invalid hitzone chance");
    zone.chance = chance.get<double>();

    const Json& name = member(entry, "name");
    // The name must be an object with at least one entry, but a text for the current language may
    // be missing: the zone is then accepted with no name.
    if (!name.is_object() || name.empty()) return refuse("invalid hitzone name");
    const Json& text = member(name, currentLang().c_str());
    if (text.is_string() && !text.get_ref<const std::string&>().empty()) {
        zone.name = text.get<std::string>();
        boundShownText(*zone.name, source + " hitzone " + zone.id);
    }

    const Json& damage = member(entry, "damage");
    // Just the shape is checked here; the keys and values inside are kept as read.
    if (!damage.is_object() || damage.empty()) return refuse("invalid hitzone damage");
    zone.damage = damage;

    const auto frame = quad(member(entry, "frame"));
    if (!frame) return refuse("invalid hitzone frame");
    zone.frame = *frame;

    const struct {
        const char* key;
        std::optional<Quad> HitZone::*field;
        const char* complaint;
    } optionals[] = {
        {"rgba", &HitZone::rgba, "invalid hitzone rgba"},
        {"rgba_h", &HitZone::rgba_h, "invalid hitzone rgba_h"},
        {"lbl_frame", &HitZone::lbl_frame, "invalid hitzone lbl_frame"},
        {"lbl_rgba", &HitZone::lbl_rgba, "invalid hitzone lbl_rgba"},
    };
    for (const auto& o : optionals) {
        const Json& value = member(entry, o.key);
        // Null leaves the field empty, for the fight's default. A value that is present but
        // malformed, such as three numbers, refuses the whole zone.
        if (value.is_null()) continue;
        auto four = quad(value);
        if (!four) return refuse(o.complaint);
        zone.*o.field = *four;
    }
    return zone;
}

}  // namespace cragholm
