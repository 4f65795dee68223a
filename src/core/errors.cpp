#include "core/errors.hpp"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "core/log.hpp"

namespace cragholm {

namespace {

// One log line per frame, callers of `skip` frames above this one first.
void logStack(int skip) {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, n),
                                                         &std::free);
    print("stack traceback:");
    for (int i = skip + 1; i < n; ++i) {
        std::string line = symbols ? symbols.get()[i] : "?";
        // "binary(mangled+0x12) [0x...]": show the demangled name when there is one.
        const auto open = line.find('('),
                   plus = line.find('+', open == std::string::npos ? 0 : open);
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            const std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> name(
                abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
            if (status == 0 && name) line.replace(open + 1, plus - open - 1, name.get());
        }
        print("\t" + line);
    }
}

}  // namespace

void error(const std::string& message, int /*level*/) {
    // Native frames carry no script positions, so the level changes nothing
    // in the text; the whole stack is in the log anyway.
    print("error: " + message);
    logStack(1);
    throw ScriptError(message);
}

void dumpStacktrace(const std::string& message) {
    if (!message.empty()) print("=================", message);
    logStack(1);
}

}  // namespace cragholm
