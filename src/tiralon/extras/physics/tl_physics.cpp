#include "tiralon/extras/physics/tl_physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "core/log.hpp"
#include "host/base/clock.hpp"
#include "host/sdl/frame_loop.hpp"
#include "tiralon/extras/physics/physics_log.hpp"
#include "tiralon/extras/physics/world_callbacks.hpp"
#include "tiralon/extras/rectangle/tl_rectangle.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

TLPhysics::TLPhysics()
    : timeToSleep_(b2_timeToSleep),
      linearSleepTolerance_(b2_linearSleepTolerance),
      angularSleepTolerance_(b2_angularSleepTolerance) {}

TLPhysics::~TLPhysics() {
    // The world goes first; the proxies then hold no world object.
    setDebugDraw(nullptr);
    world_.reset();
    // A body kept past the world (by a rectangle) is then removed on its own.
    for (auto& b : bodylist_) {
        b->body = nullptr;
        b->physics_ = nullptr;
        for (auto& f : b->fixturelist)
            f->fixture = nullptr;
    }
    for (auto& j : jointlist_)
        j->joint = nullptr;
    // The step hook goes with the world (when its loop is still the one in use).
    if (loop_ && loop_ == &host::frameLoop()) loop_->setPhysicsStep(nullptr);
}

// --- the world ---

void TLPhysics::start(std::optional<bool> noSleep) {
    if (noSleep) print(physics_log::kNoSleep);
    // A new world: the proxies of the old one keep their records but no
    // world object.
    for (auto& b : bodylist_) {
        b->body = nullptr;
        for (auto& f : b->fixturelist)
            f->fixture = nullptr;
    }
    for (auto& j : jointlist_)
        j->joint = nullptr;
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, 10.0f));
    contacts_ = std::make_unique<Contacts>(*this);
    destruction_ = std::make_unique<Destruction>(*this);
    world_->SetContactListener(contacts_.get());
    world_->SetDestructionListener(destruction_.get());
    running_ = true;
    factor_ = 0.06;
    lastTime_.reset();
    accumulator_ = 0;
    loop_ = &host::frameLoop();
    loop_->setPhysicsStep([this] { update(); });
}

void TLPhysics::stop() {
    running_ = false;
    lastTime_.reset();
}

bool TLPhysics::started() const {
    return world_ != nullptr;
}

void TLPhysics::setGravity(double gx, double gy) {
    if (world_) world_->SetGravity(b2Vec2(static_cast<float>(gx), static_cast<float>(gy)));
}

std::pair<double, double> TLPhysics::getGravity() const {
    if (!world_) return {0, 0};
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void TLPhysics::setMeters(double meters) {
    if (meters <= 0) return;  // a factor of 0 would put every body at the origin
    units_ = meters;
    factor_ = meters / 1000.0;
}

void TLPhysics::setIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void TLPhysics::setTimeToSleep(std::optional<double> v) {
    if (!sleepLogged_) print(physics_log::kSleepSettingsFixed);
    sleepLogged_ = true;
    if (v) timeToSleep_ = *v;
}

void TLPhysics::setLinearSleepTolerance(std::optional<double> v) {
    if (!sleepLogged_) print(physics_log::kSleepSettingsFixed);
    sleepLogged_ = true;
    if (v) linearSleepTolerance_ = *v;
}

void TLPhysics::setAngularSleepTolerance(std::optional<double> v) {
    if (!sleepLogged_) print(physics_log::kSleepSettingsFixed);
    sleepLogged_ = true;
    if (v) angularSleepTolerance_ = *v;
}

void TLPhysics::setAutoClearForces(bool v) {
    if (world_) world_->SetAutoClearForces(v);
}

bool TLPhysics::getAutoClearForces() const {
    return world_ ? world_->GetAutoClearForces() : true;
}

// --- collisions ---

void TLPhysics::setCollisions(const std::string& name) {
    using namespace collision_phase;
    if (name == "all")
        phases_ = kAll;
    else if (name == "begin")
        phases_ = kBegin;
    else if (name == "end")
        phases_ = kEnd;
    else if (name == "pre_solve")
        phases_ = kPreSolve;
    else if (name == "post_solve")
        phases_ = kPostSolve;
}

void TLPhysics::install(TLFixture& fixture, TLFixture::Dispatch d) const {
    fixture.dispatch = d;
    fixture.phases = phases_;
}

void TLPhysics::addEventListener(const std::string& type, WorldListener listener) {
    if (type != "collision") return;
    worldListener_ = std::move(listener);
    for (auto& b : bodylist_)
        for (auto& f : b->fixturelist)
            install(*f, TLFixture::Dispatch::World);
    collisionListenerExists_ = true;
}

// --- stepping ---

void TLPhysics::update() {
    if (!world_ || !running_ || paused()) {
        lastTime_.reset();  // the time stood still for the world
        return;
    }
    const double now = host::clock().now();
    if (!lastTime_) {
        lastTime_ = now;
        return;
    }
    accumulator_ += std::max(0.0, now - *lastTime_);
    lastTime_ = now;
    int steps = 0;
    // A small tolerance so that frames of exactly 1/60 s step once each.
    while (accumulator_ + 1e-9 >= kStep && steps < kMaxStepsPerFrame) {
        step();
        accumulator_ -= kStep;
        ++steps;
        if (!world_ || !running_) break;
    }
    // A long stall is dropped rather than caught up.
    if (accumulator_ >= kStep) accumulator_ = 0;
    for (auto& b : bodylist_)
        b->syncSprite();
}

void TLPhysics::step() {
    if (!world_) return;
    stepping_ = true;
    world_->Step(static_cast<float>(kStep), velocityIterations_, positionIterations_);
    stepping_ = false;
    flushRemovals();
}

void TLPhysics::flushRemovals() {
    auto joints = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (auto& j : joints)
        removeJoint(*j);
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (auto& b : bodies)
        removeBody(*b);
}

// --- removal ---

void TLPhysics::renumberBodies() {
    for (std::size_t i = 0; i < bodylist_.size(); ++i)
        bodylist_[i]->indexinlist = static_cast<int>(i + 1);
}

void TLPhysics::removeBody(TLBody& body) {
    if (body.removed_) return;
    if (stepping_) {
        // The world is locked inside a step: the body goes right after it.
        auto self = body.shared_from_this();
        if (std::find(pendingBodies_.begin(), pendingBodies_.end(), self) == pendingBodies_.end())
            pendingBodies_.push_back(self);
        return;
    }
    auto keep = body.shared_from_this();
    body.removed_ = true;
    // Its joints first, each once (a gear joint on one of them with it).
    const auto joints = body.jointlist;
    for (auto& j : joints)
        removeJoint(*j);
    if (world_ && body.body) world_->DestroyBody(body.body);  // the world drops any joint left
    body.body = nullptr;
    for (auto& f : body.fixturelist)
        f->fixture = nullptr;
    if (auto obj = body.sprite.lock()) {
        obj->isPhysical = false;
        if (obj->prop) obj->prop->setDeck(nullptr);  // it shows nothing
    }
    if (auto rect = body.rectangle.lock()) {
        rect->isPhysical = false;
        if (rect->prop) rect->prop->setDeck(nullptr);
    }
    auto it = std::find(bodylist_.begin(), bodylist_.end(), keep);
    if (it != bodylist_.end()) bodylist_.erase(it);
    renumberBodies();
}

void TLPhysics::removeJoint(TLJoint& joint) {
    if (joint.removed_) return;
    if (stepping_) {
        auto self = joint.shared_from_this();
        if (std::find(pendingJoints_.begin(), pendingJoints_.end(), self) == pendingJoints_.end())
            pendingJoints_.push_back(self);
        return;
    }
    auto keep = joint.shared_from_this();
    // A gear joint coupling this one goes first: it holds the world joint.
    const auto all = jointlist_;
    for (auto& g : all) {
        if (g->type != "gear" || g.get() == &joint) continue;
        if (g->gearJointA.lock() == keep || g->gearJointB.lock() == keep) removeJoint(*g);
    }
    if (world_ && joint.joint) {
        b2Joint* j = joint.joint;
        joint.joint = nullptr;
        world_->DestroyJoint(j);
    }
    forgetJoint(joint);
}

void TLPhysics::forgetJoint(TLJoint& joint) {
    joint.removed_ = true;
    joint.joint = nullptr;
    auto keep = joint.shared_from_this();
    auto out = [&](std::vector<std::shared_ptr<TLJoint>>& list) {
        auto it = std::find(list.begin(), list.end(), keep);
        if (it != list.end()) list.erase(it);
    };
    out(jointlist_);
    for (std::size_t i = 0; i < jointlist_.size(); ++i)
        jointlist_[i]->indexingloballist = static_cast<int>(i + 1);
    for (auto& end : {joint.bodyA.lock(), joint.bodyB.lock()}) {
        if (!end) continue;
        out(end->jointlist);
        // Each joint left records its new place under the end at which it
        // meets that body.
        for (std::size_t i = 0; i < end->jointlist.size(); ++i) {
            auto& j = *end->jointlist[i];
            if (j.bodyA.lock() == end)
                j.indexinbodyAlist = static_cast<int>(i + 1);
            else
                j.indexinbodyBlist = static_cast<int>(i + 1);
        }
    }
}

std::shared_ptr<TLBody> bodyOf(const TLObject& object) {
    if (!object.isPhysical) return nullptr;
    return std::dynamic_pointer_cast<TLBody>(object.physicObject);
}

template <>
TLPhysics& host::defaultPort<TLPhysics>() {
    // Never destroyed: the frame loop may still hold its step at exit.
    static TLPhysics* world = new TLPhysics();
    return *world;
}

}  // namespace cragholm
