#include "core/log.hpp"

#include <vector>

#include "core/config.hpp"
#include "host/base/file_system.hpp"
#include "host/base/log_sink.hpp"

namespace cragholm {

namespace {

// What a line shows of one value, and what a dump shows of its records: a
// 100 MB text would otherwise be written whole.
constexpr std::size_t kMaxShownBytes = 8000;

// The text cut to its first kMaxShownBytes bytes, between whole UTF-8
// characters, with a note of how much was left out.
std::string shown(std::string text) {
    if (text.size() <= kMaxShownBytes) return text;
    std::size_t cut = kMaxShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    const std::size_t left = text.size() - cut;
    text.resize(cut);
    return text + " ... (cut: " + std::to_string(left) + " more bytes)";
}

void emit(const std::string& line) {
    host::logSink().write(line);
    if (config().logToFile) {
        // A log file that cannot be opened leaves standard output only.
        host::fileSystem().append(config().logFile, line);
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
            line += v.absent() ? "nil" : shown(valueText(v.value()));
        }
        emit(line + "\n");
        return;
    }
    std::string line;
    std::vector<const Json*> tables;
    for (const auto& v : values) {
        line += v.absent() ? "not defined" : shown(valueText(v.value()));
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
    emit(shown(jsonText(value, 2)) + "\n");
}

}  // namespace cragholm
