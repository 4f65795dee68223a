/*
 * Reads a text of the form `return { ... }`, in Lua syntax, as plain data without running any of
 * it: literals are taken, while calls, operators and statements are refused and named in the
 * error. Reader walks the text with a cursor and a line counter, and its readValue, readTable and
 * readField call one another for nested tables. The first failure is kept with its line and clears
 * ok_, and the readers then unwind by returning false. readScriptTable limits the size of the text
 * before a Reader starts, and a depth limit bounds the recursion.
 */
#include "tiralon/extras/maps/tl_script_table.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cragholm {

// The pointer leads into fields and holds until that entry is erased. Entries written without a
// key are in list and are not found here.
const ScriptValue* ScriptTable::find(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? nullptr : &it->second;
}

// A key that holds something other than a table gives null, just as a missing key does.
const ScriptTable* ScriptTable::findTable(const std::string& key) const {
    const auto* v = find(key);
    return v && v->isTable() ? v->table.get() : nullptr;
}

namespace {

// Plain ASCII ranges, so the answer does not depend on the locale as isalpha would.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c);
}
// The -1 also covers the '\0' that peek gives past the end, so loops over hex digits stop there by
// themselves.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool isOperatorChar(char c) {
    return std::string_view("+-*/%^#&~|<>=.:").find(c) != std::string_view::npos;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    // One to four bytes: the escapes stop at the last code point.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    char buf[6];
    int n = 0;
    std::uint32_t limit = 0x3f;  // the most the first byte can still hold
    // The bytes are made from last to first, six bits at a time, until the rest fits in the first
    // byte. 0x20AC leaves 0xAC, then 0x82, then a rest of 2 with n = 2; the lead mark is 0xE0, so
    // the result is E2 82 AC.
    while (cp > limit) {
        buf[5 - n++] = static_cast<char>(0x80 | (cp & 0x3f));
        cp >>= 6;
        limit >>= 1;
    }
    const auto lead = static_cast<std::uint32_t>((0xFEu << (6 - n)) & 0xFFu);
    buf[5 - n] = static_cast<char>(lead | cp);
    out.append(buf + 5 - n, static_cast<std::size_t>(n + 1));
}

// Serves for one text: cursor, line and error are not reset. It holds a view, so the text must
// outlive it. Line breaks have to be stepped over with newline, or the lines given in errors
// drift.
class Reader {
  public:
    explicit Reader(std::string_view text) : s_(text) {}

    // Each step runs only while ok_ holds, so the result carries either an error or the table.
    ScriptTableResult read() {
        ScriptTableResult result;
        skipSpace();
        if (ok_ && !keyword("return")) {
            failCode("the file does not return a table");
        }
        ScriptValue v;
        if (ok_) {
            skipSpace();
            // Checked here because readValue would also take a bare number or string. Depth 0
            // below makes the outermost table depth 1.
            if (ok_ && peek() != '{') {
                failCode("the file returns no table");
            }
        }
        if (ok_) readValue(v, 0);
        if (ok_) skipSpace();
        // Lua allows one semicolon after a return; after it only spaces and comments may follow.
        if (ok_ && peek() == ';') {
            ++i_;
            skipSpace();
        }
        if (ok_ && i_ < s_.size()) {
            failCode("text after the table");
        }
        if (!ok_) {
            result.error = "line " + std::to_string(errorLine_) + ": " + error_;
            return result;
        }
        result.table = v.table;
        return result;
    }

  private:
    // Gives '\0' past the end, so callers can look ahead without a bounds check. A NUL byte in the
    // text looks the same, which is why atEnd is asked where the end itself matters.
    char peek(std::size_t ahead = 0) const {
        return i_ + ahead < s_.size() ? s_[i_ + ahead] : '\0';
    }
    bool atEnd() const { return i_ >= s_.size(); }

    void fail(const std::string& what) { failAt(what, line_); }
    void failAt(const std::string& what, int line) {
        // The first error wins: a later one, met while the readers unwind, would hide the real
        // cause.
        if (!ok_) return;
        ok_ = false;
        error_ = what;
        errorLine_ = line;
    }

    // Steps over one line break (\n, \r, \r\n or \n\r) at the cursor.
    void newline() {
        const char c = s_[i_++];
        // Two characters make one break only when they differ: "\r\n" is one line, "\n\n" is two.
        if (!atEnd() && (s_[i_] == '\n' || s_[i_] == '\r') && s_[i_] != c) ++i_;
        ++line_;
    }

    // The level of a long bracket opening at the cursor ([[ is 0, [=[ is 1),
    // or -1 when none opens here.
    int longBracketLevel() const {
        if (peek() != '[') return -1;
        std::size_t j = i_ + 1;
        while (j < s_.size() && s_[j] == '=')
            ++j;
        // For "[==[" j stops 3 past the cursor, giving level 2. A "[" with no second bracket after
        // the equals signs gives -1.
        return j < s_.size() && s_[j] == '[' ? static_cast<int>(j - i_ - 1) : -1;
    }

    // Reads a long bracket's content; the cursor stands on its opening.
    bool readLong(int level, std::string* out) {
        const int startLine = line_;
        // The opening is two brackets and `level` equals signs, so "[==[" is 4 characters.
        i_ += static_cast<std::size_t>(level) + 2;
        // As in Lua, a line break right after the opening is not part of the string.
        if (!atEnd() && (peek() == '\n' || peek() == '\r')) newline();
        while (!atEnd()) {
            const char c = peek();
            if (c == ']') {
                std::size_t j = i_ + 1;
                while (j < s_.size() && s_[j] == '=')
                    ++j;
                // The closing must have the same number of equals signs as the opening. Otherwise
                // a single "]" is taken as content, since the next one may begin the true closing:
                // at level 1, "]]=]" is one "]" of content and then the end.
                if (j < s_.size() && s_[j] == ']' && static_cast<int>(j - i_ - 1) == level) {
                    i_ = j + 1;
                    return true;
                }
                if (out) *out += c;
                ++i_;
            } else if (c == '\n' || c == '\r') {
                // Each kind of line break becomes a single '\n' in the content.
                newline();
                if (out) *out += '\n';
            } else {
                if (out) *out += c;
                ++i_;
            }
        }
        // Reported at the opening line, because the cursor has by now run to the end of the text.
        failAt(out ? "an unfinished long string" : "an unfinished long comment", startLine);
        return false;
    }

    // Skips spaces, line breaks and comments. It can fail, on a long comment that is not closed,
    // so callers test ok_ after it.
    void skipSpace() {
        while (ok_ && !atEnd()) {
            const char c = peek();
            if (c == '\n' || c == '\r') {
                newline();
            } else if (isSpace(c)) {
                ++i_;
            } else if (c == '-' && peek(1) == '-') {
                i_ += 2;
                const int level = longBracketLevel();
                if (level >= 0) {
                    // The result can be dropped: a failure clears ok_, which ends the loop.
                    readLong(level, nullptr);
                } else {
                    // The line break is left for the next pass, where newline counts it.
                    while (!atEnd() && peek() != '\n' && peek() != '\r')
                        ++i_;
                }
            } else {
                return;
            }
        }
    }

    // Looks without moving the cursor and gives an empty view when no name starts here. Reserved
    // words come back too; callers sort them out.
    std::string_view nameHere() const {
        std::size_t j = i_;
        if (j >= s_.size() || !isNameStart(s_[j])) return {};
        while (j < s_.size() && isNameChar(s_[j]))
            ++j;
        return s_.substr(i_, j - i_);
    }

    bool keyword(std::string_view word) {
        // The whole name is compared, so "returned" is not taken for "return".
        if (nameHere() != word) return false;
        i_ += word.size();
        return true;
    }

    // The code that stands at the cursor, for the log: a call, a name, an
    // operator, a statement; "" when it is none of these.
    std::string describeCode() const {
        const auto name = nameHere();
        if (!name.empty()) {
            static constexpr std::string_view kOperators[] = {"and", "or", "not"};
            static constexpr std::string_view kStatements[] = {
                "break", "do", "else",  "elseif", "end",  "for",   "goto",
                "if",    "in", "local", "repeat", "then", "until", "while"};
            // These are literals and so not at fault themselves; the empty answer lets the caller
            // use its own message.
            if (name == "true" || name == "false" || name == "nil") return "";
            if (name == "function") return "a function";
            for (auto op : kOperators)
                if (name == op) return "an operator (" + std::string(name) + ")";
            for (auto st : kStatements)
                if (name == st) return "a statement (" + std::string(name) + ")";
            if (name == "return") return "a second return";
            // A dotted or method path, then what follows it.
            std::size_t j = i_;
            while (j < s_.size() && (isNameChar(s_[j]) || s_[j] == '.' || s_[j] == ':'))
                ++j;
            const auto path = std::string(s_.substr(i_, j - i_));
            while (j < s_.size() && isSpace(s_[j]))
                ++j;
            const char next = j < s_.size() ? s_[j] : '\0';
            // Lua also calls a function with a string or a table right after its name, without
            // round brackets. A "[" counts only when it may open a long string, so `f[[x]]` is a
            // call and `t[1]` is a name.
            if (next == '(' || next == '{' || next == '"' || next == '\'' ||
                (next == '[' && j + 1 < s_.size() && (s_[j + 1] == '[' || s_[j + 1] == '=')))
                return "a function call (" + path + ")";
            return "a name where a value belongs (" + path + ")";
        }
        const char c = peek();
        if (c == '(') return "an expression in brackets";
        if (isOperatorChar(c)) {
            std::size_t j = i_;
            while (j < s_.size() && j < i_ + 3 && isOperatorChar(s_[j]))
                ++j;
            return "an operator (" + std::string(s_.substr(i_, j - i_)) + ")";
        }
        return "";
    }

    // The same, or the character that stands there.
    std::string describeHere() const {
        if (auto code = describeCode(); !code.empty()) return code;
        if (atEnd()) return "";
        const char c = peek();
        const auto u = static_cast<unsigned char>(c);
        // Printable ASCII is shown as it is, any other byte as hex, so the message stays readable.
        if (u >= 0x20 && u < 0x7f) return std::string("an unexpected character '") + c + "'";
        char buf[8];
        std::snprintf(buf, sizeof buf, "0x%02X", u);
        return std::string("an unexpected byte ") + buf;
    }

    // Names the code at the cursor, or else gives the fallback.
    void failCode(const char* fallback) {
        const auto what = describeCode();
        fail(what.empty() ? fallback : what);
    }

    // Starts on the opening quote and ends just past the closing one, adding the content to out.
    // On failure out may hold part of the string.
    bool readShortString(std::string& out) {
        const char quote = s_[i_++];
        // Kept because escapes can carry the string over several lines, while the error should
        // name the line where it began.
        const int startLine = line_;
        while (true) {
            if (atEnd() || peek() == '\n' || peek() == '\r') {
                failAt("an unfinished string", startLine);
                return false;
            }
            const char c = s_[i_];
            if (c == quote) {
                ++i_;
                return true;
            }
            if (c != '\\') {
                out += c;
                ++i_;
                continue;
            }
            ++i_;
            if (atEnd()) {
                failAt("an unfinished string", startLine);
                return false;
            }
            const char e = s_[i_];
            // The cursor stands on the character after the backslash, and each case moves it past
            // its own escape.
            switch (e) {
                case 'a':
                    out += '\a';
                    ++i_;
                    break;
                case 'b':
                    out += '\b';
                    ++i_;
                    break;
                case 'f':
                    out += '\f';
                    ++i_;
                    break;
                case 'n':
                    out += '\n';
                    ++i_;
                    break;
                case 'r':
                    out += '\r';
                    ++i_;
                    break;
                case 't':
                    out += '\t';
                    ++i_;
                    break;
                case 'v':
                    out += '\v';
                    ++i_;
                    break;
                case '\\':
                case '"':
                case '\'':
                    out += e;
                    ++i_;
                    break;
                case '\n':
                case '\r':
                    // A backslash before a line break puts the break into the string. newline
                    // steps over a pair such as "\r\n" as one, so one '\n' is added.
                    newline();
                    out += '\n';
                    break;
                case 'z':
                    ++i_;
                    // Skips the spaces that follow, line breaks included, so a long string can be
                    // wrapped in the file without the breaks becoming content.
                    while (!atEnd() && isSpace(peek())) {
                        if (peek() == '\n' || peek() == '\r') {
                            newline();
                        } else {
                            ++i_;
                        }
                    }
                    break;
                case 'x': {
                    // The digits lie one and two past the x, and a missing one reads as -1. "\x41"
                    // gives 4 * 16 + 1 = 65, the letter A.
                    const int h = hexValue(peek(1)), l = hexValue(peek(2));
                    if (h < 0 || l < 0) {
                        fail("an invalid escape in a string (\\x needs two hex digits)");
                        return false;
                    }
                    out += static_cast<char>(h * 16 + l);
                    i_ += 3;
                    break;
                }
                case 'u': {
                    if (peek(1) != '{') {
                        fail("an invalid escape in a string (\\u needs braces)");
                        return false;
                    }
                    i_ += 2;
                    std::uint64_t cp = 0;
                    int digits = 0;
                    while (hexValue(peek()) >= 0) {
                        // The limit is tested after each digit, so cp cannot overflow however many
                        // digits follow.
                        cp = cp * 16 + static_cast<std::uint64_t>(hexValue(peek()));
                        ++i_;
                        // Only code points: beyond the last one UTF-8 has no form.
                        if (++digits > 8 || cp > 0x10FFFFu) {
                            fail("an invalid escape in a string (\\u value too large)");
                            return false;
                        }
                    }
                    if (digits == 0 || peek() != '}') {
                        fail("an invalid escape in a string (\\u{...})");
                        return false;
                    }
                    // Surrogates are no code points either: UTF-8 has no
                    // form for them.
                    if (cp >= 0xD800u && cp <= 0xDFFFu) {
                        fail("an invalid escape in a string (\\u value is a surrogate)");
                        return false;
                    }
                    ++i_;
                    appendUtf8(out, static_cast<std::uint32_t>(cp));
                    break;
                }
                default:
                    if (isDigit(e)) {
                        int v = 0;
                        // Takes at most three digits, so "\0651" is the byte 65 followed by the
                        // text "1".
                        for (int k = 0; k < 3 && isDigit(peek()); ++k) {
                            v = v * 10 + (peek() - '0');
                            ++i_;
                        }
                        if (v > 255) {
                            fail("an invalid escape in a string (decimal value above 255)");
                            return false;
                        }
                        out += static_cast<char>(v);
                    } else {
                        fail(std::string("an invalid escape in a string (\\") +
                             (static_cast<unsigned char>(e) >= 0x20 &&
                                      static_cast<unsigned char>(e) < 0x7f
                                  ? std::string(1, e)
                                  : "?") +
                             ")");
                        return false;
                    }
            }
        }
    }

    // Starts on a digit or on a point with a digit after it; a minus sign is readValue's work. out
    // is set only on success.
    bool readNumber(double& out) {
        const std::size_t start = i_;
        double v = 0;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            i_ += 2;
            int digits = 0;
            int exponent = 0;
            while (hexValue(peek()) >= 0) {
                v = v * 16 + hexValue(peek());
                ++i_;
                ++digits;
            }
            if (peek() == '.') {
                ++i_;
                while (hexValue(peek()) >= 0) {
                    // Digits after the point go into the same whole number, and each takes 4 off
                    // the binary exponent: 0x1.8 is read as 24 with exponent -4, which is 1.5.
                    v = v * 16 + hexValue(peek());
                    exponent -= 4;
                    ++i_;
                    ++digits;
                }
            }
            if (digits == 0) return malformedNumber(start);
            if (peek() == 'p' || peek() == 'P') {
                ++i_;
                bool negative = false;
                if (peek() == '+' || peek() == '-') negative = s_[i_++] == '-';
                if (!isDigit(peek())) return malformedNumber(start);
                long e = 0;
                while (isDigit(peek())) {
                    // The exponent stops growing once it has reached 100000, so a long row of
                    // digits cannot overflow it. Such a value lies far outside the range of a
                    // double anyway.
                    if (e < 100000) e = e * 10 + (peek() - '0');
                    ++i_;
                }
                exponent += static_cast<int>(negative ? -e : e);
            }
            v = std::ldexp(v, exponent);
        } else {
            // The extent of the numeral is found first, and from_chars must then use exactly that
            // much of it.
            while (isDigit(peek()))
                ++i_;
            if (peek() == '.') {
                ++i_;
                while (isDigit(peek()))
                    ++i_;
            }
            if (peek() == 'e' || peek() == 'E') {
                ++i_;
                if (peek() == '+' || peek() == '-') ++i_;
                if (!isDigit(peek())) return malformedNumber(start);
                while (isDigit(peek()))
                    ++i_;
            }
            const auto [ptr, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
            if (ec == std::errc::result_out_of_range) {
                fail("a number out of range");
                return false;
            }
            if (ec != std::errc() || ptr != s_.data() + i_) return malformedNumber(start);
        }
        // Without this "12abc" would be read as 12 and the error would blame what follows; "1.2.3"
        // is caught here too.
        if (isNameChar(peek()) || peek() == '.') return malformedNumber(start);
        // Needed for hex numerals, where a large exponent makes ldexp give infinity; the decimal
        // branch has its own range check.
        if (!std::isfinite(v)) {
            fail("a number out of range");
            return false;
        }
        out = v;
        return true;
    }

    bool malformedNumber(std::size_t start) {
        // Takes in the rest of the ill-formed word so that the message shows "3px" and not just
        // "3", but stops adding at 24 characters. It returns false so that callers can return its
        // result directly.
        std::size_t j = i_;
        while (j < s_.size() && (isNameChar(s_[j]) || s_[j] == '.') && j < start + 24)
            ++j;
        fail("a malformed number (" + std::string(s_.substr(start, j - start)) + ")");
        return false;
    }

    // One value at the cursor, spaces already skipped.
    bool readValue(ScriptValue& v, int depth) {
        // The first character picks the reader. `depth` is the number of tables around this value,
        // so a table found here is one deeper.
        const char c = peek();
        if (c == '{') return readTable(v, depth + 1);
        if (c == '"' || c == '\'') {
            v.kind = ScriptValue::Kind::String;
            return readShortString(v.text);
        }
        if (const int level = longBracketLevel(); level >= 0) {
            v.kind = ScriptValue::Kind::String;
            return readLong(level, &v.text);
        }
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
            v.kind = ScriptValue::Kind::Number;
            return readNumber(v.number);
        }
        if (c == '-' && peek(1) != '-') {
            // A negative number: one minus sign before a numeral.
            const std::size_t minus = i_;
            const int minusLine = line_;
            ++i_;
            // Lua allows spaces and comments between the sign and the numeral, so "- 5" is -5.
            skipSpace();
            if (!ok_) return false;
            if (isDigit(peek()) || (peek() == '.' && isDigit(peek(1)))) {
                v.kind = ScriptValue::Kind::Number;
                if (!readNumber(v.number)) return false;
                v.number = -v.number;
                return true;
            }
            // The skip may have crossed line breaks; going back makes the error name the line of
            // the minus sign.
            i_ = minus;
            line_ = minusLine;
            fail("an operator (-)");
            return false;
        }
        if (keyword("nil")) {
            v.kind = ScriptValue::Kind::Nil;
            return true;
        }
        if (keyword("true")) {
            v.kind = ScriptValue::Kind::Boolean;
            v.boolean = true;
            return true;
        }
        if (keyword("false")) {
            v.kind = ScriptValue::Kind::Boolean;
            return true;
        }
        // The place for a value is empty, as in `a = ,` or at the end of the text.
        if (atEnd() || c == ',' || c == ';' || c == '}') {
            fail("a missing value");
        } else {
            fail(describeHere());
        }
        return false;
    }

    bool readTable(ScriptValue& v, int depth) {
        // Checked before the brace is passed, so the recursion through readField and readValue
        // cannot go deeper than the limit.
        if (depth > kScriptTableMaxDepth) {
            fail("tables nested deeper than " + std::to_string(kScriptTableMaxDepth));
            return false;
        }
        const int startLine = line_;
        ++i_;
        auto table = std::make_shared<ScriptTable>();
        while (true) {
            skipSpace();
            if (!ok_) return false;
            if (atEnd()) {
                failAt("an unfinished table", startLine);
                return false;
            }
            // Tested at the head of the loop, so both `{}` and a separator before the closing
            // brace, `{1,}`, are accepted. `{,}` is not: readField finds a missing value there.
            if (peek() == '}') {
                ++i_;
                break;
            }
            if (!readField(*table, depth)) return false;
            skipSpace();
            if (!ok_) return false;
            if (peek() == ',' || peek() == ';') {
                ++i_;
            } else if (peek() == '}') {
                ++i_;
                break;
            } else if (atEnd()) {
                failAt("an unfinished table", startLine);
                return false;
            } else {
                // In `{a = 1 + 2}` the cursor stands on the plus, which is named as an operator;
                // in `{1 2}` no code is recognised and the missing comma is reported.
                failCode("a missing comma between entries");
                return false;
            }
        }
        // v is given its table only once the closing brace has been read, so a failed read leaves
        // no half-filled table behind.
        v.kind = ScriptValue::Kind::Table;
        v.table = std::move(table);
        return true;
    }

    // Reads one entry in one of three forms: `["key"] = value` and `name = value` go to fields
    // through store, and a bare value goes to the end of list.
    bool readField(ScriptTable& table, int depth) {
        std::string key;
        bool keyed = false;
        // A long bracket here is a string standing as a bare value, not the start of a key.
        if (peek() == '[' && longBracketLevel() < 0) {
            ++i_;
            skipSpace();
            if (!ok_) return false;
            ScriptValue k;
            if (peek() == '"' || peek() == '\'') {
                if (!readShortString(k.text)) return false;
            } else if (const int level = longBracketLevel(); level >= 0) {
                if (!readLong(level, &k.text)) return false;
            } else {
                // A number or flag as a key is a literal but names no field.
                failCode("a key that is not text");
                return false;
            }
            skipSpace();
            if (!ok_) return false;
            if (peek() != ']') {
                fail("a missing ] after a key");
                return false;
            }
            ++i_;
            key = std::move(k.text);
            // Reserved words are left to readValue, which takes true, false and nil as values and
            // names the others in its error.
            keyed = true;
        } else if (const auto name = nameHere(); !name.empty() && !isReserved(name)) {
            // `name = value`; a name followed by anything else is not a literal.
            const std::size_t at = i_;
            i_ += name.size();
            skipSpace();
            if (!ok_) return false;
            // A double equals sign is a comparison, not an assignment. The cursor goes back to the
            // name so that failCode can see all of it and report `f(1)` as a function call.
            if (peek() != '=' || peek(1) == '=') {
                i_ = at;
                failCode("a name where a value belongs");
                return false;
            }
            ScriptValue v;
            ++i_;
            skipSpace();
            if (!ok_ || !readValue(v, depth)) return false;
            store(table, std::string(name), std::move(v));
            return true;
        }
        ScriptValue v;
        if (keyed) {
            skipSpace();
            if (!ok_) return false;
            if (peek() != '=' || peek(1) == '=') {
                fail("a missing = after a key");
                return false;
            }
            ++i_;
            skipSpace();
            if (!ok_ || !readValue(v, depth)) return false;
            store(table, key, std::move(v));
            return true;
        }
        if (!readValue(v, depth)) return false;
        // A bare nil is added too, so the entries after it keep their positions: `{1, nil, 3}`
        // makes a list of three.
        table.list.push_back(std::move(v));
        return true;
    }

    // The last entry for a key wins, and nil removes the key: `{a = 1, a = nil}` ends without an
    // a. So fields holds no Nil values, and a key set to nil looks the same as one not written.
    static void store(ScriptTable& table, const std::string& key, ScriptValue v) {
        if (v.kind == ScriptValue::Kind::Nil) {
            table.fields.erase(key);
        } else {
            table.fields[key] = std::move(v);
        }
    }

    static bool isReserved(std::string_view name) {
        static constexpr std::string_view kWords[] = {
            "and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
            "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
            "repeat",   "return", "then", "true", "until",  "while"};
        for (auto w : kWords)
            if (name == w) return true;
        return false;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int line_ = 1;
    // Once false it stays false, and error_ and errorLine_ then describe the first failure.
    bool ok_ = true;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace

ScriptTableResult readScriptTable(const std::string& text) {
    // The size is checked before any reading, so this error has no line number, unlike those from
    // Reader.
    if (text.size() > kScriptTableMaxBytes) {
        ScriptTableResult r;
        r.error = "larger than " + std::to_string(kScriptTableMaxBytes) + " bytes";
        return r;
    }
    return Reader(text).read();
}

}  // namespace cragholm
