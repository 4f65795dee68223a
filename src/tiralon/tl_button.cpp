/*
 * Keeps up to four images and a label acting as one button. Touches arrive at the default and over
 * images, whose handlers swap the two, mark the event, update the input manager's dragged target
 * and then call the button's callback. The flags enabled, visible and selected decide which images
 * show, and the first two also whether touches count. Position is read back from the default
 * image's drawable, while writes go through the recorded centre to every part. The button must be
 * owned by a shared_ptr before initWith is called.
 */
#include "tiralon/tl_button.hpp"

#include "tiralon/tl_group.hpp"
#include "tiralon/tl_input_manager.hpp"
#include "tiralon/tl_listeners.hpp"
#include "tiralon/tl_object.hpp"
#include "tiralon/tl_text.hpp"

namespace cragholm {

namespace {

// Class access for make_shared.
struct MadeButton : TLButton {
    MadeButton() = default;
};

}  // namespace

std::shared_ptr<TLButton> TLButton::create() {
    return std::make_shared<MadeButton>();
}

void TLButton::mark(TLEvent& e) {
    e.target = std::static_pointer_cast<TLButton>(shared_from_this());
    e.target_button = true;
}

void TLButton::initWith(std::shared_ptr<TLObject> defaultImage, std::shared_ptr<TLObject> overImage,
                        std::shared_ptr<TLObject> disabledImage,
                        std::shared_ptr<TLObject> selectedImage, std::shared_ptr<TLText> label,
                        std::optional<double> width, std::optional<double> height) {
    defaultImage_ = std::move(defaultImage);
    overImage_ = std::move(overImage);
    disabledImage_ = std::move(disabledImage);
    selectedImage_ = std::move(selectedImage);
    text = std::move(label);
    originalWidth = width.value_or(0);
    originalHeight = height.value_or(0);

    // The images' handlers hold the button weakly: the button owns them.
    std::weak_ptr<TLButton> weak = std::static_pointer_cast<TLButton>(shared_from_this());
    if (defaultImage_) {
        defaultImage_->setOnTouchDown([weak](TLEvent& e) {
            auto b = weak.lock();
            // The lock fails once the button is gone, and a disabled or hidden button ignores the
            // touch without marking the event.
            if (!b || !b->live()) return;
            b->mark(e);
            if (b->overImage_) {
                b->defaultImage_->setVisible(false);
                b->overImage_->setVisible(true);
            }
            // Null when there is no over image, which leaves no dragged target.
            inputManager().DRAGGED_TARGET = b->overImage_;
            // The callback is copied before the call because it may remove the button, which
            // clears the stored function while it would still be running. For the same reason it
            // comes last, after the images were used.
            if (auto cb = b->onTouchDown_) cb(&e);
        });
        defaultImage_->setOnTouchUp([weak](TLEvent& e) {
            auto b = weak.lock();
            if (!b || !b->live()) return;
            b->mark(e);
            if (b->overImage_) {
                b->overImage_->setVisible(false);
                b->defaultImage_->setVisible(true);
            }
            inputManager().DRAGGED_TARGET = b->overImage_;
            // A cancelled touch restores the look above but does not count as a press.
            if (e.phase != "cancelled")
                if (auto cb = b->onTouchUp_) cb(&e);
        });
    }
    if (overImage_) {
        overImage_->setOnTouchDown([weak](TLEvent& e) {
            auto b = weak.lock();
            if (!b || !b->live()) return;
            b->mark(e);
            inputManager().DRAGGED_TARGET.reset();
            if (auto cb = b->onTouchDown_) cb(&e);
        });
        overImage_->setOnTouchUp([weak](TLEvent& e) {
            auto b = weak.lock();
            if (!b || !b->live()) return;
            // Clears the dragged target that the press on the default image had set to this image.
            inputManager().DRAGGED_TARGET.reset();
            b->mark(e);
            b->overImage_->setVisible(false);
            b->defaultImage_->setVisible(true);
            if (e.phase != "cancelled")
                if (auto cb = b->onTouchUp_) cb(&e);
        });
    }
}

void TLButton::trigger() {
    if (!live()) return;
    if (auto cb = onTouchUp_) cb(nullptr);
}

// Uses `visible` rather than true, so enabling a hidden button does not make it appear. Without a
// disabled image the look stays the same in both states, and only live() tells them apart.
void TLButton::enable() {
    enabled = true;
    if (disabledImage_) {
        if (defaultImage_) defaultImage_->setVisible(visible);
        disabledImage_->setVisible(false);
    }
}

void TLButton::disable() {
    enabled = false;
    if (disabledImage_) {
        if (defaultImage_) defaultImage_->setVisible(false);
        disabledImage_->setVisible(visible);
    }
}

void TLButton::setSelected(bool value) {
    selected = value;
    if (selectedImage_) selectedImage_->setVisible(visible && selected);
}

// Recomputes every image from the flags. Showing a disabled, selected button displays its disabled
// and selected images; the over image is hidden in every case, so a pressed look does not outlast
// the call.
void TLButton::setVisible(bool value) {
    visible = value;
    if (text) text->setVisible(value);
    if (defaultImage_) defaultImage_->setVisible(value && enabled);
    if (overImage_) overImage_->setVisible(false);
    if (disabledImage_) disabledImage_->setVisible(value && !enabled);
    if (selectedImage_) selectedImage_->setVisible(value && selected);
}

// The recorded centre is not updated here, which is why getLoc asks the drawable first.
void TLButton::setTopLeftLocation(double top, double left, double duration, host::Ease ease) {
    if (text) text->setTopLeftLocation(top, left, duration, ease);
    for (auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img) (*img)->setTopLeftLocation(top, left, duration, ease);
}

// The disabled and selected images keep their alpha, unlike in an ALPHA transition, which reaches
// all images through getAllProps.
void TLButton::setAlpha(double alpha) {
    if (text) text->setAlpha(alpha);
    if (defaultImage_) defaultImage_->setAlpha(alpha);
    if (overImage_) overImage_->setAlpha(alpha);
}

void TLButton::setLevel(int level) {
    if (text) text->setLevel(level);
    for (auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img) (*img)->setLevel(level);
}

void TLButton::setText(const std::string& value) {
    if (text) text->setText(value);
}

void TLButton::setParentGroup(const std::shared_ptr<TLGroup>& group) {
    TLNode::setParentGroup(group);
    if (text) text->setParentGroup(group);
    for (auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img) (*img)->setParentGroup(group);
}

// Tries the default image's drawable, then that image's recorded position, and the button's own
// record only if it has no default image. During a timed move the result is thus the drawable's
// present place.
std::pair<double, double> TLButton::getLoc() {
    if (!defaultImage_) return {recordX, recordY};
    if (auto* p = defaultImage_->getProp()) {
        const auto loc = p->getLoc();
        return {loc.x, loc.y};
    }
    return {defaultImage_->recordX, defaultImage_->recordY};
}

double TLButton::x() {
    return getLoc().first;
}

double TLButton::y() {
    return getLoc().second;
}

void TLButton::place() {
    for (auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img) (*img)->setLocation(recordX, recordY);
    // Half the image size leads from the centre to the top-left corner: centre x 200, width 120
    // and xOffset 5 put the label at 200 - 60 + 5 = 145. Without a default image there is no
    // corner to start from, and the label stays put.
    if (text && defaultImage_)
        text->setLocation(recordX - defaultImage_->originalWidth / 2 + xOffset,
                          recordY - defaultImage_->originalHeight / 2 + yOffset);
}

// The axis not written is taken from where the button is, which a move by
// setTopLeftLocation may have changed.
void TLButton::assignX(double v) {
    recordX = v;
    // Must be read before place(), which moves the images to the recorded centre and would
    // overwrite the present y.
    recordY = y();
    place();
}

void TLButton::assignY(double v) {
    recordX = x();
    recordY = v;
    place();
}

host::Prop* TLButton::getProp() const {
    return defaultImage_ ? defaultImage_->getProp() : nullptr;
}

// Images without a drawable are left out, so no entry is null. Hidden images are included. The
// order matters to TLTransition, where the last prop that starts an action carries the completion.
std::vector<host::Prop*> TLButton::getAllProps() const {
    std::vector<host::Prop*> props;
    for (const auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img && (*img)->getProp()) props.push_back((*img)->getProp());
    if (text && text->getProp()) props.push_back(text->getProp());
    return props;
}

void TLButton::remove() {
    // Taken out first: a handler may remove its own button mid-dispatch.
    auto keep = shared_from_this();
    if (text) text->remove();
    for (auto* img : {&defaultImage_, &overImage_, &disabledImage_, &selectedImage_})
        if (*img) (*img)->remove();
    if (auto g = getParentGroup()) g->removeChild(idInGroup);
    // The base version is named explicitly because the override would also pass the null group to
    // the label and images, which were removed above.
    TLNode::setParentGroup(nullptr);
    text.reset();
    defaultImage_.reset();
    overImage_.reset();
    disabledImage_.reset();
    selectedImage_.reset();
    // A handler that is running works on its own copy of the callback, so clearing these does not
    // destroy the function being executed.
    onTouchDown_ = nullptr;
    onTouchUp_ = nullptr;
}

}  // namespace cragholm
