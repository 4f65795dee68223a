/*
 * Maps the design area onto the window, keeps the list of display objects in step with the layers
 * that draw them, and finds the objects under a window point. Adding an object puts its prop on a
 * layer and gives it a 1-based position in sprites; removal renumbers the rest, and holds tells a
 * current position from a stale one. The render table sets the drawing order and, read backwards,
 * the hit order, so an object is found only while its layer is in the table and it is still in the
 * list.
 */
#include "tiralon/tl_screen.hpp"

#include <algorithm>

#include "core/log.hpp"
#include "host/sdl/display.hpp"
#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {
// Returned by reference so that setCurrent can replace it; empty until then.
std::shared_ptr<TLScreen>& currentSlot() {
    static std::shared_ptr<TLScreen> screen;
    return screen;
}
}  // namespace

std::shared_ptr<TLScreen> TLScreen::current() {
    return currentSlot();
}
void TLScreen::setCurrent(std::shared_ptr<TLScreen> screen) {
    currentSlot() = std::move(screen);
}

void TLScreen::initWith(double W, double H, double Sw, double Sh, double Rw, double Rh) {
    width = W;
    height = H;
    XY scale{W, -H}, offset{-1, 1};
    // Widens the mapping when the window differs from the target. W 400, Sw 800 and Rw 1000 give m
    // 200, k 1.2, Ws 480, Vw 960 and ox -0.833. If only the heights differ, k is 1 and the values
    // equal those of the other branch.
    if (Rw != Sw || Rh != Sh) {
        const double m = Rw - Sw;
        const double k = 1 + m / Rw;
        const double Ws = W * k;
        const double Vw = Sw * k;
        const double ox = -1 + ((Ws - W) / 2) / Ws * 2;
        print("Offsetting Screen :", W, m, k, Ws, Vw, ox);
        viewport->setSize(0, 0, Vw, Sh);
        scale = {Ws, -H};
        offset = {ox, 1};
    } else {
        viewport->setSize(0, 0, Sw, Sh);
    }
    viewport->setScale(scale.x, scale.y);
    viewport->setOffset(offset.x, offset.y);
    viewport_info.scale = scale;
    viewport_info.offset = offset;
    viewport_info.init = {scale, offset};
}

void TLScreen::initLetterboxed(double W, double H, double Rw, double Rh) {
    width = W;
    height = H;
    // The smaller ratio lets the whole design fit: 400 by 300 in 1000 by 600 gives k 2 and side
    // bars of 100. A design side of 0 or less gives 0 instead of a division by zero.
    const double k = W > 0 && H > 0 ? std::min(Rw / W, Rh / H) : 0;
    const double mx = (Rw - W * k) / 2, my = (Rh - H * k) / 2;
    viewport->setSize(mx, my, mx + W * k, my + H * k);
    const XY scale{W, -H}, offset{-1, 1};
    viewport->setScale(scale.x, scale.y);
    viewport->setOffset(offset.x, offset.y);
    viewport_info.scale = scale;
    viewport_info.offset = offset;
    viewport_info.init = {scale, offset};
}

void TLScreen::setRenderTable(std::vector<std::shared_ptr<host::Layer>> table) {
    renderedLayers = std::move(table);
    host::display().setRenderTable(renderedLayers);
}

// Comparing the pointer as well as the range rejects an id left over from a removed object.
bool TLScreen::holds(const TLObject& object) const {
    const int i = object.idInScreen;
    return i >= 1 && i <= static_cast<int>(sprites.size()) && sprites[i - 1].get() == &object;
}

void TLScreen::addTLObject(const std::shared_ptr<TLObject>& object,
                           const std::optional<std::string>& layerId) {
    if (!object || !layerId) return;
    auto it = layers.find(*layerId);
    if (it == layers.end() || !it->second) return;
    object->layerId = *layerId;
    if (object->prop) it->second->insertProp(object->prop);
    // Needs the screen to be owned by a shared_ptr, as create() makes it.
    object->setParentScene(shared_from_this());
    object->updateLocation();
    sprites.push_back(object);
    object->idInScreen = static_cast<int>(sprites.size());
    numSprites = static_cast<int>(sprites.size());
}

void TLScreen::removeTLObject(const std::shared_ptr<TLObject>& object) {
    if (!object) return;
    if (object->layerId && object->prop) {
        auto it = layers.find(*object->layerId);
        if (it != layers.end() && it->second && object->prop->layer() == it->second.get()) {
            it->second->removeProp(object->prop.get());
        }
    }
    if (holds(*object)) {
        const int i = object->idInScreen;
        sprites.erase(sprites.begin() + (i - 1));
        // Closes the gap in the ids: removing id 2 of 4 turns 3 and 4 into 2 and 3.
        for (int j = i - 1; j < static_cast<int>(sprites.size()); ++j)
            sprites[j]->idInScreen = j + 1;
    }
    numSprites = static_cast<int>(sprites.size());
}

std::vector<std::shared_ptr<TLObject>> TLScreen::getObjectsWithHighestLevelOn(double x, double y) {
    std::vector<std::shared_ptr<TLObject>> result;
    const auto table = renderedLayers;
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        const auto& layer = *it;
        if (!layer) continue;
        host::Point p = layer->wndToWorld(x, y);
        if (stretch) {
            const Stretch& s = *stretch;
            // With ofx 50, W 1000 and gw 450, an x of 500 becomes 450 * (450 / 900) = 225.
            p = {(p.x - s.ofx) * (s.gw / (s.W - 2 * s.ofx)),
                 (p.y - s.ofy) * (s.gh / (s.H - 2 * s.ofy))};
        }
        for (const auto& prop : layer->propsAt(p.x, p.y)) {
            // The tag shows that the owner is a TLObject, which the unchecked cast below depends
            // on.
            if (prop->ownerTag != TLObject::propTag()) continue;
            auto owner = std::static_pointer_cast<TLObject>(prop->owner.lock());
            if (!owner || !holds(*owner)) continue;
            if (owner->touchable && owner->visible) result.push_back(std::move(owner));
        }
        // Stops after this layer even if nothing on it was hit, so lower layers get no clicks.
        if (layer->catchAllClicks) break;
    }
    return result;
}

}  // namespace cragholm
