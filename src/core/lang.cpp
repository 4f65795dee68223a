/*
 * Turns language files into typed tables and keeps one of them as the current table. A load runs
 * from readTable through LangTable::fromJSON and the recursive LangNode::fromJSON, and the current
 * table is replaced only once a whole table has passed every check. Lookups then walk the nodes by
 * key, and a missing text is logged and shown as an empty string. Only loadFromSettings also
 * switches the fonts; load and set leave them alone.
 */
#include "core/lang.hpp"

#include <algorithm>

#include "core/files.hpp"
#include "core/fonts.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"

namespace cragholm {

namespace {

LangTable& currentTable() {
    static LangTable table;
    return table;
}

std::string pathText(std::initializer_list<std::string_view> path) {
    std::string out;
    for (std::string_view key : path) {
        if (!out.empty()) out += '.';
        out += key;
    }
    return out;
}

const std::string& emptyText() {
    static const std::string text;
    return text;
}

}  // namespace

// Builds the tree depth first. One bad node refuses the whole tree, and the innermost call writes
// `why` while the outer ones pass it on. The path grows on the way down: a number in the third
// entry of a list "pages" in the group "Help" is reported as "Help.pages[2] is not a text".
std::optional<LangNode> LangNode::fromJSON(const Json& value, std::string* why,
                                           const std::string& where) {
    if (value.is_string()) return LangNode(value.get<std::string>());
    if (value.is_object()) {
        LangNode node;
        for (const auto& [key, member] : value.items()) {
            auto child = fromJSON(member, why, where.empty() ? key : where + "." + key);
            if (!child) return std::nullopt;
            node.members_.emplace(key, std::move(*child));
        }
        return node;
    }
    if (value.is_array()) {
        LangNode node;
        node.kind_ = Kind::List;
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto child = fromJSON(value[i], why, where + "[" + std::to_string(i) + "]");
            if (!child) return std::nullopt;
            node.items_.push_back(std::move(*child));
        }
        return node;
    }
    if (why) *why = (where.empty() ? std::string("the table") : where) + " is not a text";
    return std::nullopt;
}

const LangNode* LangNode::member(std::string_view key) const {
    auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
}

std::optional<LangTable> LangTable::fromJSON(const Json& value, std::string* why) {
    if (!value.is_object()) {
        if (why) *why = "the table is not a record";
        return std::nullopt;
    }
    LangTable table;
    for (const auto& [key, member] : value.items()) {
        if (key == "code") {
            if (!member.is_string() || member.get<std::string>().empty()) {
                if (why) *why = "code is not a text";
                return std::nullopt;
            }
            table.code_ = member.get<std::string>();
            continue;
        }
        if (!member.is_object()) {
            if (why) *why = "the group " + key + " is not a record";
            return std::nullopt;
        }
        auto group = LangNode::fromJSON(member, why, key);
        if (!group) return std::nullopt;
        table.groups_.members_.emplace(key, std::move(*group));
    }
    // Checked after the loop because the code may come after groups in the record. An empty code
    // was already refused above, so this catches only a missing one.
    if (table.code_.empty()) {
        if (why) *why = "the table has no code";
        return std::nullopt;
    }
    return table;
}

// An empty path gives the root record of groups. Text and list nodes have no members, so a path
// that tries to go through one ends in null.
const LangNode* LangTable::find(std::initializer_list<std::string_view> path) const {
    const LangNode* node = &groups_;
    for (std::string_view key : path) {
        node = node->member(key);
        if (!node) return nullptr;
    }
    return node;
}

// A record or list at the path counts as no text too. The reference points into this table, so a
// text from the current table must be copied if it is to survive the next load or set.
const std::string& LangTable::text(std::initializer_list<std::string_view> path) const {
    const LangNode* node = find(path);
    if (node && node->isText()) return node->text();
    print("Lang> Error, no text " + pathText(path) + " in the table '" + code_ + "'");
    return emptyText();
}

std::string LangTable::format(std::initializer_list<std::string_view> path,
                              std::initializer_list<FormatArg> args) const {
    return formatText(text(path), args);
}

// Keeps the order of the list in the table. A platform without a list gives an empty result and no
// log line.
std::vector<ReleaseNote> LangTable::releaseNotes(std::string_view platform) const {
    std::vector<ReleaseNote> notes;
    const LangNode* list = find({"LastUpdates", platform});
    if (!list || !list->isList()) return notes;
    for (const LangNode& entry : list->items()) {
        const auto& parts = entry.items();
        // items() is empty for a node that is not a list, so reading the size is harmless there. A
        // well-formed entry looks like ["1.2", ["first line", "second line"]].
        if (!entry.isList() || parts.size() != 2 || !parts[0].isText() || !parts[1].isList()) {
            print("Lang> Error, a release note of " + std::string(platform) +
                  " is not a (version, lines) pair");
            continue;
        }
        ReleaseNote note{parts[0].text(), {}};
        // A line that is not a text is dropped silently, and the note keeps its other lines.
        for (const LangNode& line : parts[1].items()) {
            if (line.isText()) note.lines.push_back(line.text());
        }
        notes.push_back(std::move(note));
    }
    return notes;
}

std::vector<std::pair<std::string, std::string>> LangTable::languageNames() const {
    std::vector<std::pair<std::string, std::string>> names;
    const LangNode* record = find({"Settings", "lang"});
    if (!record) return names;
    for (const auto& [code, name] : record->members()) {
        if (name.isText()) names.emplace_back(code, name.text());
    }
    return names;
}

namespace Lang {

bool isKnownCode(std::string_view code) {
    return std::find(kCodes.begin(), kCodes.end(), code) != kCodes.end();
}

std::string settingCode() {
    // The setting comes from the settings file: a value that names none of
    // the game's languages counts as the fallback language.
    const Json setting = settingsGET(setting_keys::lang);
    if (setting.is_string() && isKnownCode(setting.get_ref<const std::string&>()))
        return setting.get<std::string>();
    return std::string(kFallbackCode);
}

std::optional<LangTable> readTable(std::string_view code, std::string_view folder) {
    // The code comes from the settings file: only the shipped codes are
    // ever turned into a path.
    if (!isKnownCode(code)) {
        print("Lang> Error, there is no language table '" + std::string(code) + "'");
        return std::nullopt;
    }
    const std::string file = std::string(folder) + std::string(code) + ".json";
    // Read without the cache: the texts are copied into nodes, so the decoded JSON is not needed
    // afterwards, and a later load sees the file as it is then.
    auto json = loadJSONFile(file, false);
    if (!json) {
        print("Lang> Error, cannot read the language table " + file);
        return std::nullopt;
    }
    std::string why;
    auto table = LangTable::fromJSON(*json, &why);
    if (!table) {
        print("Lang> Error, the language table " + file + " is malformed: " + why);
        return std::nullopt;
    }
    // Guards against a file stored under the wrong name: an fr.json whose code is "de" is refused,
    // so the code of a loaded table always matches the one asked for.
    if (table->code() != code) {
        print("Lang> Error, the language table " + file + " has the code '" + table->code() + "'");
        return std::nullopt;
    }
    return table;
}

std::string load(std::string_view code, std::string_view folder) {
    auto table = readTable(code, folder);
    // When the fallback itself was asked for and failed, a second read of the same file is
    // skipped.
    if (!table && code != kFallbackCode) {
        print("Lang> Using the language '" + std::string(kFallbackCode) + "' instead of '" +
              std::string(code) + "'");
        table = readTable(kFallbackCode, folder);
    }
    if (!table) {
        print("Lang> Error, no language table could be loaded");
        return "";
    }
    // Reached only with a complete table, so a failed load leaves the earlier texts in use.
    currentTable() = std::move(*table);
    return currentTable().code();
}

std::string loadFromSettings(std::string_view folder) {
    const Json setting = settingsGET(setting_keys::lang);
    const std::string wanted = setting.is_string() ? setting.get<std::string>() : "";
    // The raw setting is passed on, so an unknown code is logged by readTable before the fallback
    // is taken. The view handed to load points into `wanted`, which lives until the end of the
    // function.
    const std::string loaded = load(wanted.empty() ? kFallbackCode : wanted, folder);
    // Uses the code actually loaded, not the one wanted: if "ru" fails and "en" is loaded, the
    // fonts are the defaults. This runs even when nothing was loaded, because the font table would
    // otherwise stay empty at start-up.
    UIUtils::overrideFontsWithLanguage(loaded.empty() ? kFallbackCode : loaded);
    return loaded;
}

void set(LangTable table) {
    currentTable() = std::move(table);
}

const LangTable& current() {
    return currentTable();
}

const std::string& code() {
    return currentTable().code();
}

}  // namespace Lang

}  // namespace cragholm
