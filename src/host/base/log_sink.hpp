#pragma once
#include <string_view>

#include "host/base/port.hpp"

namespace cragholm::host {

// Where finished log lines go: standard output on the desktop. Tests
// capture them with a recording sink.
class LogSink {
  public:
    virtual ~LogSink() = default;
    // One whole line, its line end included.
    virtual void write(std::string_view line) = 0;
};

class StdoutLogSink final : public LogSink {
  public:
    void write(std::string_view line) override;
};

inline LogSink& logSink() {
    return port<LogSink>();
}

}  // namespace cragholm::host
