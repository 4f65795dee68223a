#pragma once
// A prop: something drawn on a layer, with its location, rotation, scale,
// tint, visibility, draw priority, deck and deck index, and blend mode.
// Props are shared (the layer holds the ones placed on it); actions hold
// them weakly and end when their prop is gone.
#include <cstdint>
#include <memory>

#include "host/sdl/action.hpp"
#include "host/sdl/deck.hpp"

namespace cragholm::host {

class Layer;

class Prop : public std::enable_shared_from_this<Prop> {
  public:
    Prop() = default;
    virtual ~Prop();
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop&) = delete;

    void setLoc(double x, double y) {
        x_ = x;
        y_ = y;
        touch();
    }
    Point getLoc() const { return {x_, y_}; }
    void setRot(double degrees) {
        rot_ = degrees;
        touch();
    }
    double getRot() const { return rot_; }
    void setScl(double sx, double sy) {
        sx_ = sx;
        sy_ = sy;
        touch();
    }
    Point getScl() const { return {sx_, sy_}; }
    void setColor(double r, double g, double b, double a) { color_ = {r, g, b, a}; }
    const Color& getColor() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool getVisible() const { return visible_; }
    void setPriority(int p);
    int getPriority() const { return priority_; }
    void setDeck(std::shared_ptr<Deck> d);
    const std::shared_ptr<Deck>& getDeck() const { return deck_; }
    void setIndex(int i) {
        index_ = i;
        touch();
    }
    int getIndex() const { return index_; }
    void setBlendMode(BlendMode m) { blend_ = m; }
    BlendMode getBlendMode() const { return blend_; }

    // Timed changes over `span` seconds (refused, null, for a span of 0 or
    // less). seek goes to the value given; move adds to the current value
    // (so moves running together add up).
    std::shared_ptr<Action> seekLoc(double x, double y, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> moveLoc(double dx, double dy, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> seekRot(double degrees, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> moveRot(double degrees, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> seekScl(double sx, double sy, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> moveScl(double dsx, double dsy, double span, Ease ease = Ease::Smooth);
    std::shared_ptr<Action> seekColor(double r, double g, double b, double a, double span,
                                      Ease ease = Ease::Smooth);

    // The map from model space to the layer's world: location, rotation,
    // scale, about the origin.
    Affine modelToWorld() const {
        if (rot_ == 0) return {sx_, 0, 0, sy_, x_, y_};
        return turnedModelToWorld();
    }
    // The world box around the prop's model box; false when there is none.
    bool worldBox(Rect& out) const;
    // Whether the world point lies inside the prop's model box.
    bool containsWorldPoint(double x, double y) const;

    // Draws the prop (only called for visible props with a deck, or for
    // props that draw themselves).
    virtual void draw(DrawList& out, const Affine& worldToWindow) const;
    // The model-space box used for point queries; false when there is none.
    virtual bool modelBounds(Rect& out) const;
    // Whether everything the prop draws lies inside its world box, so that
    // a prop whose box is off screen need not be drawn at all.
    virtual bool drawsInsideBox() const { return deck_ && deck_->drawsInsideBounds(); }

    Layer* layer() const { return layer_; }
    // Tells the layer that the prop's box may have changed: called by every
    // setter above, and needed after a change to the prop's deck in place.
    void touch();
    // The deck when it is a quad deck and the prop draws it as draw() above
    // does: the layer then draws the quad itself.
    const QuadDeck* plainQuad() const { return plainQuad_; }

    // Who this prop stands for (a display object), with a tag telling its kind.
    std::weak_ptr<void> owner;
    const void* ownerTag = nullptr;

  private:
    friend class Layer;
    Affine turnedModelToWorld() const;
    double x_ = 0, y_ = 0, rot_ = 0, sx_ = 1, sy_ = 1;
    Color color_;
    bool visible_ = true;
    int priority_ = 0;
    std::shared_ptr<Deck> deck_;
    const QuadDeck* plainQuad_ = nullptr;
    int index_ = 1;
    BlendMode blend_ = BlendMode::Normal;
    Layer* layer_ = nullptr;
    std::uint64_t order_ = 0;  // insertion order within the layer
    std::uint32_t slot_ = 0;   // position in the layer's boxes at their last rebuild
    bool moved_ = false;       // in the layer's list of props moved since then
};

}  // namespace cragholm::host
