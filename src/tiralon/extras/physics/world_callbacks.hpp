#pragma once
// What the world calls back: its contacts, and the joints it drops with a
// destroyed body. Only the physics library's own sources include this.
#include <box2d/box2d.h>

#include "tiralon/extras/physics/tl_physics.hpp"

namespace cragholm {

class TLPhysics::Contacts final : public b2ContactListener {
  public:
    explicit Contacts(TLPhysics& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

  private:
    void report(const char* phase, int bit, b2Contact* contact, double impulse);
    TLPhysics& physics_;
};

class TLPhysics::Destruction final : public b2DestructionListener {
  public:
    explicit Destruction(TLPhysics& physics) : physics_(physics) {}
    // A joint the world dropped with its body leaves the lists at once.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    TLPhysics& physics_;
};

// The proxies behind the world's objects.
inline TLFixture* proxyOf(b2Fixture* f) {
    return f ? reinterpret_cast<TLFixture*>(f->GetUserData().pointer) : nullptr;
}
inline TLJoint* proxyOf(b2Joint* j) {
    return j ? reinterpret_cast<TLJoint*>(j->GetUserData().pointer) : nullptr;
}

}  // namespace cragholm
