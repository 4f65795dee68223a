#pragma once
// A dark outline (or a shadow) of a text box, as a prop of its own: it draws
// the box's shown glyphs, each copy set off by one of its offsets, in one
// colour at a share of the text's own strength. It reads the text when it
// draws, so it follows the words, size, place and fading of its text with no
// work between frames; placed on the text's layer below the text, it is
// drawn just under it. Its own location, rotation and scale are not used.
#include <memory>
#include <utility>
#include <vector>

#include "host/sdl/prop.hpp"
#include "host/sdl/text_box.hpp"

namespace cragholm::host {

class TextShade final : public Prop {
  public:
    // Copies set off by each offset (world units), drawn in that order.
    TextShade(std::weak_ptr<const TextBox> text, std::vector<Point> offsets, Color color,
              double alphaShare);

    const std::vector<Point>& offsets() const { return offsets_; }

    // Nothing when the text is gone, on another layer than this shade's (or
    // on none), hidden or transparent.
    void draw(DrawList& out, const Affine& worldToWindow) const override;
    // Never the target of a point: it has no box of its own.
    bool modelBounds(Rect& out) const override;
    // The text's lines may run past its box.
    bool drawsInsideBox() const override { return false; }

  private:
    std::weak_ptr<const TextBox> text_;
    std::vector<Point> offsets_;
    Color color_;
    double alphaShare_;
};

}  // namespace cragholm::host
