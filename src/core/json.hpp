#pragma once
// The value rules every JSON reader of the game uses, in one place:
//   - what counts as empty (`empty`);
//   - numbers are one type: integers and reals read alike (`number`);
//   - flags are set when given as 1 or true (`flag`);
//   - a record given as [] (how empty records were written) reads as an
//     empty record (`record`).
// Raw JSON lives only at the edges (files, patches, saves); readers turn
// it into typed structs with these helpers.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cragholm {

using Json = nlohmann::json;

// True for an absent (null) value, false, "", a record or list without
// entries, and the number 0; false for anything else.
bool empty(const Json& value);

// A record or a list.
inline bool isTable(const Json& value) {
    return value.is_object() || value.is_array();
}

// A non-empty list. An object is never a list here, even one with numeric keys.
bool isArray(const Json& value);

// The value as a number: any JSON number (integer or real), else the fallback.
double number(const Json& value, double fallback = 0);
// A member of a record as a number; absent or not a number gives the fallback.
double number(const Json& record, const char* key, double fallback = 0);
// A number member rounded toward zero; absent or not a number gives the fallback.
std::int64_t integer(const Json& record, const char* key, std::int64_t fallback = 0);
// A number when the member is one.
std::optional<double> optionalNumber(const Json& record, const char* key);

// A flag: set when the value is the number 1 or true.
bool flag(const Json& value);
bool flag(const Json& record, const char* key);

// A text member, or the fallback when absent or not a text.
std::string text(const Json& record, const char* key, const std::string& fallback = "");

// A member that should be a record: an object as it is; an empty list (how
// an empty record is written) or anything else as an empty record.
Json record(const Json& record, const char* key);
// The same rule on a value.
Json asRecord(const Json& value);

// A member, or null when the record lacks it or is not a record.
const Json& member(const Json& record, const char* key);

// A number for a file: whole values are written as integers ("100", not
// "100.0"), as the game's files always held them; others as reals.
Json jsonNumber(double value);

// Number text as the game logs and shows it: whole numbers without a
// fraction ("3"), others with up to 14 significant digits ("0.3").
std::string numberText(double value);

// The JSON text of a value (compact, or indented by `indent` spaces). Every
// file and log line is encoded through it: a text that is not valid UTF-8
// (a name cut inside a character, a file name in another encoding) is
// written with U+FFFD in place of its broken bytes, never refused.
std::string jsonText(const Json& value, int indent = -1);

// The text form of a value for the log and for messages: texts as they
// are, numbers by numberText, true/false, null as "nil", tables as JSON.
std::string valueText(const Json& value);

}  // namespace cragholm
