#pragma once
// Log lines that can be switched off.
#include <string>

#include "core/log.hpp"

namespace cragholm {

class TLLogger {
  public:
    struct Options {
        bool enabled = true;
    };
    TLLogger() = default;
    explicit TLLogger(Options options) : enabled(options.enabled) {}

    // Prints the text through the program's log while enabled.
    void log(const std::string& text) const {
        if (enabled) print(text);
    }

    bool enabled = true;
};

}  // namespace cragholm
