#pragma once
// The language tables: every text the program itself shows (buttons,
// titles, messages, toasts, help pages, release notes, credits).
//
// A table is a record of groups ("Game", "Dungeon", "Settings", ...); a
// group holds texts by key, and some members are nested records or lists.
// Besides the groups a table holds `code`, its own language code. The
// eight tables ship as lang/<code>.json; loading one replaces the whole
// current table. Texts may be formats for formatText ("%s", "%d", "%%").
//
//   Lang::load("fr");
//   Lang::text("Game", "paused");                    // "Jeu en pause"
//   Lang::text("Dungeon", "trap", "btn_jump");       // nested record
//   Lang::format({"Blacksmith", "message"}, {name}); // a format filled in
#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/text_format.hpp"

namespace cragholm {

// One node of a language table: a text, a record of nodes by name, or a
// list of nodes.
class LangNode {
  public:
    enum class Kind { Text, Record, List };
    using Members = std::map<std::string, LangNode, std::less<>>;

    LangNode() : kind_(Kind::Record) {}
    explicit LangNode(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}

    // Reads a node: texts, records and lists of them; anything else
    // (numbers, flags, null) is refused with `why` naming where.
    static std::optional<LangNode> fromJSON(const Json& value, std::string* why,
                                            const std::string& where = "");

    Kind kind() const { return kind_; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isRecord() const { return kind_ == Kind::Record; }
    bool isList() const { return kind_ == Kind::List; }

    // The text of a text node; "" for the other kinds.
    const std::string& text() const { return text_; }
    // The members of a record (empty for the other kinds), sorted by name.
    const Members& members() const { return members_; }
    // The entries of a list (empty for the other kinds).
    const std::vector<LangNode>& items() const { return items_; }
    // A member of a record, or null.
    const LangNode* member(std::string_view key) const;

  private:
    friend class LangTable;
    Kind kind_;
    std::string text_;
    Members members_;
    std::vector<LangNode> items_;
};

// One release-notes entry of `LastUpdates`: a version and its lines.
struct ReleaseNote {
    std::string version;
    std::vector<std::string> lines;
};

// One whole language table.
class LangTable {
  public:
    LangTable() = default;

    // Reads a table: a record with a text `code` and groups that are
    // records. Null (with `why`) when the shape is wrong.
    static std::optional<LangTable> fromJSON(const Json& value, std::string* why);

    const std::string& code() const { return code_; }
    const LangNode& groups() const { return groups_; }
    bool empty() const { return groups_.members().empty(); }

    // The node at a path of keys from the group down, or null.
    const LangNode* find(std::initializer_list<std::string_view> path) const;
    // The text at a path; "" (logged) when there is no text there, so a
    // screen shows nothing rather than failing.
    const std::string& text(std::initializer_list<std::string_view> path) const;
    // The text at a path filled with the arguments (formatText).
    std::string format(std::initializer_list<std::string_view> path,
                       std::initializer_list<FormatArg> args) const;

    // The release notes of a platform ("android", "iphone", "desktop") of
    // `LastUpdates`, newest first; entries of the wrong shape are skipped.
    std::vector<ReleaseNote> releaseNotes(std::string_view platform) const;
    // The display name of each language, from the `lang` record of
    // `Settings`, as (code, name) pairs sorted by code.
    std::vector<std::pair<std::string, std::string>> languageNames() const;

  private:
    std::string code_;
    LangNode groups_;
};

namespace Lang {

// The languages the game ships a table for.
inline constexpr std::array<std::string_view, 8> kCodes = {"de", "en", "es", "fr",
                                                           "hu", "it", "pl", "ru"};
// The language used when the asked one has no table or its table is broken.
inline constexpr std::string_view kFallbackCode = "en";
// The folder of the tables, relative to the working folder.
inline constexpr std::string_view kFolder = "lang/";

// True for one of kCodes.
bool isKnownCode(std::string_view code);

// The language the setting "lang" names when it is one of kCodes, else
// kFallbackCode: safe to build into a path (the pictures drawn with words
// on them live in a folder per language).
std::string settingCode();

// Reads "<folder><code>.json" as a table; null (logged) when the code is
// not one of kCodes, the file is missing or unreadable, or the table is
// malformed or carries another code.
std::optional<LangTable> readTable(std::string_view code, std::string_view folder = kFolder);

// Makes the table of `code` the current one, replacing it whole. When that
// table cannot be had, the "en" table is loaded instead (logged). Returns
// the code of the table now current, or "" when not even "en" could be
// read (the current table is then left as it was).
std::string load(std::string_view code, std::string_view folder = kFolder);

// The start-up choice: loads the table named by the setting "lang" (the
// fallback rules of load apply; a setting that is not a text counts as
// "en") and applies the font choices of the language actually loaded.
// Returns the code of the current table, "" when none could be loaded.
std::string loadFromSettings(std::string_view folder = kFolder);

// Installs a table as the current one (tests and tools).
void set(LangTable table);

// The current table; empty before the first load.
const LangTable& current();
// The current table's own language code.
const std::string& code();

// A text of the current table by its path: Lang::text("Game", "paused").
template <class... Keys>
requires(std::convertible_to<const Keys&, std::string_view>&&...) const std::string& text(
    const Keys&... keys) {
    return current().text({std::string_view(keys)...});
}

// A format of the current table filled with the arguments.
inline std::string format(std::initializer_list<std::string_view> path,
                          std::initializer_list<FormatArg> args) {
    return current().format(path, args);
}

}  // namespace Lang

}  // namespace cragholm
