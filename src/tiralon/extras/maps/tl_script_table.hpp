#pragma once
// A reader of script-table files that are data only: a file that returns one
// table literal, such as the Tiled editor's script export. It reads literals
// and nothing else (tables with positional and keyed entries, strings with
// escapes and long brackets, numbers in decimal or hex, booleans, nil and
// comments) and refuses every other construct (a call, a name used as a
// value, an operator, a function). No script is ever run: the file is
// outside input.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cragholm {

struct ScriptTable;

struct ScriptValue {
    enum class Kind { Nil, Boolean, Number, String, Table };
    Kind kind = Kind::Nil;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::shared_ptr<const ScriptTable> table;

    bool isTable() const { return kind == Kind::Table; }
    // Text, a number or a flag: what a map record can hold.
    bool isScalar() const {
        return kind == Kind::Boolean || kind == Kind::Number || kind == Kind::String;
    }
};

struct ScriptTable {
    // The positional entries, from the first.
    std::vector<ScriptValue> list;
    // The keyed entries; a later entry of the same key replaces the earlier
    // one, and a key given nil holds nothing.
    std::map<std::string, ScriptValue> fields;

    // The keyed entry, or null.
    const ScriptValue* find(const std::string& key) const;
    // The keyed entry when it is a table, or null.
    const ScriptTable* findTable(const std::string& key) const;
};

// Tables nested deeper than this are refused.
inline constexpr int kScriptTableMaxDepth = 64;
// Longer files are refused (about a million cells of small tile numbers
// fit).
inline constexpr std::size_t kScriptTableMaxBytes = std::size_t{4} << 20;

struct ScriptTableResult {
    std::shared_ptr<const ScriptTable> table;
    // Why the text was refused, with its line ("line 3: a function call
    // (os.execute)"); empty when it was read.
    std::string error;
};

// Reads `return { ... }`, nothing more. Either the whole table or an error.
ScriptTableResult readScriptTable(const std::string& text);

}  // namespace cragholm
