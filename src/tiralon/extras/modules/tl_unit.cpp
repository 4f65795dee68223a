/*
 * Turns compared values into message text and throws one TLUnitFailure when a check fails, so what
 * follows a failed assertion in the caller does not run.
 */
#include "tiralon/extras/modules/tl_unit.hpp"

#include <cstdio>

namespace cragholm {

std::string TLUnitValue::text() const {
    if (absent()) return "nil";
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    if (const auto* n = std::get_if<double>(&value_)) {
        char buf[32];
        // Fourteen digits hide the tail of a double: 0.1 + 0.2 shows as 0.3, while operator==
        // still tells it from 0.3.
        std::snprintf(buf, sizeof buf, "%.14g", *n);
        return buf;
    }
    if (const auto* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
    return "record";
}

namespace {
[[noreturn]] void fail(std::string text, const std::optional<std::string>& message) {
    if (message) text += ": " + *message;
    throw TLUnitFailure(text);
}
}  // namespace

namespace TLUnit {

void assertEquals(const TLUnitValue& expected, const TLUnitValue& actual,
                  std::optional<std::string> message) {
    // Values of different kinds never match: the number 1 differs from the text "1", though both
    // would be shown alike.
    if (expected == actual) return;
    if (expected.printable() && actual.printable()) {
        fail("expected [" + expected.text() + "] actual [" + actual.text() + "]", message);
    }
    fail("expected and actual are different", message);
}

void assertNil(const TLUnitValue& actual, std::optional<std::string> message) {
    if (!actual.absent()) fail("actual should be nil", message);
}

void assertNotNil(const TLUnitValue& actual, std::optional<std::string> message) {
    if (actual.absent()) fail("actual should not be nil", message);
}

}  // namespace TLUnit
}  // namespace cragholm
