// The collision dispatch: the world listener and the bodies' own listeners.
#include "tiralon/extras/physics/world_callbacks.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {

double manifoldImpulse(b2Contact* contact) {
    const b2Manifold* m = contact->GetManifold();
    double sum = 0;
    for (int i = 0; i < m->pointCount; ++i)
        sum += m->points[i].normalImpulse;
    return sum;
}

}  // namespace

void TLPhysics::Contacts::BeginContact(b2Contact* contact) {
    report("begin", collision_phase::kBegin, contact, manifoldImpulse(contact));
}

void TLPhysics::Contacts::EndContact(b2Contact* contact) {
    report("end", collision_phase::kEnd, contact, manifoldImpulse(contact));
}

void TLPhysics::Contacts::PreSolve(b2Contact* contact, const b2Manifold*) {
    report("pre_solve", collision_phase::kPreSolve, contact, manifoldImpulse(contact));
}

void TLPhysics::Contacts::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    double sum = 0;
    for (int i = 0; i < impulse->count; ++i)
        sum += impulse->normalImpulses[i];
    report("post_solve", collision_phase::kPostSolve, contact, sum);
}

void TLPhysics::Contacts::report(const char* phase, int bit, b2Contact* contact, double impulse) {
    TLFixture* a = proxyOf(contact->GetFixtureA());
    TLFixture* b = proxyOf(contact->GetFixtureB());
    if (!a || !b) return;
    // Each fixture's handler, that fixture first. The world listener hears
    // of one contact once, even when both fixtures carry its dispatcher.
    bool worldTold = false;
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
        if (self->dispatch == TLFixture::Dispatch::None || !(self->phases & bit)) continue;
        if (self->dispatch == TLFixture::Dispatch::World && worldTold) continue;
        physics_.dispatch(phase, bit, *self, *other, impulse, worldTold);
        if (self->dispatch == TLFixture::Dispatch::World) worldTold = true;
    }
}

void TLPhysics::dispatch(const std::string& phase, int, TLFixture& fixture, TLFixture& other,
                         double impulse, bool) {
    auto selfBody = fixture.parentBody.lock();
    auto otherBody = other.parentBody.lock();
    // A contact of a fixture without a known body reaches no callback.
    if (!selfBody || !otherBody) return;
    if (fixture.dispatch == TLFixture::Dispatch::World) {
        if (!worldListener_) return;
        TLWorldCollisionEvent e;
        e.phase = phase;
        e.object1 = selfBody->sprite.lock();
        e.object2 = otherBody->sprite.lock();
        e.fixture1 = &fixture;
        e.fixture2 = &other;
        e.force = impulse;
        e.friction = impulse;
        auto listener = worldListener_;  // it may replace itself
        listener(e);
        return;
    }
    if (!selfBody->collision) return;
    // A body that carries nothing (made from a map object, or whose display
    // object or rectangle is gone) has no one to tell.
    if (!selfBody->carriesDisplay()) return;
    TLCollisionEvent e;
    e.phase = phase;
    e.self = selfBody->sprite.lock();
    e.other = otherBody->sprite.lock();
    e.selfFixture = &fixture;
    e.otherFixture = &other;
    e.force = impulse;
    e.friction = impulse;
    auto listener = selfBody->collision;  // it may replace itself
    listener(e);
}

void TLPhysics::Destruction::SayGoodbye(b2Joint* joint) {
    // Box2D forgets the joint itself; the lists follow.
    if (TLJoint* j = proxyOf(joint)) {
        j->joint = nullptr;
        physics_.forgetJoint(*j);
    }
}

void TLPhysics::Destruction::SayGoodbye(b2Fixture* fixture) {
    if (TLFixture* f = proxyOf(fixture)) f->fixture = nullptr;
}

}  // namespace cragholm
