/*
 * Gives tolerant reads of JSON values and turns values back into text. The keyed readers go
 * through member, which answers a null value for a missing key or a non-record, so a wrong shape
 * ends in the fallback instead of an exception. The writers go the other way, with jsonText as the
 * shared encoder.
 */
#include "core/json.hpp"

#include <cmath>
#include <cstdio>

namespace cragholm {

// Differs from Json::empty(), which answers false for "", false and 0; here all three are empty.
bool empty(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return true;
        case Json::value_t::boolean:
            return !value.get<bool>();
        case Json::value_t::string:
            return value.get_ref<const std::string&>().empty();
        case Json::value_t::object:
        case Json::value_t::array:
            return value.empty();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return value.get<double>() == 0;
        default:
            return false;
    }
}

bool isArray(const Json& value) {
    return value.is_array() && !value.empty();
}

double number(const Json& value, double fallback) {
    return value.is_number() ? value.get<double>() : fallback;
}

// The result refers into the record or to one shared null, so the record must outlive it. Passing
// a temporary record leaves the reference dangling.
const Json& member(const Json& record, const char* key) {
    static const Json null;
    if (!record.is_object()) return null;
    auto it = record.find(key);
    return it == record.end() ? null : *it;
}

double number(const Json& record, const char* key, double fallback) {
    return number(member(record, key), fallback);
}

std::int64_t integer(const Json& record, const char* key, std::int64_t fallback) {
    const Json& v = member(record, key);
    // Integers are read directly because a detour through double would lose digits above 2^53.
    // Reals are cut toward zero below: 2.7 gives 2 and -2.7 gives -2.
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number()) return static_cast<std::int64_t>(std::trunc(v.get<double>()));
    return fallback;
}

std::optional<double> optionalNumber(const Json& record, const char* key) {
    const Json& v = member(record, key);
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

bool flag(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Only exactly 1 counts, as integer or real; 2 and the text "1" are not set.
    return value.is_number() && value.get<double>() == 1;
}

bool flag(const Json& record, const char* key) {
    return flag(member(record, key));
}

std::string text(const Json& record, const char* key, const std::string& fallback) {
    const Json& v = member(record, key);
    return v.is_string() ? v.get<std::string>() : fallback;
}

Json asRecord(const Json& value) {
    return value.is_object() ? value : Json::object();
}

Json record(const Json& rec, const char* key) {
    return asRecord(member(rec, key));
}

Json jsonNumber(double value) {
    // The limit lies just below 2^53, where doubles still hold every whole number exactly, and
    // keeps the cast in range. So 100.0 becomes 100, while 2.5 and 1e16 stay reals.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

std::string numberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buf[32];
    // Fourteen digits hide binary rounding: 0.1 + 0.2 prints as "0.3". From 1e14 upward the
    // exponent form appears, as in "1e+15".
    std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

std::string jsonText(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string valueText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            return "nil";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return value.get<std::string>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        // Kept apart from the signed case so that values above the int64 maximum print correctly.
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return numberText(value.get<double>());
        default:
            return jsonText(value);
    }
}

}  // namespace cragholm
