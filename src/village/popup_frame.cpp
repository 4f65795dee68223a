/*
 * Builds the common popup frame on a layer and returns its parts to the caller. create computes
 * the centred box first, because the background, the close button and the title are all placed
 * from it; text does the same conversion for the content a popup adds later.
 */
#include "village/popup_frame.hpp"

#include "core/sound.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/ui_utils.hpp"

namespace cragholm::PopupFrame {

Frame create(const std::string& layerId, const std::string& title, TLButton::Callback onClose,
             double titleLeft, double titleRight, TLJustify titleAlignment) {
    Frame frame;
    frame.box = UIUtils::centredBox(kWidth, kHeight);
    TLShapeOptions black;
    black.layer = layerId;
    black.rgb = {0, 0, 0};
    frame.dim = TLFactory::createRect(0, 0, TLFactory::width, TLFactory::height, black);
    frame.dim->setAlpha(0.75);
    frame.dim->setLevel(0);
    frame.background = UIUtils::createPopupBackground(frame.box, layerId);
    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    const double closeLeft = kWidth - kCorner - closeWidth;
    // An empty handler leaves frame.closeButton null, so callers have to test it.
    if (onClose) {
        frame.closeButton = UIUtils::createActionButton(
            "close", std::nullopt, frame.box.top + kTitleTop, frame.box.left + closeLeft, layerId,
            kLevel, [onClose = std::move(onClose)](TLEvent* e) {
                playSoundFX("menu_click");
                onClose(e);
            });
    }
    // By default the title stops 10 short of the close button: with a button 48 wide, closeLeft is
    // 492, the right margin 118 and the title 600 - 60 - 118 = 422 wide. The space is kept even
    // when there is no button.
    const double right = titleRight > 0 ? titleRight : kWidth - closeLeft + 10;
    frame.title = text(frame, layerId, title,
                       {kTitleTop, titleLeft, kWidth - titleLeft - right, kTitleHeight}, "heading",
                       38, titleAlignment);
    frame.title->setTextColor(255, 255, 0);
    return frame;
}

std::shared_ptr<TLText> text(const Frame& frame, const std::string& layerId,
                             const std::string& string, const SceneParams& inBox,
                             const std::string& fontRole, double size, TLJustify alignment) {
    return UIUtils::createRoleText(
        layerId, string,
        {frame.box.top + inBox.top, frame.box.left + inBox.left, inBox.width, inBox.height},
        fontRole, size, alignment, kLevel);
}

}  // namespace cragholm::PopupFrame
