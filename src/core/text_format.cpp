/*
 * Reads format texts by hand, one "%" pair at a time, either to list their conversions or to fill
 * them with arguments. Both functions accept the same three pairs, so a format that passes
 * formatConversions() can fail in formatText() only because of its arguments.
 */
#include "core/text_format.hpp"

#include <cmath>

#include "core/json.hpp"
#include "core/log.hpp"

namespace cragholm {

namespace {

// Largest magnitude that a double holds as an exact whole number.
constexpr double kMaxExactInteger = 9007199254740992.0;  // 2^53

// The caller must have checked the range first, because converting a double that does not fit the
// integer type is undefined.
std::string wholeNumberText(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

void logMismatch(std::string_view format, std::string_view why) {
    print("TextFormat> Error, cannot format \"" + std::string(format) + "\": " + std::string(why));
}

}  // namespace

// Both characters of a pair are consumed together, so "%%d" is a percent sign followed by a plain
// "d" and yields no conversion. On failure `conversions` is left untouched; it may be null when
// only the check is wanted.
bool formatConversions(std::string_view format, std::string* conversions) {
    std::string found;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 >= format.size()) return false;
        const char c = format[++i];
        if (c == 's' || c == 'd') {
            found.push_back(c);
        } else if (c != '%') {
            return false;
        }
    }
    if (conversions) *conversions = std::move(found);
    return true;
}

std::string formatText(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        if (i + 1 >= format.size()) {
            logMismatch(format, "a lone '%' at the end");
            return std::string(format);
        }
        const char conversion = format[++i];
        if (conversion == '%') {
            out.push_back('%');
            continue;
        }
        if (conversion != 's' && conversion != 'd') {
            logMismatch(format, std::string("unknown conversion '%") + conversion + "'");
            return std::string(format);
        }
        // Text built so far is dropped on a mismatch: "%d of %d" with the single argument 3
        // returns "%d of %d", not "3 of ".
        if (next >= args.size()) {
            logMismatch(format, "too few arguments (" + std::to_string(args.size()) + ")");
            return std::string(format);
        }
        // `next` now counts from 1 for this argument, which is the number the messages below
        // print.
        const FormatArg& arg = args[next++];
        if (conversion == 's') {
            out += arg.isText() ? arg.textValue() : numberText(arg.numberValue());
            continue;
        }
        // "%d": a number with no fraction, within the exactly held range.
        if (arg.isText()) {
            logMismatch(format, "argument " + std::to_string(next) + " is a text, not a number");
            return std::string(format);
        }
        const double n = arg.numberValue();
        // The finite test is needed because infinity equals its own floor. 3.0 passes and prints
        // as "3", and 2.5 is refused.
        if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > kMaxExactInteger) {
            logMismatch(format, "argument " + std::to_string(next) + " is not a whole number");
            return std::string(format);
        }
        out += wholeNumberText(n);
    }
    return out;
}

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return formatText(format, std::vector<FormatArg>(args));
}

}  // namespace cragholm
