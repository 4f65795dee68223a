// The bodies of a tiled map in the physics world: its physical tiles (each a
// picture of its tile with a body), the bodies of its object groups, and
// their moves with the map.
#include <cmath>
#include <limits>

#include "core/log.hpp"
#include "tiralon/extras/maps/tl_map.hpp"
#include "tiralon/extras/physics/tl_physics.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

namespace {

// A value read as a number: a number, or text that reads as one in full.
std::optional<double> numberOf(const std::optional<TLMapValue>& v) {
    if (!v) return std::nullopt;
    if (const auto* d = std::get_if<double>(&*v)) return *d;
    if (const auto* s = std::get_if<std::string>(&*v)) {
        const auto n = numberOrText(*s);
        if (const auto* d = std::get_if<double>(&n)) return *d;
    }
    return std::nullopt;
}

// A value read as a flag: true, a number other than 0, or the text "true"
// or "1".
bool flagOf(const std::optional<TLMapValue>& v) {
    if (!v) return false;
    if (const auto* b = std::get_if<bool>(&*v)) return *b;
    if (const auto* d = std::get_if<double>(&*v)) return *d != 0;
    const auto& s = std::get<std::string>(*v);
    return s == "true" || s == "1";
}

std::optional<int> wholeOf(const std::optional<TLMapValue>& v) {
    const auto n = numberOf(v);
    if (!n || !std::isfinite(*n) || std::abs(*n) > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*n);
}

// A blank stand-in picture is made no larger than this on either side.
constexpr int kMaxBlankSide = 4096;

TLFixtureDef fixtureOf(const TLMapLayer::PhysicalTile& tile) {
    TLFixtureDef def;
    if (tile.shape) def.shape = asText(*tile.shape);
    def.density = numberOf(tile.density);
    def.restitution = numberOf(tile.restitution);
    def.friction = numberOf(tile.friction);
    def.sensor = flagOf(tile.sensor);
    TLFixtureFilter filter;
    filter.groupIndex = wholeOf(tile.groupIndex);
    def.filter = filter;
    return def;
}

}  // namespace

void TLMapLayer::drawPhysics(double x, double y, TLMapTileset& tileset) {
    const double w = tileset.getTileWidth(), h = tileset.getTileHeight();
    auto s = screen.lock();
    const bool onScreen = s && s->layers.count(screenLayer) && s->layers.at(screenLayer);
    for (const auto& cell : physicalCells(tileset)) {
        const int n = static_cast<int>(cell.tile);
        auto image = tileset.getTileImage(n);
        if (!image) {
            print("[WARN] TLMapLayer: no picture for the physical tile", n, "of the layer",
                  getName(), "; it gets a blank one");
            image = TLObject::create();
            if (asCount(w) > kMaxBlankSide || asCount(h) > kMaxBlankSide ||
                !image->initBlank(asCount(w), asCount(h)))
                continue;
        }
        if (onScreen) s->addTLObject(image, screenLayer);
        // The picture's location is its centre: the middle of its cell.
        image->assignX(x + w * cell.col + w / 2);
        image->assignY(y + h * cell.row + h / 2);
        if (alpha) image->setAlpha(*alpha);
        image->setVisible(visible);
        const auto* props = tileset.getPropertiesForTile(n);
        auto read = [&](const char* key) { return props ? field(*props, key) : std::nullopt; };
        PhysicalTile tile;
        tile.image = std::move(image);
        tile.restitution = read("restitution");
        tile.density = read("density");
        tile.friction = read("friction");
        tile.sensor = read("sensor");
        tile.groupIndex = read("groupIndex");
        tile.shape = read("shape");
        if (auto type = read("type")) tile.type = asText(*type);
        imagesToBePhysical.push_back(std::move(tile));
    }
}

void TLMapLayer::createPhysicBodies() {
    auto& world = physics();
    if (!world.started()) return;  // the map says so once
    for (const auto& tile : imagesToBePhysical)
        world.createBodyFromImage(tile.image, tile.type, {fixtureOf(tile)});
}

void TLMap::createPhysicBodiesFromObjectLayer() {
    auto& world = physics();
    if (!world.started()) {
        bool wanted = !objectgroups.empty();
        for (const auto& layer : layers)
            wanted = wanted || !layer->imagesToBePhysical.empty();
        if (wanted) print("[WARN] TLMap: no physics world; no bodies for the map");
        return;
    }
    for (const auto& group : objectgroups) {
        for (const auto& object : group->getObjects()) {
            std::shared_ptr<TLBody> body;
            if (object->getType() == "body") {
                const auto type = object->getProperty("bodyType");
                body = world.createBodyFromMapObject(
                    {object->getX(), object->getY(), object->getWidth(), object->getHeight(),
                     object->getName()},
                    type.empty() ? "static" : type);
            } else if (object->getType() == "point" && !object->getProperty("vertices").empty()) {
                std::vector<double> outline;
                for (const auto& name : splitString(object->getProperty("vertices"), ','))
                    for (const auto& point : group->getObjects())
                        if (point->getName() == name) {
                            outline.push_back(point->getX());
                            outline.push_back(point->getY());
                        }
                TLFixtureDef def;
                def.polygon = std::move(outline);
                body = world.createBodyFromMapObject({0, 0, 0, 0, "ObjectLayerChild"}, "static",
                                                     {def});
            }
            if (!body) continue;  // not a body, or refused (logged)
            body->isFromObjectLayer = true;
            objectBodies.push_back(std::move(body));
        }
    }
}

void TLMap::movePhysics(double dx, double dy) {
    auto move = [&](TLBody& body) { body.setTransform(body.getX() + dx, body.getY() + dy); };
    if (movePhysicsFirstCall) {
        movePhysicsFirstCall = false;
        for (const auto& body : objectBodies)
            move(*body);
        return;
    }
    const auto bodies = physics().getBodyList();  // a copy: a move may run callbacks
    for (const auto& body : bodies)
        move(*body);
}

}  // namespace cragholm
