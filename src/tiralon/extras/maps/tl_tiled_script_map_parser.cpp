/*
 * Fills the same TLMap model as the XML reader, from a script-table export. load and loadText both
 * go through fill, which resets the map, has readScriptTable parse the whole text and calls
 * readMap only if that gave a table. readMap copies the map's own fields, then the tilesets, then
 * the tile layers and object groups in table order. Values a record cannot hold, such as nested
 * tables, are passed over.
 */
#include "tiralon/extras/maps/tl_tiled_script_map_parser.hpp"

#include <cmath>
#include <limits>

#include "core/log.hpp"
#include "core/paths.hpp"
#include "host/base/file_system.hpp"
#include "tiralon/extras/maps/tl_script_table.hpp"
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

namespace cragholm {

namespace {

constexpr const char* kTag = "[WARN] TLTiledScriptMapParser:";

// Nil and tables fall to the default and give their text member, which starts out empty. The
// copying functions filter them out with isScalar first; nameOf and the encoding message do not,
// and rely on this.
TLMapValue toMapValue(const ScriptValue& v) {
    switch (v.kind) {
        case ScriptValue::Kind::Boolean:
            return v.boolean;
        case ScriptValue::Kind::Number:
            return v.number;
        default:
            return v.text;
    }
}

// Copies the text, number and flag fields of a record, leaving out `skip`.
void copyFields(TLMapRecord& target, const ScriptTable& source,
                std::initializer_list<const char*> skip = {}) {
    for (const auto& [key, value] : source.fields) {
        if (!value.isScalar()) continue;
        bool skipped = false;
        for (const char* s : skip)
            skipped = skipped || key == s;
        if (!skipped) target[key] = toMapValue(value);
    }
}

// Copies a property set entry by entry; answers how many were copied.
// Properties whose values are tables (class properties) have no place in
// a record and are left out.
int loadProperties(TLMapRecord& target, const ScriptTable* properties) {
    if (!properties) return 0;
    int n = 0;
    for (const auto& [key, value] : properties->fields) {
        if (!value.isScalar()) continue;
        target[key] = toMapValue(value);
        ++n;
    }
    return n;
}

std::string nameOf(const ScriptTable& t) {
    const auto* v = t.find("name");
    return v ? asText(toMapValue(*v)) : "";
}

// A whole number in [0, max], or nothing.
std::optional<double> wholeNumber(const ScriptValue& v, double max) {
    // Infinity fails the range test. NaN passes both comparisons, as each is false for it, but is
    // caught by the last test because NaN is unequal to itself.
    if (v.kind != ScriptValue::Kind::Number || v.number < 0 || v.number > max ||
        std::floor(v.number) != v.number)
        return std::nullopt;
    return v.number;
}

void readTileset(TLMap& map, const ScriptTable& t) {
    auto ts = std::make_shared<TLMapTileset>();
    copyFields(ts->attributes, t, {"image", "imagewidth", "imageheight"});
    // The export keeps the image's data flat in the tileset; here it moves to the image record
    // under the names a TMX image element uses. That is why copyFields leaves these three out of
    // the attributes.
    static constexpr std::pair<const char*, const char*> kImage[] = {
        {"image", "source"}, {"imagewidth", "width"}, {"imageheight", "height"}};
    for (const auto& [from, to] : kImage)
        if (const auto* v = t.find(from); v && v->isScalar()) ts->image[to] = toMapValue(*v);
    ts->propertiesSize = loadProperties(ts->properties, t.findTable("properties"));
    if (const auto* tiles = t.findTable("tiles")) {
        for (const auto& entry : tiles->list) {
            if (!entry.isTable()) continue;
            const auto* id = entry.table->find("id");
            // The bound makes the cast to int below well defined. An id of 2.5, -1 or 3000000000
            // is logged and its tile skipped, while the other tiles still load.
            const auto n = id ? wholeNumber(*id, std::numeric_limits<int>::max()) : std::nullopt;
            if (!n) {
                print(kTag, "tile without a usable id in tileset", nameOf(t));
                continue;
            }
            // Indexing creates the record, so a tile without properties gets an empty one. Two
            // entries with the same id merge, and the later value wins.
            loadProperties(ts->tilesproperties[static_cast<int>(*n)],
                           entry.table->findTable("properties"));
        }
    }
    map.tilesets.push_back(ts);
}

void readTileLayer(TLMap& map, const ScriptTable& t) {
    auto layer = std::make_shared<TLMapLayer>();
    copyFields(layer->attributes, t);
    layer->propertiesSize = loadProperties(layer->properties, t.findTable("properties"));
    const auto* data = t.find("data");
    // Cells are read only from a table. Data in any other form, such as an encoded string, is
    // logged, and the layer is added without tiles.
    if (data && !data->isTable()) {
        const auto* encoding = t.find("encoding");
        print(kTag, "unsupported layer encoding", encoding ? asText(toMapValue(*encoding)) : "");
    } else if (data) {
        std::vector<std::uint32_t> tiles;
        tiles.reserve(data->table->list.size());
        // A keyed entry means the data is not a plain list of cells, so the whole layer's data is
        // refused. With ok false from the start, the loop stops at the first cell.
        bool ok = data->table->fields.empty();
        for (const auto& cell : data->table->list) {
            const auto n = ok ? wholeNumber(cell, 0xFFFFFFFFu) : std::nullopt;
            if (!n) {
                ok = false;
                break;
            }
            // The range check lets all 32 bits through because the flip bits sit at the top:
            // 2147483649 is 0x80000001 and becomes tile 1.
            tiles.push_back(tiledTileNumber(static_cast<std::uint64_t>(*n)));
        }
        if (ok) {
            layer->tiles = std::move(tiles);
        } else {
            print(kTag, "unreadable tile data in layer", layer->getName());
        }
    }
    map.layers.push_back(layer);
}

void readObjectGroup(TLMap& map, const ScriptTable& t) {
    auto group = std::make_shared<TLMapObjectGroup>();
    copyFields(group->attributes, t);
    group->propertiesSize = loadProperties(group->properties, t.findTable("properties"));
    if (const auto* objects = t.findTable("objects")) {
        for (const auto& entry : objects->list) {
            if (!entry.isTable()) continue;
            auto object = std::make_shared<TLMapObject>();
            // Nested tables are not scalar and stay out of the attributes; the properties table is
            // read on its own below.
            copyFields(object->attributes, *entry.table);
            object->propertiesSize =
                loadProperties(object->properties, entry.table->findTable("properties"));
            group->objects.push_back(object);
        }
    }
    map.objectgroups.push_back(group);
}

void readMap(TLMap& map, const ScriptTable& root) {
    copyFields(map.attributes, root);
    map.propertiesSize = loadProperties(map.properties, root.findTable("properties"));
    if (const auto* tilesets = root.findTable("tilesets"))
        for (const auto& t : tilesets->list)
            if (t.isTable()) readTileset(map, *t.table);
    if (const auto* layers = root.findTable("layers")) {
        for (const auto& l : layers->list) {
            if (!l.isTable()) continue;
            const auto* type = l.table->find("type");
            // A missing type, or one that is not a string, gives an empty kind, which matches
            // neither branch, so the layer is skipped without a log line.
            const auto kind = type && type->kind == ScriptValue::Kind::String ? type->text : "";
            if (kind == "tilelayer") {
                readTileLayer(map, *l.table);
            } else if (kind == "objectgroup") {
                readObjectGroup(map, *l.table);
            }
        }
    }
}

}  // namespace

namespace {

// fileName serves only the log message; loadText passes an empty one.
TLMap& fill(TLMap& map, const std::string& text, const std::string& fileName) {
    map.reset();
    const auto result = readScriptTable(text);
    if (!result.table) {
        if (fileName.empty()) {
            print(kTag, "refused map file:", result.error);
        } else {
            print(kTag, "refused map file", fileName + ":", result.error);
        }
        return map;
    }
    readMap(map, *result.table);
    return map;
}

}  // namespace

TLMap& TLTiledScriptMapParser::loadText(TLMap& map, const std::string& text) {
    return fill(map, text, "");
}

TLMap& TLTiledScriptMapParser::load(TLMap& map, const std::string& fileName) {
    auto text = fileName.empty() ? std::nullopt : host::fileSystem().readFile(fileName);
    if (!text) {
        map.reset();
        print(kTag, "cannot read", fileName);
        return map;
    }
    // fill resets the map, so the folder is set after it. It is set even when the text was
    // refused.
    fill(map, *text, fileName);
    // Tileset images are named relative to the map's own folder.
    map.folder = folderOf(fileName);
    return map;
}

}  // namespace cragholm
