/*
 * Checks that a map exported as a script table is read as pure data and gives the same model as
 * the TMX formats. Maps are flattened to path-and-text pairs and compared field by field, while
 * bad input is fed from tables of rows that pair a text with the log line it must cause. The
 * fixture collects the log and owns the loaded maps, so the row loops clear the log before each
 * load. Two further suites call the table reader directly, without a map, to pin down literals,
 * comments, separators and how nil or repeated keys behave.
 */
#include "tiralon/extras/maps/tl_tiled_script_map_parser.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "support/fakes.hpp"
#include "support/forwarding_disk.hpp"
#include "tiralon/extras/maps/tl_script_table.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

namespace cragholm {
namespace {

const std::string kDir = "tests/fixtures/maps/";

using Flat = std::map<std::string, std::string>;

// Writes each field under its path, so isPhysical of tile 4 in the first tileset becomes
// "tileset0.tile4.isPhysical". Names in skip are left out at this level. An empty record adds
// nothing to out.
void flatten(Flat& out, const std::string& at, const TLMapRecord& r,
             const std::set<std::string>& skip = {}) {
    for (const auto& [k, v] : r)
        if (!skip.count(k)) out[at + "." + k] = asText(v);
}

// The comma after each number keeps neighbours apart: 1, 23 gives "1,23," and 12, 3 gives "12,3,".
// No tiles give an empty string.
std::string join(const std::vector<std::uint32_t>& tiles) {
    std::string s;
    for (auto t : tiles)
        s += std::to_string(t) + ",";
    return s;
}

// Every field of the model as text, by its path. The script export names
// each layer's kind (and its encoding) in fields of its own; the rest must
// agree, a number read from text and a number read as one alike.
Flat everyField(const TLMap& map) {
    Flat out;
    flatten(out, "map", map.attributes);
    flatten(out, "map.properties", map.properties);
    // The stored count is compared as well as the entries, since it is a field of its own and
    // could disagree with the record it describes.
    out["map.propertiesSize"] = std::to_string(map.propertiesSize);
    out["map.drawMode"] = map.drawMode;
    out["map.loc"] = std::to_string(map.mapx) + "," + std::to_string(map.mapy);
    for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
        const auto& t = *map.tilesets[i];
        const auto at = "tileset" + std::to_string(i);
        flatten(out, at, t.attributes);
        flatten(out, at + ".image", t.image);
        flatten(out, at + ".properties", t.properties);
        out[at + ".propertiesSize"] = std::to_string(t.propertiesSize);
        out[at + ".blankTileId"] = std::to_string(t.blankTileId);
        // The tile id is part of the path, so the same properties attached to a different tile
        // show up as differences on both sides.
        for (const auto& [id, record] : t.tilesproperties)
            flatten(out, at + ".tile" + std::to_string(id), record);
    }
    for (std::size_t i = 0; i < map.layers.size(); ++i) {
        const auto& l = *map.layers[i];
        const auto at = "layer" + std::to_string(i);
        flatten(out, at, l.attributes, {"type", "encoding"});
        flatten(out, at + ".properties", l.properties);
        out[at + ".propertiesSize"] = std::to_string(l.propertiesSize);
        out[at + ".tiles"] = join(l.tiles);
    }
    for (std::size_t i = 0; i < map.objectgroups.size(); ++i) {
        const auto& g = *map.objectgroups[i];
        const auto at = "group" + std::to_string(i);
        flatten(out, at, g.attributes, {"type"});
        flatten(out, at + ".properties", g.properties);
        out[at + ".propertiesSize"] = std::to_string(g.propertiesSize);
        for (std::size_t j = 0; j < g.objects.size(); ++j) {
            const auto& o = *g.objects[j];
            const auto oat = at + ".object" + std::to_string(j);
            flatten(out, oat, o.attributes);
            flatten(out, oat + ".properties", o.properties);
            out[oat + ".propertiesSize"] = std::to_string(o.propertiesSize);
        }
    }
    return out;
}

// Field by field, so that a difference names its field.
void expectSameFields(const Flat& a, const Flat& b) {
    // The keys of both sides are merged first. Walking just one map would miss a field that exists
    // only in the other; here the absent side reads "(none)".
    std::set<std::string> keys;
    for (const auto* f : {&a, &b})
        for (const auto& [k, v] : *f)
            keys.insert(k);
    for (const auto& k : keys) {
        auto ia = a.find(k), ib = b.find(k);
        EXPECT_EQ(ia == a.end() ? "(none)" : ia->second, ib == b.end() ? "(none)" : ib->second)
            << k;
    }
}

// The host fixture is set up anew for each test and gathers the log lines that the tests search.
class TiledMapScript : public ::testing::Test {
  protected:
    test::HostFixture host;

    // Loads the text into a map that held a layer before.
    const TLMap& loaded(const std::string& text) {
        auto& map = maps.emplace_back();
        // The layer and tileset put in here give the later zero counts their meaning: a refused
        // file must empty the map, not leave its old content standing.
        map.layers.push_back(std::make_shared<TLMapLayer>());
        map.tilesets.push_back(std::make_shared<TLMapTileset>());
        TLTiledScriptMapParser::loadText(map, text);
        return map;
    }
    // Growing a deque at its end does not move its elements, so references returned by loaded()
    // stay valid after further loads.
    std::deque<TLMap> maps;  // a map is a display object: it stays where it is made
};

TEST_F(TiledMapScript, ExportGivesTheModelOfEveryTmxFormat) {
    TLMap script;
    TLTiledScriptMapParser::load(script, kDir + "crypt.lua");
    EXPECT_FALSE(host.log.contains("TLTiledScriptMapParser"))
        << testing::PrintToString(host.log.lines);
    const auto fields = everyField(script);
    // Guards the comparisons below: two nearly empty models would also agree with each other.
    EXPECT_GT(fields.size(), 60u);
    for (const char* name :
         {"crypt_xml", "crypt_csv", "crypt_base64", "crypt_zlib", "crypt_gzip"}) {
        SCOPED_TRACE(name);
        TLMap tmx;
        TLTiledMapParser::load(tmx, kDir + name + ".tmx");
        expectSameFields(fields, everyField(tmx));
    }
    // The image layer between the two tile layers is skipped; the walls are
    // still the second layer.
    ASSERT_EQ(script.getLayersSize(), 2);
    EXPECT_EQ(script.layers[1]->getName(), "walls");
    EXPECT_EQ(script.getObjectGroupSize(), 1);
    EXPECT_EQ(script.getFirstObjectGroupByName("bodies")->getObjectsSize(), 4);
    // Fields keep the types the export gave them.
    EXPECT_EQ(script.layers[0]->attributes.at("width"), TLMapValue(4.0));
    EXPECT_EQ(script.layers[0]->attributes.at("type"), TLMapValue(std::string("tilelayer")));
    EXPECT_EQ(script.getTileset(0)->image.at("width"), TLMapValue(128.0));
    EXPECT_EQ(script.getTileset(0)->getPropertyValueForTile(4, "isPhysical"), TLMapValue(true));
    EXPECT_FALSE(script.getTileset(0)->getPropertyValueForTile(3, "isPhysical"));
    EXPECT_EQ(script.layers[1]->getTilesAt(1, 3), 4u);
}

// Nothing of a file with code in it is run, or loaded.
TEST_F(TiledMapScript, CodeIsRefusedWithItsLineAndLoadsNothing) {
    // The rows try to create this file, so its existence would show that code was run. It is
    // removed first because a leftover from an earlier run would fail the test.
    const auto marker = std::filesystem::temp_directory_path() / "cragholm_script_map_ran";
    std::filesystem::remove(marker);
    const std::string touch = "os.execute(\"touch " + marker.string() + "\")";
    const struct {
        std::string text, log;
    } rows[] = {
        {"return {\n  width = 4,\n  height = " + touch + ",\n}",
         "line 3: a function call (os.execute)"},
        {"return (function() " + touch + " end)()", "line 1: an expression in brackets"},
        {"return {\n function() end }", "line 2: a function"},
        {"return setmetatable({}, {})", "line 1: a function call (setmetatable)"},
        {"return require 'lfs'", "line 1: a function call (require)"},
        {"return { layers = io.lines 'x' }", "line 1: a function call (io.lines)"},
        {"return { t = string.rep{} }", "line 1: a function call (string.rep)"},
        {touch + "\nreturn {}", "line 1: a function call (os.execute)"},
        {"local t = {}\nreturn t", "line 1: a statement (local)"},
        {"return { width = w }", "line 1: a name where a value belongs (w)"},
        {"return { 1, [f()] = 2 }", "line 1: a function call (f)"},
        {"return { width = 2 + 2 }", "line 1: an operator (+)"},
        {"return { name = 'a' .. 'b' }", "line 1: an operator (..)"},
        {"return { n = #t }", "line 1: an operator (#)"},
        {"return { n = -x }", "line 1: an operator (-)"},
        {"return { n = not true }", "line 1: an operator (not)"},
        {"return { n = 1 } or {}", "line 1: an operator (or)"},
        {"return {}\nreturn {}", "line 2: a second return"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // Without this, a line logged for an earlier row could satisfy the check of a later one.
        host.log.lines.clear();
        const auto& map = loaded(r.text);
        EXPECT_EQ(map.getLayersSize(), 0);
        EXPECT_EQ(map.getTilesetSize(), 0);
        EXPECT_TRUE(map.attributes.empty());
        EXPECT_TRUE(
            host.log.contains("[WARN] TLTiledScriptMapParser:\trefused map file:\t" + r.log))
            << testing::PrintToString(host.log.lines);
    }
    // Checked once after the loop, which covers all the rows, as nothing in between deletes the
    // file.
    EXPECT_FALSE(std::filesystem::exists(marker));

    // A file names itself in the line.
    test::TempDir dir;
    dir.write("mod.lua", "return { dofile('x') }");
    const auto path = dir / "mod.lua";
    TLMap map;
    TLTiledScriptMapParser::load(map, path);
    EXPECT_TRUE(
        host.log.contains("refused map file\t" + path + ":\tline 1: a function call (dofile)"));
}

TEST_F(TiledMapScript, BrokenFilesAreLoggedWithTheirLineAndLoadNothing) {
    const struct {
        const char* text;
        const char* log;
    } rows[] = {
        {"", "line 1: the file does not return a table"},
        {"{ width = 4 }", "line 1: the file does not return a table"},
        {"return 5", "line 1: the file returns no table"},
        {"return", "line 1: the file returns no table"},
        {"return {} {}", "line 1: text after the table"},
        {"return {\n name = 'ab\n' }", "line 2: an unfinished string"},
        {"return { name = \"ab\\", "line 1: an unfinished string"},
        {"return { name = [==[ab]=] }", "line 1: an unfinished long string"},
        {"return {\n--[[ note\n }", "line 2: an unfinished long comment"},
        {"return {\n\n width = 4", "line 1: an unfinished table"},
        {"return { 1 2 }", "line 1: a missing comma between entries"},
        {"return { name = 'a\\q' }", "line 1: an invalid escape in a string (\\q)"},
        {"return { name = '\\x4' }",
         "line 1: an invalid escape in a string (\\x needs two hex digits)"},
        {"return { name = '\\256' }",
         "line 1: an invalid escape in a string (decimal value above 255)"},
        {"return { name = '\\u{80000000}' }",
         "line 1: an invalid escape in a string (\\u value too large)"},
        {"return { name = '\\u{110000}' }",
         "line 1: an invalid escape in a string (\\u value too large)"},
        {"return { name = '\\u{7FFFFFFF}' }",
         "line 1: an invalid escape in a string (\\u value too large)"},
        {"return { name = '\\u{D800}' }",
         "line 1: an invalid escape in a string (\\u value is a surrogate)"},
        {"return { name = 'a\\u{DBFF}\\u{DC00}' }",
         "line 1: an invalid escape in a string (\\u value is a surrogate)"},
        {"return { name = '\\u{0000DFFF}' }",
         "line 1: an invalid escape in a string (\\u value is a surrogate)"},
        {"return { name = '\\u48' }", "line 1: an invalid escape in a string (\\u needs braces)"},
        {"return { w = 3x }", "line 1: a malformed number (3x)"},
        {"return { w = 0x }", "line 1: a malformed number (0x)"},
        {"return { w = 1e }", "line 1: a malformed number (1e)"},
        {"return { w = 1.2.3 }", "line 1: a malformed number (1.2.3)"},
        {"return { w = 1e999 }", "line 1: a number out of range"},
        {"return { w = 0x1p99999 }", "line 1: a number out of range"},
        {"return { [1] = 2 }", "line 1: a key that is not text"},
        {"return { ['a' = 2 }", "line 1: a missing ] after a key"},
        {"return { ['a'] 2 }", "line 1: a missing = after a key"},
        {"return { a == 2 }", "line 1: a name where a value belongs (a)"},
        {"return { w = }", "line 1: a missing value"},
        {"return { w = @ }", "line 1: an unexpected character '@'"},
        {"return { w = \x01 }", "line 1: an unexpected byte 0x01"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        host.log.lines.clear();
        const auto& map = loaded(r.text);
        EXPECT_EQ(map.getLayersSize(), 0);
        EXPECT_EQ(map.getTilesetSize(), 0);
        EXPECT_TRUE(host.log.contains(
            std::string("[WARN] TLTiledScriptMapParser:\trefused map file:\t") + r.log))
            << testing::PrintToString(host.log.lines);
    }
    // A file that cannot be read gets a message of its own, distinct from one that was read and
    // refused.
    TLMap map;
    TLTiledScriptMapParser::load(map, kDir + "absent.lua");
    EXPECT_TRUE(host.log.contains(
        "[WARN] TLTiledScriptMapParser:\tcannot read\ttests/fixtures/maps/absent.lua"));
}

TEST_F(TiledMapScript, DepthAndSizeHaveLimits) {
    // Builds tables inside one another: a depth of 2 gives "return {{}}".
    auto nested = [](int depth) {
        std::string t = "return ";
        for (int i = 0; i < depth; ++i)
            t += "{";
        for (int i = 0; i < depth; ++i)
            t += "}";
        return t;
    };
    // The limit itself is still accepted: 64 levels are read, and the 65th is refused.
    EXPECT_TRUE(readScriptTable(nested(kScriptTableMaxDepth)).table);
    host.log.lines.clear();
    EXPECT_EQ(loaded(nested(kScriptTableMaxDepth + 1)).getLayersSize(), 0);
    EXPECT_TRUE(host.log.contains("refused map file:\tline 1: tables nested deeper than 64"));

    std::string big = "return { layers = { { type = 'tilelayer', name = 'big' } } }";
    // Padding with spaces brings the text to exactly 4194304 bytes without changing the table, as
    // blanks after it are allowed. The one space added below then crosses the limit.
    big.resize(kScriptTableMaxBytes, ' ');
    EXPECT_EQ(loaded(big).getLayersSize(), 1);
    host.log.lines.clear();
    big += ' ';
    EXPECT_EQ(loaded(big).getLayersSize(), 0);
    EXPECT_TRUE(host.log.contains("refused map file:\tlarger than 4194304 bytes"));
}

// The layer stays, without half-read tiles.
TEST_F(TiledMapScript, BrokenTileDataIsLoggedAndLoadsNoTiles) {
    // Tile numbers must be whole and fit 32 unsigned bits, so 4294967295 is the largest and
    // 4294967296 is refused. A nil in the middle or a named entry among the numbers spoils the
    // whole list; the good numbers before it are not kept.
    const struct {
        const char* data;
        const char* log;
    } rows[] = {
        {"data = { 1, 'x' }", "unreadable tile data in layer\tL"},
        {"data = { 1, 1.5 }", "unreadable tile data in layer\tL"},
        {"data = { -1 }", "unreadable tile data in layer\tL"},
        {"data = { 4294967296 }", "unreadable tile data in layer\tL"},
        {"data = { 1, nil, 2 }", "unreadable tile data in layer\tL"},
        {"data = { 1, n = 2 }", "unreadable tile data in layer\tL"},
        {"encoding = 'base64', data = 'AQAAAA=='", "unsupported layer encoding\tbase64"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.data);
        host.log.lines.clear();
        // The row is spliced into a layer named L, the name the log line must end with.
        const auto& map =
            loaded(std::string("return { layers = { { type = 'tilelayer', name = 'L', ") + r.data +
                   " } } }");
        ASSERT_EQ(map.getLayersSize(), 1);
        EXPECT_TRUE(map.layers[0]->getTiles().empty());
        EXPECT_TRUE(host.log.contains(r.log)) << testing::PrintToString(host.log.lines);
    }
    host.log.lines.clear();
    // Three tiles, one usable: the ids -1 and 'a' are skipped with a warning, while 2 is kept. Of
    // its properties the number stays and the nested table is dropped, so the expected record
    // holds just a = 1.
    const auto& map = loaded(
        "return { tilesets = { { name = 'T', tiles = { { id = -1 }, { id = 'a' }, { id = 2, "
        "properties = { a = 1, nested = { 1 } } } } } } }");
    ASSERT_EQ(map.getTilesetSize(), 1);
    EXPECT_EQ(map.getTileset(0)->tilesproperties,
              (std::map<int, TLMapRecord>{{2, TLMapRecord{{"a", 1.0}}}}));
    EXPECT_TRUE(host.log.contains("tile without a usable id in tileset\tT"));
}

// Both readers keep the folder of the map's file, where its tileset images
// are looked for, wherever the file lies.
TEST_F(TiledMapScript, TheMapsFolderIsTheFolderOfItsFile) {
    // The fixture maps, read under other names.
    class RenamedMaps final : public test::ForwardingDisk {
      public:
        // Only the ending of the requested path counts. Asked for "a/b/m.lua", it returns the
        // content of crypt.lua, so the parser sees a folder that need not exist.
        std::optional<std::string> readFile(const std::string& path) override {
            const bool script = path.ends_with(".lua");
            return ForwardingDisk::readFile(kDir + (script ? "crypt.lua" : "crypt_xml.tmx"));
        }
    } disk;
    // Declared after disk, so it is destroyed first and never outlives the object it refers to.
    host::ScopedPort<host::FileSystem> port(disk);
    // A bare file name gives ".", and a file directly under the root gives "/". Otherwise the
    // folder carries no slash at its end.
    const struct {
        const char* file;
        const char* folder;
    } rows[] = {
        {"m", "."}, {"maps/m", "maps"}, {"a/b/m", "a/b"}, {"/m", "/"}, {"/srv/maps/m", "/srv/maps"},
    };
    for (const auto& r : rows) {
        for (const char* ending : {".tmx", ".lua"}) {
            const std::string file = std::string(r.file) + ending;
            SCOPED_TRACE(file);
            TLMap map;
            if (std::string(ending) == ".tmx")
                TLTiledMapParser::load(map, file);
            else
                TLTiledScriptMapParser::load(map, file);
            // Two layers show that the fixture was really read; the folder alone could be right
            // after a failed load.
            EXPECT_EQ(map.getLayersSize(), 2);
            EXPECT_EQ(map.folder, r.folder);
        }
    }
}

// Every literal form the export may hold reads as the script language
// reads it.
TEST(TiledMapScriptTable, LiteralsReadAsTheScriptLanguageReadsThem) {
    // For booleans the number column holds 1 or 0. Decimal escapes take at most three digits, so
    // \0671 is \067, a C, followed by the character 1. Hexadecimal numbers may have a fraction and
    // a power of two: 0xA.8p1 is 10.5 * 2 = 21, and 0x.1P-2 is 1/16 / 4 = 1/64. A long string
    // drops a line break right after its opening and turns \r\n into \n. A comment may stand
    // between the minus and its number.
    const struct {
        const char* literal;
        ScriptValue::Kind kind;
        const char* text;
        double number;
    } rows[] = {
        {R"("a\tb\\\"\'\n")", ScriptValue::Kind::String, "a\tb\\\"'\n", 0},
        {R"('\65\066\0671')", ScriptValue::Kind::String, "ABC1", 0},
        {R"("\x41\u{48}\u{20AC}\u{10FFFF}")", ScriptValue::Kind::String,
         "AH\xE2\x82\xAC\xF4\x8F\xBF\xBF", 0},
        // The code points on either side of the surrogates.
        {R"("\u{D7FF}\u{E000}")", ScriptValue::Kind::String, "\xED\x9F\xBF\xEE\x80\x80", 0},
        {"\"a\\z  \n  b\"", ScriptValue::Kind::String, "ab", 0},
        {"\"a\\\nb\"", ScriptValue::Kind::String, "a\nb", 0},
        {"\"\\a\\b\\f\\r\\v\"", ScriptValue::Kind::String, "\a\b\f\r\v", 0},
        {"[==[a]]b]=]c]==]", ScriptValue::Kind::String, "a]]b]=]c", 0},
        {"[[\nfirst\r\nsecond]]", ScriptValue::Kind::String, "first\nsecond", 0},
        {"'é'", ScriptValue::Kind::String, "é", 0},
        {"42", ScriptValue::Kind::Number, "", 42},
        {"0x1F", ScriptValue::Kind::Number, "", 31},
        {"0XfF", ScriptValue::Kind::Number, "", 255},
        {"0xA.8p1", ScriptValue::Kind::Number, "", 21},
        {"0x.1P-2", ScriptValue::Kind::Number, "", 1.0 / 64},
        {"1e3", ScriptValue::Kind::Number, "", 1000},
        {"3.25E-2", ScriptValue::Kind::Number, "", 0.0325},
        {".5", ScriptValue::Kind::Number, "", 0.5},
        {"5.", ScriptValue::Kind::Number, "", 5},
        {"-3", ScriptValue::Kind::Number, "", -3},
        {"- --[[ c ]] 0x10", ScriptValue::Kind::Number, "", -16},
        {"true", ScriptValue::Kind::Boolean, "", 1},
        {"false", ScriptValue::Kind::Boolean, "", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.literal);
        const auto result = readScriptTable(std::string("return { v = ") + r.literal + " }");
        // Stops the row here with the reader's error, as the table is dereferenced next.
        ASSERT_TRUE(result.table) << result.error;
        const auto* v = result.table->find("v");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->kind, r.kind);
        if (r.kind == ScriptValue::Kind::String) {
            EXPECT_EQ(v->text, std::string(r.text));
        } else if (r.kind == ScriptValue::Kind::Number) {
            EXPECT_EQ(v->number, r.number);
        } else {
            EXPECT_EQ(v->boolean, r.number == 1);
        }
    }
    // Kept out of the rows because their text is a C string, which would end at the zero byte and
    // compare as empty.
    EXPECT_EQ(readScriptTable("return { v = \"\\0\" }").table->find("v")->text,
              std::string(1, '\0'));
}

TEST(TiledMapScriptTable, EntriesCommentsAndSeparators) {
    const auto result = readScriptTable(
        "#!\n"
        "-- a comment\n"
        "return --[==[ a long\n ]] comment ]==] {\n"
        "  'one'; [[two]], nil, { 3 };\n"
        "  [\"key with spaces\\n\"] = 1, [ [[long key]] ] = 2,\n"
        "  gone = 1, gone = nil, twice = 1, twice = 2,\n"
        "};\n"
        "-- the end");
    // A first line starting with # is a script's own header, not a literal.
    EXPECT_FALSE(result.table);
    EXPECT_EQ(result.error, "line 1: an operator (#)");

    // The same text without its first line, which shows that the header alone caused the refusal.
    // The comment opened with --[==[ ends at ]==], so the ]] inside it does not close it.
    const auto ok = readScriptTable(
        "-- a comment\n"
        "return --[==[ a long\n ]] comment ]==] {\n"
        "  'one'; [[two]], nil, { 3 };\n"
        "  [\"key with spaces\\n\"] = 1, [ [[long key]] ] = 2,\n"
        "  gone = 1, gone = nil, twice = 1, twice = 2,\n"
        "};\n"
        "-- the end");
    ASSERT_TRUE(ok.table) << ok.error;
    const auto& t = *ok.table;
    // A nil between entries keeps its place in the list, so { 3 } stands at index 3 and not 2.
    ASSERT_EQ(t.list.size(), 4u);
    EXPECT_EQ(t.list[0].text, "one");
    EXPECT_EQ(t.list[1].text, "two");
    EXPECT_EQ(t.list[2].kind, ScriptValue::Kind::Nil);
    ASSERT_TRUE(t.list[3].isTable());
    EXPECT_EQ(t.list[3].table->list.at(0).number, 3);
    // Three fields are left of the four names: setting gone to nil removes it, and the second
    // value of twice replaces the first.
    EXPECT_EQ(t.fields.size(), 3u);
    EXPECT_EQ(t.find("key with spaces\n")->number, 1);
    // The blanks inside [ [[long key]] ] matter, since [[ directly at the start would open a long
    // string instead of a key.
    EXPECT_EQ(t.find("long key")->number, 2);
    EXPECT_FALSE(t.find("gone"));
    EXPECT_EQ(t.find("twice")->number, 2);
}

}  // namespace
}  // namespace cragholm
