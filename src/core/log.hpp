#pragma once
// The program's single log. Every module writes through print(); a module
// keeps its exact log texts together, in one place.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace cragholm {

// One value of a log line: a text, number, flag, record or list, or absent
// (written "not defined").
class LogValue {
  public:
    LogValue(std::nullopt_t) {}
    LogValue(std::nullptr_t) {}
    LogValue(const char* s) : value_(s ? Json(s) : Json()), absent_(s == nullptr) {}
    LogValue(std::string_view s) : value_(std::string(s)), absent_(false) {}
    LogValue(const std::string& s) : value_(s), absent_(false) {}
    LogValue(bool b) : value_(b), absent_(false) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) LogValue(N n)
        : value_(n), absent_(false) {}
    LogValue(const Json& j) : value_(j), absent_(j.is_null()) {}
    template <class T>
    LogValue(const std::optional<T>& o) : absent_(!o.has_value()) {
        if (o) value_ = Json(*o);
    }

    bool absent() const { return absent_; }
    const Json& value() const { return value_; }

  private:
    Json value_;
    bool absent_ = true;
};

// Writes one log line. On the desktop: each value as text (absent as
// "not defined"; a text past 8000 bytes cut there, saying how much was
// left out), each followed by a tab, then a line end; to standard
// output and, when config().logToFile, appended to config().logFile ("log.txt"
// in the working folder, or in the documents folder for an installed game). Records and lists among
// the values are then dumped once, in order.
void print(std::initializer_list<LogValue> values);

template <class... Args>
void print(const Args&... args) {
    print({LogValue(args)...});
}

// A readable, multi-line dump of records and lists, written to the log.
void dumpTable(const Json& value);

// The name of the log file.
inline constexpr const char* kLogFileName = "log.txt";

}  // namespace cragholm
