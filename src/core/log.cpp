#include "core/log.hpp"

#include <vector>

#include "core/config.hpp"
#include "host/base/file_system.hpp"
#include "host/base/log_sink.hpp"

namespace cragholm {

namespace {

void emit(const std::string& line) {
    host::logSink().write(line);
    if (config().logToFile) {
        // A log file that cannot be opened leaves standard output only.
        host::fileSystem().append(kLogFileName, line);
    }
}

}  // namespace

void print(std::initializer_list<LogValue> values) {
    if (config().isDevice) {
        // The device log: values joined by a tab and four blanks, no dump.
        std::string line;
        bool first = true;
        for (const auto& v : values) {
            if (!first) line += "\t    ";
            first = false;
            line += v.absent() ? "nil" : valueText(v.value());
        }
        emit(line + "\n");
        return;
    }
    std::string line;
    std::vector<const Json*> tables;
    for (const auto& v : values) {
        line += v.absent() ? "not defined" : valueText(v.value());
        line += '\t';
        if (!v.absent() && isTable(v.value())) tables.push_back(&v.value());
    }
    line += '\n';
    emit(line);
    if (!tables.empty()) {
        Json list = Json::array();
        for (const Json* t : tables)
            list.push_back(*t);
        dumpTable(list);
    }
}

void dumpTable(const Json& value) {
    emit(jsonText(value, 2) + "\n");
}

}  // namespace cragholm
