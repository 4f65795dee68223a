/*
 * Turns TMX text into a TLMap. load reads the file and hands its text to loadText, which resets
 * the map, parses the XML and gives the root element to a Reader. The Reader walks the tree depth
 * first and appends tilesets, layers and object groups in document order; layer cells go through
 * readData, which picks a decoder by encoding. It also carries the tile budget that the layers
 * share, so one Reader serves one map. Unreadable tile data or a refused tileset file is logged
 * and dropped, and the rest still loads.
 */
#include "tiralon/extras/maps/tl_tiled_map_parser.hpp"

#include <pugixml.hpp>
#include <string_view>

#include "core/log.hpp"
#include "core/paths.hpp"
#include "host/base/base64.hpp"
#include "host/base/file_system.hpp"
#include "host/base/inflate.hpp"
#include "tiralon/extras/maps/tl_map_paths.hpp"

namespace cragholm {

namespace {

constexpr const char* kTag = "[WARN] TLTiledMapParser:";
// Deeper documents are not map files; the walk stops there.
constexpr int kMaxDepth = 64;
// Bounds three things: the cells of one data element, the inflated bytes (four per cell, so 64
// MiB) and the cells of all layers together.
constexpr std::size_t kMaxTiles = TLTiledMapParser::kMaxMapTiles;

TLMapRecord attributesOf(const pugi::xml_node& node, bool convert) {
    TLMapRecord r;
    for (auto a : node.attributes())
        r[a.name()] =
            convert ? numberOrText(a.as_string()) : TLMapValue(std::string(a.as_string()));
    return r;
}

// Copies every property of the element's `properties` children; answers
// how many were read.
int loadNodeProperties(TLMapRecord& target, const pugi::xml_node& node) {
    int n = 0;
    for (auto props : node.children("properties"))
        for (auto p : props.children("property")) {
            // Values stay text, and a missing value attribute gives an empty one. A repeated name
            // overwrites its entry but still counts, so the count can exceed the number of
            // entries.
            target[p.attribute("name").as_string()] = std::string(p.attribute("value").as_string());
            ++n;
        }
    return n;
}

// Blanks may stand around each number. A comma may end the text, but "1,,2" fails at the second
// comma, where a digit is due. On false, out keeps the cells read so far, so the caller must drop
// it.
bool readCsv(std::string_view text, std::vector<std::uint32_t>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
            ++i;
        if (i >= text.size()) break;
        std::uint64_t v = 0;
        std::size_t digits = 0;
        // Eleven digits can exceed the 32-bit range but not overflow v. 4294967296 is read whole
        // and refused by the range check; a twelfth digit is left unread, and then fails where a
        // comma is due if the value was in range.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 11) {
            v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || v > 0xFFFFFFFFu) return false;
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
            ++i;
        if (i < text.size() && text[i] != ',') return false;
        ++i;
        if (out.size() >= kMaxTiles) return false;
        out.push_back(tiledTileNumber(v));
    }
    return true;
}

bool readBase64(std::string_view text, const std::string& compression,
                std::vector<std::uint32_t>& out) {
    auto bytes = host::decodeBase64(text);
    if (!bytes) return false;
    if (compression == "zlib" || compression == "gzip") {
        // Data without the header it claims is as broken as corrupt data.
        const auto& b = *bytes;
        const bool gzip = b.size() >= 2 && b[0] == 0x1f && b[1] == 0x8b;
        // A zlib header has method 8 in the low four bits of its first byte, and its first two
        // bytes, read as one big-endian number, divide by 31: 78 9c is 30876, which is 31 times
        // 996.
        const bool zlib = b.size() >= 2 && (b[0] & 0x0f) == 8 &&
                          ((static_cast<unsigned>(b[0]) << 8) | b[1]) % 31 == 0;
        if (!(compression == "gzip" ? gzip : zlib)) return false;
        bytes = host::inflateIfCompressed(*bytes, kMaxTiles * 4);
        if (!bytes) return false;
    } else if (!compression.empty()) {
        print(kTag, "unsupported compression", compression);
        return false;
    }
    // A cell is four bytes, so a remainder means the data is cut. Uncompressed bytes meet their
    // first size limit here.
    if (bytes->size() % 4 != 0 || bytes->size() / 4 > kMaxTiles) return false;
    for (std::size_t i = 0; i < bytes->size(); i += 4) {
        const auto& b = *bytes;
        // Lowest byte first: 05 00 00 80 makes 0x80000005, and without the flip bits that is tile
        // 5.
        out.push_back(tiledTileNumber(std::uint64_t{b[i]} | std::uint64_t{b[i + 1]} << 8 |
                                      std::uint64_t{b[i + 2]} << 16 |
                                      std::uint64_t{b[i + 3]} << 24));
    }
    return true;
}

// Appends the cells of one data element, all or none. They gather in a local list first because
// the decoders leave partial output behind when they fail.
void readData(TLMapLayer& layer, const pugi::xml_node& data) {
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    std::vector<std::uint32_t> tiles;
    bool ok = true;
    if (encoding.empty()) {
        for (auto t : data.children("tile")) {
            if (tiles.size() >= kMaxTiles) {
                ok = false;
                break;
            }
            // A tile without a gid counts as 0, so the cells after it keep their places.
            tiles.push_back(tiledTileNumber(t.attribute("gid").as_ullong()));
        }
    } else if (encoding == "csv") {
        ok = readCsv(data.child_value(), tiles);
    } else if (encoding == "base64") {
        ok = readBase64(data.child_value(), compression, tiles);
    } else {
        print(kTag, "unsupported layer encoding", encoding);
        return;
    }
    if (!ok) {
        print(kTag, "unreadable tile data in layer", layer.getName());
        return;
    }
    layer.tiles.insert(layer.tiles.end(), tiles.begin(), tiles.end());
}

class Reader {
  public:
    Reader(TLMap& map, std::string folder) : map_(map), folder_(std::move(folder)) {}

    void parseNode(const pugi::xml_node& node, int depth) {
        // The root has depth 0, so depth 64 is still read and anything deeper is left out with its
        // children. This bounds the recursion, and the flag keeps the log to one line.
        if (depth > kMaxDepth) {
            if (!tooDeep_) print(kTag, "elements nested too deeply");
            tooDeep_ = true;
            return;
        }
        const std::string_view name = node.name();
        if (name == "map") {
            for (auto& [k, v] : attributesOf(node, true))
                map_.attributes[k] = v;
            map_.propertiesSize = loadNodeProperties(map_.properties, node);
        } else if (name == "tileset") {
            readTileset(node);
        } else if (name == "layer") {
            readLayer(node);
        } else if (name == "objectgroup") {
            readObjectGroup(node);
        }
        // Elements with names not handled above are walked too, so a layer inside a wrapping
        // element is found and lands in the same flat list.
        for (auto child : node.children())
            if (child.type() == pugi::node_element) parseNode(child, depth + 1);
    }

  private:
    // Runs on the map's own element and, for an external tileset, again on the root of its file.
    // It therefore merges: later attributes replace earlier ones of the same name, and the
    // property counts add up.
    static void fillTileset(TLMapTileset& ts, const pugi::xml_node& node) {
        for (auto& [k, v] : attributesOf(node, true))
            if (k != "source") ts.attributes[k] = v;
        for (auto image : node.children("image"))
            for (auto& [k, v] : attributesOf(image, false))
                ts.image[k] = v;
        ts.propertiesSize += loadNodeProperties(ts.properties, node);
        for (auto tile : node.children("tile")) {
            auto& record = ts.tilesproperties[tile.attribute("id").as_int()];
            loadNodeProperties(record, tile);
        }
    }

    void readTileset(const pugi::xml_node& node) {
        auto ts = std::make_shared<TLMapTileset>();
        fillTileset(*ts, node);
        // A tileset whose file cannot be read is still added below, with just what the map's
        // element says.
        if (auto source = node.attribute("source")) readExternalTileset(*ts, source.as_string());
        map_.tilesets.push_back(ts);
    }

    void readExternalTileset(TLMapTileset& ts, const std::string& source) {
        if (folder_.empty()) {
            print(kTag, "no folder to load the tileset from", source);
            return;
        }
        const auto relative = normalizedRelativePath(source);
        auto path = relative ? mapFileUnder(folder_, *relative) : std::nullopt;
        if (!path) {
            print(kTag, "refused tileset path", source);
            return;
        }
        auto text = host::fileSystem().readFile(*path);
        pugi::xml_document doc;
        if (!text || !doc.load_buffer(text->data(), text->size())) {
            print(kTag, "cannot read tileset", *path);
            return;
        }
        auto root = doc.child("tileset");
        if (!root) {
            print(kTag, "no tileset element in", *path);
            return;
        }
        // The map decides where a tileset's numbers start. Its firstgid is looked up before the
        // second fill, which would overwrite it with one from the tileset's file, and is put back
        // afterwards.
        const auto firstgid = field(ts.attributes, "firstgid");
        fillTileset(ts, root);
        if (firstgid) ts.attributes["firstgid"] = *firstgid;
        rebaseImage(ts, folderOf(*relative));
    }

    // The image of an external tileset is named relative to the tileset's
    // file; the model keeps every image relative to the map's folder, and
    // it must stay under that folder.
    static void rebaseImage(TLMapTileset& ts, const std::string& tilesetFolder) {
        auto source = field(ts.image, "source");
        if (!source) return;
        const std::string text = asText(*source);
        // An absolute name is refused before joining: "sets" and "/a.png" would make
        // "sets//a.png", which no longer shows that the name was absolute.
        const auto rebased = text.empty() || text.front() == '/'
                                 ? std::nullopt
                                 : normalizedRelativePath(tilesetFolder + "/" + text);
        if (!rebased) {
            print(kTag, "refused image path", text);
            ts.image.erase("source");
            return;
        }
        ts.image["source"] = *rebased;
    }

    void readLayer(const pugi::xml_node& node) {
        auto layer = std::make_shared<TLMapLayer>();
        layer->attributes = attributesOf(node, false);
        layer->propertiesSize = loadNodeProperties(layer->properties, node);
        for (auto data : node.children("data")) {
            readData(*layer, data);
            // Compressed data is small in the file however many tiles it
            // holds: the whole map has one limit.
            if (layer->tiles.size() > tilesLeft_) {
                print(kTag, "too many tiles in the map; none loaded from layer", layer->getName());
                layer->tiles.clear();
                layer->tiles.shrink_to_fit();
                break;
            }
        }
        // The check above keeps this unsigned budget from wrapping, since a layer that exceeds it
        // has been emptied and takes 0. After one full layer of 4096 x 4096 the budget is 0: a
        // later layer with even one tile loses its tiles but is still added with its attributes.
        tilesLeft_ -= layer->tiles.size();
        map_.layers.push_back(layer);
    }

    void readObjectGroup(const pugi::xml_node& node) {
        auto group = std::make_shared<TLMapObjectGroup>();
        group->attributes = attributesOf(node, true);
        group->propertiesSize = loadNodeProperties(group->properties, node);
        for (auto o : node.children("object")) {
            auto object = std::make_shared<TLMapObject>();
            object->attributes = attributesOf(o, true);
            object->propertiesSize = loadNodeProperties(object->properties, o);
            group->objects.push_back(object);
        }
        map_.objectgroups.push_back(group);
    }

    TLMap& map_;
    std::string folder_;
    bool tooDeep_ = false;
    std::size_t tilesLeft_ = kMaxTiles;
};

}  // namespace

TLMap& TLTiledMapParser::loadText(TLMap& map, const std::string& text, const std::string& folder) {
    // Resetting before the parse means a refused text leaves nothing of an earlier map. The folder
    // stays set even then.
    map.reset();
    map.folder = folder;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        print(kTag, "not a map file:", parsed.description());
        return map;
    }
    auto root = doc.document_element();
    if (std::string_view(root.name()) != "map") {
        print(kTag, "not a map file: no map element");
        return map;
    }
    Reader(map, folder).parseNode(root, 0);
    return map;
}

TLMap& TLTiledMapParser::load(TLMap& map, const std::string& fileName) {
    auto text = fileName.empty() ? std::nullopt : host::fileSystem().readFile(fileName);
    if (!text) {
        map.reset();
        print(kTag, "cannot read", fileName);
        return map;
    }
    return loadText(map, *text, folderOf(fileName));
}

}  // namespace cragholm
