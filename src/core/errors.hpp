#pragma once
// Programming errors: logged, with the stack, then raised. Expected
// failures are never raised: they are logged and answered with an absent
// or false result.
#include <stdexcept>
#include <string>

namespace cragholm {

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Logs "error: " and the message, then the stack from the caller upwards,
// then throws ScriptError with the message. `level` names which caller the
// error is about (1, the caller, when absent); it only changes the text.
[[noreturn]] void error(const std::string& message, int level = 1);

// Logs "=================" and the message when one is given, then the stack.
void dumpStacktrace(const std::string& message = {});

}  // namespace cragholm
