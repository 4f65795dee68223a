/*
 * Writes log lines to standard output and flushes each one, so a later crash does not lose it in
 * the buffer.
 */
#include "host/base/log_sink.hpp"

#include <cstdio>

namespace cragholm::host {

void StdoutLogSink::write(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

template <>
LogSink& defaultPort<LogSink>() {
    static StdoutLogSink sink;
    return sink;
}

}  // namespace cragholm::host
