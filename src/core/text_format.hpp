#pragma once
// The one format operation for the game's own texts (the language tables).
//
// A text may hold "%s" (a text), "%d" (a whole number) and "%%" (a literal
// percent sign); nothing else follows a "%". The format is data, so it is
// never handed to printf: formatText reads it itself and fills the
// arguments in order. A format whose arguments do not fit (too few, a text
// where a number is wanted, a number with a fraction for "%d", an unknown
// conversion) is returned unchanged and logged. Arguments beyond the last
// conversion are ignored, as the standard format operation ignores them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cragholm {

// One argument of formatText: a text or a number.
class FormatArg {
  public:
    FormatArg(const char* s) : value_(std::string(s ? s : "")) {}
    FormatArg(std::string_view s) : value_(std::string(s)) {}
    FormatArg(const std::string& s) : value_(s) {}
    template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) FormatArg(N n)
        : value_(static_cast<double>(n)) {}

    bool isText() const { return std::holds_alternative<std::string>(value_); }
    const std::string& textValue() const { return std::get<std::string>(value_); }
    double numberValue() const { return std::get<double>(value_); }

  private:
    std::variant<std::string, double> value_;
};

// The conversions of a format in order: 's' or 'd' per argument. Returns
// false when the format holds a "%" that is not "%s", "%d" or "%%".
bool formatConversions(std::string_view format, std::string* conversions);

// The format with its conversions filled in order; the format unchanged
// (and a log line) when the arguments do not fit.
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);
std::string formatText(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace cragholm
