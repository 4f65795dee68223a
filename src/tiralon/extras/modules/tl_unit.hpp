#pragma once
// Three assertions for scripted checks: each throws TLUnitFailure carrying
// its message when its check fails, and does nothing otherwise.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

namespace cragholm {

// What an assertion compares: absent, a number, a text, a flag or a record
// (compared by identity, as records are).
class TLUnitValue {
  public:
    using Record = std::shared_ptr<const void>;

    TLUnitValue() = default;
    TLUnitValue(std::nullopt_t) {}
    TLUnitValue(std::nullptr_t) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) TLUnitValue(N n)
        : value_(static_cast<double>(n)) {}
    TLUnitValue(bool b) : value_(b) {}
    TLUnitValue(const char* s) {
        if (s) value_ = std::string(s);
    }
    TLUnitValue(std::string s) : value_(std::move(s)) {}
    template <class T>
    TLUnitValue(std::shared_ptr<T> r) {
        if (r) value_ = Record(std::move(r));
    }

    bool absent() const { return std::holds_alternative<std::monostate>(value_); }
    // Absent, a number or a text: what the message can show.
    bool printable() const {
        return !std::holds_alternative<bool>(value_) && !std::holds_alternative<Record>(value_);
    }
    // "nil" for absent; numbers as the shortest of 14 significant digits.
    std::string text() const;
    bool operator==(const TLUnitValue& other) const { return value_ == other.value_; }

  private:
    std::variant<std::monostate, double, std::string, bool, Record> value_;
};

class TLUnitFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

namespace TLUnit {
void assertEquals(const TLUnitValue& expected, const TLUnitValue& actual,
                  std::optional<std::string> message = std::nullopt);
void assertNil(const TLUnitValue& actual, std::optional<std::string> message = std::nullopt);
void assertNotNil(const TLUnitValue& actual, std::optional<std::string> message = std::nullopt);
}  // namespace TLUnit

}  // namespace cragholm
