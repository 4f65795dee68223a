// Bodies made for display objects and map objects, with their fixtures.
#include <box2d/box2d.h>

#include <cmath>

#include "core/log.hpp"
#include "tiralon/extras/physics/physics_log.hpp"
#include "tiralon/extras/physics/world_callbacks.hpp"
#include "tiralon/extras/rectangle/tl_rectangle.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

// Matches the exact lower-case name and writes `out` only on a match. canMakeBody uses it as a
// test of the name, makeBody a second time to get the Box2D value.
bool knownType(const std::string& t, b2BodyType& out) {
    if (t == "dynamic")
        out = b2_dynamicBody;
    else if (t == "static")
        out = b2_staticBody;
    else if (t == "kinematic")
        out = b2_kinematicBody;
    else
        return false;
    return true;
}

// Twice the signed area and whether every turn goes the same way.
bool convex(const std::vector<b2Vec2>& p, double& area2) {
    area2 = 0;
    int sign = 0;
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The indices wrap, so the closing edge and the turns at the last two corners are tested
        // as well.
        const b2Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        const double cross = static_cast<double>(b.x - a.x) * (c.y - b.y) -
                             static_cast<double>(b.y - a.y) * (c.x - b.x);
        // A point on a straight run between its neighbours has no turn to speak of and must not
        // decide the sign.
        if (std::abs(cross) < 1e-12) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    // The sign is still 0 when no corner turned, as with points all on one line; that is no convex
    // shape.
    return sign != 0;
}

// Whether two of the points lie closer together than `distance`.
bool hasPointsCloserThan(const std::vector<b2Vec2>& p, float distance) {
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t k = i + 1; k < p.size(); ++k)
            if (b2DistanceSquared(p[i], p[k]) < distance * distance) return true;
    return false;
}

}  // namespace

std::shared_ptr<TLBody> TLPhysics::createBodyFromImage(const std::shared_ptr<TLObject>& object,
                                                       const std::string& type,
                                                       std::vector<TLFixtureDef> fixtures) {
    if (!object || !canMakeBody(type)) return nullptr;
    // Comes after canMakeBody, so a call refused for its type or a locked world leaves the present
    // body alone.
    if (object->isPhysical) bodyOf(*object)->remove();  // one body per object
    const BodySource source{object->name,    object->originalWidth, object->originalHeight,
                            object->x(),     object->y(),           object->rotation(),
                            /*display=*/true};
    auto body = makeBody(source, type, std::move(fixtures));
    if (!body) return nullptr;
    // The link back is weak (the collision dispatch has to lock it), so a body does not keep its
    // display object alive.
    body->sprite = object;
    object->physicObject = body;
    object->isPhysical = true;
    body->syncSprite();
    return body;
}

std::shared_ptr<TLBody> TLPhysics::createBodyFromImage(const std::shared_ptr<TLRectangle>& rect,
                                                       const std::string& type,
                                                       std::vector<TLFixtureDef> fixtures) {
    if (!rect || !canMakeBody(type)) return nullptr;
    if (rect->physicObject) rect->physicObject->remove();  // one body per rectangle
    const BodySource source{rect->name, rect->originalWidth, rect->originalHeight, rect->x, rect->y,
                            0,          /*display=*/true};
    auto body = makeBody(source, type, std::move(fixtures));
    if (!body) return nullptr;
    // Only `rectangle` is set. `sprite` stays empty, so collision events name no object for this
    // body, though they still carry its fixtures.
    body->rectangle = rect;
    rect->physicObject = body;
    rect->isPhysical = true;
    body->syncSprite();
    return body;
}

std::shared_ptr<TLBody> TLPhysics::createBodyFromMapObject(const TLMapObjectRect& object,
                                                           const std::string& type,
                                                           std::vector<TLFixtureDef> fixtures) {
    // Turns the top-left corner into a centre: x 100 and width 40 give 120. With display false,
    // makeBody ignores the centres and fixture names in the descriptions.
    const BodySource source{object.name,
                            object.width,
                            object.height,
                            object.x + object.width / 2,
                            object.y + object.height / 2,
                            0,
                            /*display=*/false};
    return canMakeBody(type) ? makeBody(source, type, std::move(fixtures)) : nullptr;
}

bool TLPhysics::canMakeBody(const std::string& type) const {
    // Has to come first, since the next test looks into the world.
    if (!world_) {
        print(physics_log::kNoWorld);
        return false;
    }
    // Box2D creates no body while it is locked, for example inside a contact callback, and
    // makeBody would go on to use the null it gets back.
    if (stepping_ || world_->IsLocked()) {
        print(physics_log::kLocked, "createBody");
        return false;
    }
    b2BodyType b2type;
    if (!knownType(type, b2type)) {
        print(physics_log::kUnknownBodyType, type);
        return false;
    }
    return true;
}

// Expects canMakeBody to have said yes. Creates the Box2D body first, then checks and attaches the
// fixtures one by one; the body enters bodylist_ only when all of them were accepted, so a refusal
// leaves no trace in the list.
std::shared_ptr<TLBody> TLPhysics::makeBody(const BodySource& source, const std::string& type,
                                            std::vector<TLFixtureDef> fixtures) {
    b2BodyType b2type = b2_dynamicBody;
    knownType(type, b2type);  // checked by canMakeBody
    const std::string& name = source.name;
    const double w = source.width, h = source.height;
    const bool display = source.display;

    auto body = std::make_shared<TLBody>();
    body->physics_ = this;
    b2BodyDef def;
    def.type = b2type;
    // A bare pointer that owns nothing: the TLBody has to live as long as the b2Body. The shared
    // pointer in bodylist_ sees to that once this method returns.
    def.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    b2Body* b2 = world_->CreateBody(&def);

    // The descriptions with their defaults; none: the whole rectangle.
    if (fixtures.empty()) {
        TLFixtureDef whole;
        whole.shape = "rectangle";
        fixtures.push_back(whole);
    }
    // Destroying the body takes the fixtures already attached with it, so a bad third description
    // also undoes the first two. body->body is not set yet and never points at the destroyed body.
    auto refuse = [&](const std::string& why) {
        print(physics_log::kBadShape, why, name);
        world_->DestroyBody(b2);
        return nullptr;
    };
    for (std::size_t i = 0; i < fixtures.size(); ++i) {
        const TLFixtureDef& d = fixtures[i];
        auto f = std::make_shared<TLFixture>();
        f->density = d.density.value_or(1);
        f->friction = d.friction.value_or(0.3);
        f->restitution = d.restitution.value_or(0);
        f->sensor = d.sensor.value_or(false);
        f->filter = d.filter.value_or(TLFixtureFilter{});
        if (!f->filter.categoryBits) f->filter.categoryBits = 1;
        // A point list wins over a named shape. Without either, a given radius means a circle, and
        // nothing at all means the rectangle.
        if (d.polygon) {
            f->shape = "polygon";
            f->polygon = *d.polygon;
        } else {
            f->shape = d.shape ? *d.shape : (d.radius ? "circle" : "rectangle");
        }
        // The default circle is as wide as the source is high: height 40 gives radius 20.
        f->radius = d.radius.value_or(h / 2);
        // Only the circle branch reads this centre; rectangles and polygons do not move with it.
        if (d.center && display) {
            f->centerX = d.center->first;
            f->centerY = d.center->second;
        }
        if (display && d.pe_fixture_id)
            f->assignName(*d.pe_fixture_id);
        else
            f->assignName(name);

        // Declared outside the branches because `shape` points at one of them until CreateFixture,
        // which makes its own copy.
        b2PolygonShape poly;
        b2CircleShape circle;
        b2ChainShape chain;
        b2Shape* shape = nullptr;
        if (f->shape == "circle") {
            // Written as a negated test so that NaN is refused too.
            if (!(f->radius > 0)) return refuse("a circle of radius 0");
            circle.m_radius = static_cast<float>(toMeters(f->radius));
            circle.m_p.Set(static_cast<float>(toMeters(f->centerX)),
                           static_cast<float>(toMeters(f->centerY)));
            shape = &circle;
        } else if (f->shape == "rectangle") {
            if (!(std::abs(w) > 0) || !(std::abs(h) > 0)) return refuse("a rectangle of size 0");
            // SetAsBox takes half sizes in metres: a width of 100 at factor 0.06 gives 100 / 2 *
            // 0.06 = 3. A negative size counts by its amount.
            const auto hx = static_cast<float>(toMeters(std::abs(w) / 2));
            const auto hy = static_cast<float>(toMeters(std::abs(h) / 2));
            // The world gives a box of no area in its own units no mass.
            if (!(4 * hx * hy > b2_epsilon)) return refuse("a rectangle too small");
            poly.SetAsBox(hx, hy);
            shape = &poly;
        } else if (f->shape == "polygon") {
            const auto& c = f->polygon;
            // The list is flat, x and y in turn, so three points are six numbers and an odd count
            // has lost a coordinate.
            if (c.size() < 6 || c.size() % 2 != 0)
                return refuse("a polygon needs 3 points or more");
            std::vector<b2Vec2> pts;
            for (std::size_t k = 0; k + 1 < c.size(); k += 2)
                pts.emplace_back(static_cast<float>(toMeters(c[k])),
                                 static_cast<float>(toMeters(c[k + 1])));
            double area2 = 0;
            const bool isConvex = convex(pts, area2);
            if (std::abs(area2) < 1e-9) return refuse("a polygon without area");
            // A convex outline within Box2D's vertex limit becomes a solid polygon for every body
            // type; the others go on to the chain or are refused.
            if (isConvex && pts.size() <= b2_maxPolygonVertices) {
                // The world welds points this close into one and has no
                // polygon of what is left.
                if (hasPointsCloserThan(pts, 0.5f * b2_linearSlop))
                    return refuse("a polygon with a point twice");
                // Stricter than the test above, because Box2D needs more area than b2_epsilon
                // (about 1.19e-7) for a solid polygon. A doubled area of 2e-7 passes the first
                // test, but its half, 1e-7, fails here.
                if (!(std::abs(area2) / 2 > b2_epsilon)) return refuse("a polygon without area");
                poly.Set(pts.data(), static_cast<int32>(pts.size()));
                shape = &poly;
            } else if (b2type == b2_staticBody) {
                // Concave or large outlines hold still as a closed chain.
                for (std::size_t k = 0; k < pts.size(); ++k) {
                    // Box2D demands this distance between neighbours of a chain. The wrapped index
                    // covers the edge from the last point to the first.
                    const b2Vec2 e = pts[(k + 1) % pts.size()] - pts[k];
                    if (e.Length() <= b2_linearSlop) return refuse("a polygon with a point twice");
                }
                chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
                f->shape = "chain";
                shape = &chain;
            } else {
                // A chain has no mass, so only static bodies may use one. A convex outline of nine
                // points is thus accepted for a static body and refused for a dynamic or kinematic
                // one.
                return refuse(pts.size() > b2_maxPolygonVertices
                                  ? "a moving polygon of more than 8 points"
                                  : "a moving concave polygon");
            }
        } else {
            // Also reached when a description names "chain", which is only ever the result of a
            // static outline.
            return refuse("the shape " + f->shape);
        }
        b2FixtureDef fd;
        fd.shape = shape;
        fd.density = static_cast<float>(f->density);
        fd.friction = static_cast<float>(f->friction);
        fd.restitution = static_cast<float>(f->restitution);
        fd.isSensor = f->sensor;
        // The contact callbacks find the TLFixture again through this pointer; fixturelist keeps
        // it alive.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(f.get());
        f->fixture = b2->CreateFixture(&fd);
        // `fd` carries no filter, so it is applied once the Box2D fixture exists.
        f->setFilter(f->filter);
        f->parentBody = body;
        f->indexinlist = static_cast<int>(i + 1);
        // A listener added earlier has to hear new bodies as well.
        if (collisionListenerExists_) install(*f, TLFixture::Dispatch::World);
        body->fixturelist.push_back(std::move(f));
    }
    bodylist_.push_back(body);
    // Counts from 1, like the fixtures' index: the first body gets 1.
    body->indexinlist = static_cast<int>(bodylist_.size());
    b2->ResetMassData();
    body->body = b2;
    body->type = type;
    body->name = name;
    // `def` gave no position or angle, so the body has stood at the origin until here.
    body->setX(source.x);
    body->setY(source.y);
    body->setAngle(source.rotation);
    return body;
}

}  // namespace cragholm
