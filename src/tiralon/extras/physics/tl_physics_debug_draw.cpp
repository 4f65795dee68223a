// The world's debug picture: every fixture's outline (dynamic bodies red,
// sleeping ones grey, static green, kinematic blue; sensors paler), every
// joint as a line between its anchors, drawn by a prop on the chosen layer.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "host/sdl/layer.hpp"
#include "tiralon/extras/physics/world_callbacks.hpp"

namespace cragholm {

namespace {

// The order of the tests decides: a disabled body shows its own colour whatever its type, and only
// an enabled dynamic body can turn grey for sleep.
host::Color colourOf(const b2Body& b, bool sensor) {
    host::Color c;
    if (!b.IsEnabled())
        c = {0.5, 0.5, 0.3, 1};
    else if (b.GetType() == b2_staticBody)
        c = {0.5, 0.9, 0.5, 1};
    else if (b.GetType() == b2_kinematicBody)
        c = {0.5, 0.5, 0.9, 1};
    else if (!b.IsAwake())
        c = {0.6, 0.6, 0.6, 1};
    else
        c = {0.9, 0.7, 0.7, 1};
    if (sensor) c.a = 0.5;
    return c;
}

}  // namespace

// Puts up one prop whose deck reads the world afresh at each drawing. Nothing is cached, so bodies
// made or removed later, and a world started later, show without another call.
void TLPhysics::setDebugDraw(const std::shared_ptr<host::Layer>& layer) {
    if (debugProp_) {
        // The old prop leaves its layer before the pointer is dropped, so two pictures never lie
        // over each other. A prop without a layer is just let go.
        if (auto* l = debugProp_->layer()) l->removeProp(debugProp_.get());
        debugProp_.reset();
    }
    if (!layer) return;
    const double far = 1e7;
    // The closure holds a bare `this`, so the prop must not be drawn after this object is gone.
    auto deck = std::make_shared<host::ScriptDeck>(
        host::Rect{-far, -far, far, far}, [this](host::DrawContext& dc, const host::Rect&) {
            // The prop may stay on its layer while there is no world; it then draws nothing.
            if (!world_) return;
            // Everything below is worked out in metres and converted only here: 6 m at factor 0.06
            // is 100 units. The factor is read at each drawing.
            auto pt = [this](const b2Vec2& v) { return std::pair{toUnits(v.x), toUnits(v.y)}; };
            auto line = [&](const b2Vec2& a, const b2Vec2& b) {
                const auto [x0, y0] = pt(a);
                const auto [x1, y1] = pt(b);
                dc.drawLine(x0, y0, x1, y1);
            };
            // Walks Box2D's own list, not bodylist_, so the picture shows what is really
            // simulated.
            for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
                const b2Transform& xf = b->GetTransform();
                for (const b2Fixture* fx = b->GetFixtureList(); fx; fx = fx->GetNext()) {
                    const host::Color c = colourOf(*b, fx->IsSensor());
                    dc.setPenColor(c.r, c.g, c.b, c.a);
                    const b2Shape* s = fx->GetShape();
                    if (s->GetType() == b2Shape::e_circle) {
                        const auto* circle = static_cast<const b2CircleShape*>(s);
                        // Shape points are relative to the body; the transform turns and moves
                        // them into the world.
                        const b2Vec2 centre = b2Mul(xf, circle->m_p);
                        // 24 chords of 15 degrees each stand in for the circle.
                        const int n = 24;
                        for (int i = 0; i < n; ++i) {
                            const double a0 = 2 * std::numbers::pi * i / n;
                            const double a1 = 2 * std::numbers::pi * (i + 1) / n;
                            const float r = circle->m_radius;
                            line(centre + b2Vec2(r * static_cast<float>(std::cos(a0)),
                                                 r * static_cast<float>(std::sin(a0))),
                                 centre + b2Vec2(r * static_cast<float>(std::cos(a1)),
                                                 r * static_cast<float>(std::sin(a1))));
                        }
                        // The radius towards the body's angle shows it turn.
                        line(centre, centre + b2Mul(xf.q, b2Vec2(circle->m_radius, 0)));
                    } else if (s->GetType() == b2Shape::e_polygon) {
                        const auto* poly = static_cast<const b2PolygonShape*>(s);
                        // The wrapped index draws the closing edge, as a polygon stores each
                        // corner once.
                        for (int i = 0; i < poly->m_count; ++i)
                            line(b2Mul(xf, poly->m_vertices[i]),
                                 b2Mul(xf, poly->m_vertices[(i + 1) % poly->m_count]));
                    } else if (s->GetType() == b2Shape::e_chain) {
                        const auto* chain = static_cast<const b2ChainShape*>(s);
                        // No wrap here: CreateLoop stores the first point again at the end. An
                        // outline of 4 points has m_count 5 and gives 4 lines, the last one
                        // closing it.
                        for (int i = 0; i + 1 < chain->m_count; ++i)
                            line(b2Mul(xf, chain->m_vertices[i]),
                                 b2Mul(xf, chain->m_vertices[i + 1]));
                    }
                }
            }
            dc.setPenColor(0.5, 0.8, 0.8, 1);
            for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
                // A gear only couples two other joints, and this loop draws those themselves.
                if (j->GetType() == e_gearJoint) continue;
                // A pulley hangs each body from a fixed ground point, so it is drawn as two ropes
                // and the bar between the ground points.
                if (j->GetType() == e_pulleyJoint) {
                    const auto* p = static_cast<const b2PulleyJoint*>(j);
                    line(p->GetGroundAnchorA(), p->GetAnchorA());
                    line(p->GetGroundAnchorB(), p->GetAnchorB());
                    line(p->GetGroundAnchorA(), p->GetGroundAnchorB());
                } else {
                    line(j->GetBodyA()->GetPosition(), j->GetAnchorA());
                    // Has no length when the anchors coincide, as in a revolute joint; the lines
                    // from the bodies' origins still show where such a joint sits.
                    line(j->GetAnchorA(), j->GetAnchorB());
                    line(j->GetBodyB()->GetPosition(), j->GetAnchorB());
                }
            }
        });
    debugProp_ = std::make_shared<host::Prop>();
    debugProp_->setDeck(deck);
    debugProp_->setPriority(1000000);  // over the bodies' pictures
    // Inserted last, with deck and priority already set. debugProp_ keeps the prop so that the
    // next call can take it down.
    layer->insertProp(debugProp_);
}

}  // namespace cragholm
