#pragma once
// The push button of every screen: up to four images at one place (default,
// over, disabled, selected) and an optional label, with a touch-down and a
// touch-up callback. A press shows the over image until the release; the
// touch-up callback runs only when the press is released over the button,
// so sliding off a pressed button cancels it. Every event a button handles
// is marked (`target_button`), so screen-wide listeners can ignore it.
//
// The button is not itself drawn: its images and its label are, and its
// handlers sit on its images.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/action.hpp"
#include "tiralon/tl_event.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

class TLObject;
class TLText;

class TLButton : public TLNode {
  public:
    // Called with the event; a button fired by trigger() passes none.
    using Callback = std::function<void(TLEvent* event)>;

    static std::shared_ptr<TLButton> create();
    std::string getType() const override { return "TLButton"; }

    // Stores the images and the label and installs the touch handlers on the
    // default and over images.
    void initWith(std::shared_ptr<TLObject> defaultImage, std::shared_ptr<TLObject> overImage,
                  std::shared_ptr<TLObject> disabledImage, std::shared_ptr<TLObject> selectedImage,
                  std::shared_ptr<TLText> label, std::optional<double> width = std::nullopt,
                  std::optional<double> height = std::nullopt);

    void setOnTouchDown(Callback cb) { onTouchDown_ = std::move(cb); }
    void setOnTouchUp(Callback cb) { onTouchUp_ = std::move(cb); }
    // Calls the touch-up callback with no event, when the button is enabled
    // and visible and has one.
    void trigger();

    void enable();
    void disable();
    void setSelected(bool selected);
    void setVisible(bool visible) override;
    void assignVisible(bool v) override { setVisible(v); }
    // Moves the label's and every image's top-left corner to (left, top), as
    // a timed move when a duration is given.
    void setTopLeftLocation(double top, double left, double duration = 0,
                            host::Ease ease = host::Ease::Linear);
    // The label, the default and the over image.
    void setAlpha(double alpha) override;
    // The label and every image.
    void setLevel(int level) override;
    void setText(const std::string& text);
    // Records the group on the button, its label and every image.
    void setParentGroup(const std::shared_ptr<TLGroup>& group) override;
    void setIDInGroup(int id) { idInGroup = id; }
    // The location of the default image's drawable.
    std::pair<double, double> getLoc();
    void remove() override;

    // The centre: writing it moves every image there and the label to the
    // default image's top-left corner shifted by the offsets.
    double x() override;
    double y() override;
    void assignX(double v) override;
    void assignY(double v) override;
    host::Prop* getProp() const override;
    // The drawables of the images present (default, over, disabled,
    // selected), then the label's.
    std::vector<host::Prop*> getAllProps() const;

    const std::shared_ptr<TLText>& getLabel() const { return text; }
    const std::shared_ptr<TLObject>& getDefaultImage() const { return defaultImage_; }
    const std::shared_ptr<TLObject>& getOverImage() const { return overImage_; }
    const std::shared_ptr<TLObject>& getDisabledImage() const { return disabledImage_; }
    const std::shared_ptr<TLObject>& getSelectedImage() const { return selectedImage_; }

    std::shared_ptr<TLText> text;  // the label
    bool enabled = true;
    bool visible = true;
    bool selected = false;
    double recordX = 0, recordY = 0;
    double originalWidth = 0, originalHeight = 0;
    double xOffset = 0, yOffset = 0;

  protected:
    TLButton() = default;

  private:
    void place();
    bool live() const { return enabled && visible; }
    void mark(TLEvent& e);

    std::shared_ptr<TLObject> defaultImage_, overImage_, disabledImage_, selectedImage_;
    Callback onTouchDown_, onTouchUp_;
};

}  // namespace cragholm
