/*
 * Shows one picture on a quad centred on its position, and sends moves and events to whichever
 * object is in charge of them. Loading builds the padded image, the quad and the prop; after that
 * the position setters and getters ask inPhysicsMode and use the body if there is one, the prop or
 * the stored fields if not. The stored x and y are written in both modes.
 */
#include "tiralon/extras/rectangle/tl_rectangle.hpp"

#include "core/log.hpp"
#include "host/sdl/deck.hpp"
#include "host/sdl/texture.hpp"
#include "tiralon/tl_input_manager.hpp"

namespace cragholm {

TLRectangle::~TLRectangle() {
    // Its body would go on colliding, unseen, with nothing to carry.
    if (physicObject) physicObject->remove();
}

bool TLRectangle::initWith(const std::string& path) {
    visible = true;
    childrenSize = 0;
    children.clear();
    alpha = 1;
    return loadImage(path);
}

bool TLRectangle::loadImage(const std::string& path) {
    name = path;
    auto loaded = host::Image::load(path);
    if (!loaded || loaded->width() <= 0 || loaded->height() <= 0) {
        print("[WARN] TLRectangle: cannot load the picture", path);
        return false;
    }
    const double w = loaded->width(), h = loaded->height();
    originalWidth = w;
    originalHeight = h;
    // If a 100 by 60 picture is padded to 128 by 64, the quad still spans -50 to 50 and -30 to 30,
    // while the texture coordinates stop at 100/128 = 0.78125 and 60/64 = 0.9375, which keeps the
    // padding out of sight.
    image = loaded->enlargedToPowerOfTwo();
    if (!image) {
        print("[WARN] TLRectangle: cannot load the picture", path);
        return false;
    }
    pow2Width = image->width();
    pow2Height = image->height();
    gfxQuad = std::make_shared<host::QuadDeck>(host::Texture::fromImage(*image),
                                               host::Rect{-w / 2, -h / 2, w / 2, h / 2},
                                               host::Rect{0, 0, w / pow2Width, h / pow2Height});
    // A new prop replaces the old one, so a raw pointer from an earlier getProp must be fetched
    // again.
    prop = std::make_shared<host::Prop>();
    prop->setDeck(gfxQuad);
    return true;
}

bool TLRectangle::inPhysicsMode() const {
    return isPhysical && physicObject;
}

void TLRectangle::setLocation(double nx, double ny) {
    if (inPhysicsMode()) {
        physicObject->assignX(nx);
        physicObject->assignY(ny);
    } else if (prop) {
        prop->setLoc(nx, ny);
    }
    x = nx;
    y = ny;
}

std::pair<double, double> TLRectangle::getLocation() const {
    return {getX(), getY()};
}

void TLRectangle::setX(double v) {
    if (inPhysicsMode()) {
        physicObject->assignX(v);
    } else if (prop) {
        prop->setLoc(currentRefX + v, y);
    }
    x = v;
}

void TLRectangle::setY(double v) {
    if (inPhysicsMode()) {
        physicObject->assignY(v);
    } else if (prop) {
        prop->setLoc(x, currentRefY + v);
    }
    y = v;
}

double TLRectangle::getX() const {
    // The simulation moves the body without passing through setX, so the stored x can lag behind
    // it.
    return inPhysicsMode() ? physicObject->x() : x;
}

double TLRectangle::getY() const {
    return inPhysicsMode() ? physicObject->y() : y;
}

void TLRectangle::setAlpha(double a) {
    alpha = a;
    if (prop) prop->setColor(1, 1, 1, a);
}

void TLRectangle::addChild(std::shared_ptr<TLNode> child) {
    children.push_back(std::move(child));
    // getChildat checks its index against this count, so it must follow every change to the
    // vector.
    childrenSize = static_cast<int>(children.size());
}

std::shared_ptr<TLNode> TLRectangle::getChildat(int index) const {
    if (index < 0 || index >= childrenSize) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

void TLRectangle::addEventListener(const std::string& eventName, std::function<void(TLEvent&)> fn) {
    if (eventName == "collision") {
        if (!inPhysicsMode()) {
            print("[WARN] TLRectangle: no physics body to report collisions", name);
            return;
        }
        if (!fn) return;
        // The wrapper owns fn and does not capture the rectangle, so it adds no ownership cycle
        // between rectangle and body.
        physicObject->setCollisionListener([fn = std::move(fn)](const TLCollisionEvent& contact) {
            TLEvent e;
            e.name = "collision";
            e.phase = contact.phase;
            fn(e);
        });
        return;
    }
    inputManager().addListenerToEvent(eventName, std::move(fn));
}

bool TLRectangle::isInRange(double px, double py) const {
    if (!visible) return false;
    const double hw = originalWidth / 2, hh = originalHeight / 2;
    // At (200, 150) a 100 by 60 picture covers x from 150 to 250 and y from 120 to 180.
    return px >= x - hw && px <= x + hw && py >= y - hh && py <= y + hh;
}

bool TLRectangle::onTouchDown(double px, double py, const TLEvent* source) {
    if (!onTouchDownListener || !isInRange(px, py)) return false;
    auto handler = onTouchDownListener;  // it may replace itself
    handler(px + originalWidth / 2, py + originalHeight / 2, source);
    return true;
}

}  // namespace cragholm
