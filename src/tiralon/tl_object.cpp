/*
 * Keeps a display object's recorded fields and its engine drawable in step. Location and rotation
 * belong to the physics body while there is one, otherwise to the drawable, and the record fields
 * answer when neither exists. Writes pass through the assign methods, which a kind can override;
 * lockPropUpdate keeps those writes off the drawable while setLocation or setVisible handles it
 * directly. Touch events are matched to a handler by phase, contacts are forwarded from the body,
 * and remove() undoes the placement step by step.
 */
#include "tiralon/tl_object.hpp"

#include <algorithm>

#include "host/sdl/particle_draw.hpp"
#include "tiralon/tl_group.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm {

// The address of the static is the tag: it is unique in the program, so comparing pointers is
// enough and the value is irrelevant.
const void* TLObject::propTag() {
    static const char tag = 0;
    return &tag;
}

std::shared_ptr<TLObject> TLObject::create() {
    // The constructor is protected, which rules out std::make_shared here.
    return std::shared_ptr<TLObject>(new TLObject());
}

TLObject::~TLObject() = default;

void TLObject::attachProp(std::shared_ptr<host::Prop> p) {
    prop = std::move(p);
    if (!prop) return;
    // shared_from_this() needs an owning shared_ptr, so a drawable cannot be attached from a
    // constructor.
    auto self = std::static_pointer_cast<TLObject>(shared_from_this());
    // The type is erased from a TLObject pointer, so code that recognises propTag() must cast back
    // to exactly TLObject.
    prop->owner = std::static_pointer_cast<void>(self);
    prop->ownerTag = propTag();
    prop->setPriority(1);
    // Values written before there was a drawable take effect now: assignX(40) on a bare object
    // puts the new prop at x = 40.
    prop->setLoc(recordX, recordY);
    prop->setRot(recordRotation);
}

// --- field rules ---

double TLObject::x() {
    // The body's value is also recorded, so reads still have an answer once the body is gone.
    if (isPhysical && physicObject) return recordX = physicObject->x();
    if (prop) {
        // Both coordinates are recorded, not just x. During a timed move this gives the current
        // point, not the destination.
        const auto p = prop->getLoc();
        recordX = p.x;
        recordY = p.y;
    }
    return recordX;
}

double TLObject::y() {
    if (isPhysical && physicObject) return recordY = physicObject->y();
    if (prop) {
        const auto p = prop->getLoc();
        recordX = p.x;
        recordY = p.y;
    }
    return recordY;
}

double TLObject::rotation() {
    if (isPhysical && physicObject) return recordRotation = physicObject->rotation();
    return prop ? prop->getRot() : recordRotation;
}

void TLObject::assignX(double v) {
    recordX = v;
    // The body receives the write even while lockPropUpdate is set; the lock only shields the
    // drawable.
    if (isPhysical && physicObject) return physicObject->assignX(v);
    if (!lockPropUpdate && prop) prop->setLoc(v, recordY);
}

void TLObject::assignY(double v) {
    recordY = v;
    if (isPhysical && physicObject) return physicObject->assignY(v);
    if (!lockPropUpdate && prop) prop->setLoc(recordX, v);
}

void TLObject::assignRotation(double v) {
    recordRotation = v;
    if (isPhysical && physicObject) return physicObject->assignRotation(v);
    if (!lockPropUpdate && prop) prop->setRot(v);
}

void TLObject::assignVisible(bool v) {
    visible = v;
    setVisible(v);
}

void TLObject::assignScaleX(double v) {
    scaleX = v;
    setScaleX(v);
}

void TLObject::assignScaleY(double v) {
    scaleY = v;
    setScaleY(v);
}

void TLObject::assignFrame(int f) {
    if (isAnim && prop) prop->setIndex(f);
}

int TLObject::frame() {
    return prop ? prop->getIndex() : 0;
}

// --- location ---

std::shared_ptr<host::Action> TLObject::setLocation(double nx, double ny, double duration,
                                                    host::Ease ease) {
    // Stays null for a body, an immediate move, a locked drawable or no drawable, so a caller must
    // test it before waiting on it.
    std::shared_ptr<host::Action> move;
    if (isPhysical && physicObject) {
        // The body is moved at once; a timed move would fight the world.
        assignX(nx);
        assignY(ny);
        return move;
    }
    if (!lockPropUpdate && prop) {
        if (duration > 0) {
            move = prop->seekLoc(nx, ny, duration, ease);
        } else {
            prop->setLoc(nx, ny);
        }
    }
    // The assign calls must only record here. Without the lock they would set the drawable to the
    // destination at once, although a timed move has just started.
    lockPropUpdate = true;
    assignX(nx);
    assignY(ny);
    lockPropUpdate = false;
    return move;
}

std::shared_ptr<host::Action> TLObject::setTopLeftLocation(double top, double left, double duration,
                                                           host::Ease ease) {
    // The vertical coordinate comes first. With a size of 100 by 40, top 10 and left 20 give the
    // centre (70, 30).
    return setLocation(left + originalWidth / 2, top + originalHeight / 2, duration, ease);
}

std::pair<double, double> TLObject::topLeftToXY(double top, double left) const {
    return {left + originalWidth / 2, top + originalHeight / 2};
}

void TLObject::updateLocation() {
    const double cx = x(), cy = y();
    setLocation(cx, cy);
}

std::pair<double, double> TLObject::getLocation() {
    const double cx = x();
    return {cx, y()};
}

void TLObject::setX(double v) {
    if (isPhysical && physicObject) return assignX(v);
    // Read before recordX is written, because y() refreshes both records from the drawable and
    // would overwrite the new x. It also keeps the drawable's current y: a prop at (10, 50) goes
    // to (30, 50) on setX(30).
    const double cy = y();
    if (prop) prop->setLoc(v, cy);
    recordX = v;
}

void TLObject::setY(double v) {
    if (isPhysical && physicObject) return assignY(v);
    const double cx = x();
    if (prop) prop->setLoc(cx, v);
    recordY = v;
}

// --- size, scale, level ---

void TLObject::setScale(double sx, double sy) {
    if (prop) prop->setScl(sx, sy);
    originalWidth *= sx;
    originalHeight *= sy;
}

void TLObject::setScaleX(double v) {
    // setScl takes both factors, so the current y factor is read back and passed on unchanged.
    if (prop) prop->setScl(v, prop->getScl().y);
    originalWidth *= v;
}

void TLObject::setScaleY(double v) {
    if (prop) prop->setScl(prop->getScl().x, v);
    originalHeight *= v;
}

void TLObject::flipHorizontal() {
    // An unset scale counts as 1, so a first flip writes -1 and a width of 100 becomes -100;
    // isInRange() takes the absolute value.
    assignScaleX(-scaleX.value_or(1));
}

void TLObject::flipVertical() {
    assignScaleY(-scaleY.value_or(1));
}

void TLObject::setLevel(int level) {
    if (prop) prop->setPriority(level);
    if (auto g = getParentGroup()) g->inserLevel(level);
}

int TLObject::getLevel() const {
    return prop ? prop->getPriority() : 0;
}

void TLObject::bringToFront() {
    if (auto g = getParentGroup()) g->bringToFront(*this);
}

void TLObject::sendToBottom() {
    if (auto g = getParentGroup()) g->sendToBottom(*this);
}

void TLObject::putOver(TLObject& other) {
    // Over an object at level 4 this one gets 5; an object without a drawable counts as level 0.
    // Going through setLevel also passes the level to the parent group.
    setLevel(other.getLevel() + 1);
}

// --- visibility, colour, touch ---

void TLObject::setVisible(bool v) {
    if (lockPropUpdate) return;
    lockPropUpdate = true;
    assignVisible(v);  // stores it; the nested setVisible returns at once
    lockPropUpdate = false;
    if (prop) prop->setVisible(v);
}

void TLObject::setAlpha(double a) {
    alpha = a;
    if (prop) prop->setColor(a, a, a, a);
}

void TLObject::setOnTouchDown(Handler h) {
    onTouchDownListener = std::move(h);
    touchable = true;
}

void TLObject::setOnTouchMove(Handler h) {
    onTouchMoveListener = std::move(h);
    touchable = true;
}

void TLObject::setOnTouchUp(Handler h) {
    onTouchUpListener = std::move(h);
    touchable = true;
}

void TLObject::setGlobalTouchListener(Handler h) {
    // Each slot gets its own copy of the handler, so state captured by value is not shared between
    // the phases.
    setOnTouchDown(h);
    setOnTouchMove(h);
    setOnTouchUp(std::move(h));
}

bool TLObject::isListening() const {
    return visible && (onTouchDownListener || onTouchMoveListener || onTouchUpListener);
}

bool TLObject::isInRange(double px, double py) {
    if (!visible) return false;
    const double cx = x(), cy = y();
    // A mirrored object has a negative recorded size: its box is the same.
    const double hw = std::abs(originalWidth) / 2, hh = std::abs(originalHeight) / 2;
    // A 40 by 20 object centred on (100, 50) is hit for x from 80 to 120 and y from 40 to 60.
    // Rotation is not considered.
    return px >= cx - hw && px <= cx + hw && py >= cy - hh && py <= cy + hh;
}

bool TLObject::onEvent(TLEvent& event) {
    if (!visible) return false;
    // The handler may remove this object, or replace itself: both stay
    // alive until it returns.
    auto self = shared_from_this();
    Handler h;
    if (event.phase == "began") {
        h = onTouchDownListener;
    } else if (event.phase == "moved") {
        h = onTouchMoveListener;
    } else if (event.phase == "ended" || event.phase == "cancelled") {
        // A cancelled touch also reaches the up handler, so a press that began can be finished
        // there.
        h = onTouchUpListener;
    }
    if (!h) return false;
    h(event);
    return true;
}

void TLObject::addEventListener(const std::string& eventName, Handler h) {
    if (eventName == "collision") {
        // An empty handler leaves the body's present listener alone; passing one to
        // addCollisionListener clears it.
        if (!h) return;
        addCollisionListener([h = std::move(h)](TLObject& self, const TLCollisionEvent& contact) {
            TLEvent e;
            e.name = "collision";
            e.phase = contact.phase;
            e.target = self.shared_from_this();
            h(e);
        });
        return;
    }
    touchable = true;
    auto l = TLWrappedEventListener::create();
    l->setFunction(std::move(h));
    // The listener holds its target weakly, so storing it in this object creates no ownership
    // cycle.
    l->setTarget(std::static_pointer_cast<TLObject>(shared_from_this()));
    onTouchCallBackFunction = std::move(l);
}

bool TLObject::addCollisionListener(CollisionHandler listener) {
    if (!isPhysical || !physicObject) return false;
    if (!listener) {
        physicObject->setCollisionListener(nullptr);
        return true;
    }
    physicObject->setCollisionListener(
        [listener = std::move(listener)](const TLCollisionEvent& contact) {
            // The object is taken from the contact instead of being captured, so the body's
            // listener does not keep its own object alive.
            if (contact.self) listener(*contact.self, contact);
        });
    return true;
}

std::optional<int> TLObject::addGlobalEventListener(const std::string& eventName, Handler h) {
    if (eventName == "collision") return std::nullopt;
    return inputManager().addGlobalListenerToEvent(
        eventName, std::move(h), {"", std::static_pointer_cast<TLObject>(shared_from_this())});
}

// --- placement and removal ---

void TLObject::changeLayer(const std::string& newLayer) {
    // Holds the object while it is on no layer; the screen's list might have been its last owner.
    auto self = std::static_pointer_cast<TLObject>(shared_from_this());
    auto screen = getParentScene();
    if (!screen) screen = TLScreen::current();
    if (!screen) return;
    screen->removeTLObject(self);
    screen->addTLObject(self, newLayer);
}

void TLObject::remove() {
    // The physics body goes even when the object is on no layer.
    if (isPhysical && physicObject) {
        // The local copy keeps the body alive until its remove() returns, even if physicObject is
        // reset meanwhile.
        auto body = physicObject;
        body->remove();
    }
    if (!placed()) return;
    auto self = std::static_pointer_cast<TLObject>(shared_from_this());
    auto screen = getParentScene();
    // 1. The animation timer.
    if (animation) animation->stop();
    // 2. Off the layer and out of the screen's list.
    screen->removeTLObject(self);
    // From here placed() is false, so a further remove() stops at that test and cannot give back
    // the texture use twice.
    screen_.reset();
    // 4. Out of the parent group. The link is forgotten with it: a stale
    //    position would make a later insert or removal take out whichever
    //    member stands there by then.
    if (auto g = getParentGroup()) {
        // Needs the old position, so it comes before idInGroup is cleared.
        g->removeChild(idInGroup);
        parentGroup_.reset();
        idInGroup = 0;
    }
    // 5. Text parts, animation timers.
    releaseKindParts();
    // 6. Handlers.
    onTouchDownListener = nullptr;
    onTouchUpListener = nullptr;
    onTouchMoveListener = nullptr;
    // 7. The drawable: its deck cleared and the drawable forgotten. Location
    //    reads then give the values last written or read.
    if (prop) {
        if (auto* particles = dynamic_cast<host::ParticleProp*>(prop.get())) particles->stop();
        // getPropPtr() hands out shared references, so the drawable can outlive this object's hold
        // on it. Clearing deck and owner first leaves such a remnant with no picture and no link
        // back.
        prop->setDeck(nullptr);
        prop->owner.reset();
        prop.reset();
    }
    // 8. The texture use.
    if (gfx) {
        --gfx->alloc_count;
        gfx.reset();
    }
    // 9.
    gfxQuad.reset();
    image.reset();
}

}  // namespace cragholm

namespace cragholm {
std::optional<bool> TLWrappedEventListener::isToCall(double px, double py) const {
    // A destroyed target gives nullopt, just like a listener that never had one; a hidden target
    // gives false.
    auto t = target_.lock();
    if (!t) return std::nullopt;
    return t->isInRange(px, py);
}
}  // namespace cragholm
