/*
 * Provides the common frame of a scrolling page: title, list layer, close button position and
 * helpers for centred pictures and texts. build runs the fixed sequence and calls layOut and
 * buildHud for the page's own content; close hands control back through done_.
 */
#include "ui/scenes/page_scene.hpp"

#include <algorithm>

#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kGap = 10;
constexpr int kHudLevel = 10;

}  // namespace

// The base class is initialised first and reads the names before page is moved into page_.
PageScene::PageScene(Page page, Done onSceneCompleted)
    : ScrollingScreen({page.baseName, page.pageName, nullptr}),
      page_(std::move(page)),
      done_(std::move(onSceneCompleted)) {}

void PageScene::build() {
    startScreen();
    scene_ = getSceneParams();
    buildListFrame({page_.title, page_.titleWidth, 1, kHudLevel});
    // The page starts unable to scroll. This comes before layOut, so that a bound set there is not
    // overwritten.
    scroll().setBound(listLayer(), 0);
    scroll().setActive(listLayer());
    layOut();
    buildHud();
    listenForScrolling();
}

double PageScene::closeButtonLeft() const {
    auto header = objectAs<TLObject>("header");
    const double headerWidth = header ? header->getOriginalWidth() : scene_.width;
    // A header 500 wide at left 0 gives 510, unless the base class's position lies further left.
    return std::min(scene_.left + headerWidth + kGap, ScrollingScreen::closeButtonLeft());
}

const Hero* PageScene::reportedHero() const {
    return session().hero.get();
}

void PageScene::close() {
    closeScreen([this] {
        // Runs from closeScreen's callback, and an empty done_ is allowed.
        if (done_) done_();
    });
}

std::shared_ptr<TLText> PageScene::pageText(const std::string& name, const std::string& text,
                                            const SceneParams& box, const std::string& fontRole,
                                            double size, TLJustify alignment, TLJustify valignment,
                                            RGB rgb, const std::string& layerSuffix) {
    auto t = UIUtils::createRoleText(layerId(layerSuffix), text, box, fontRole, size, alignment,
                                     kHudLevel, valignment);
    if (!t) return nullptr;
    t->setTextColor(rgb[0], rgb[1], rgb[2]);
    return name.empty() ? keep(t) : keep(name, t);
}

std::shared_ptr<TLObject> PageScene::centredImage(const std::string& name, const std::string& file,
                                                  double top, const std::string& layerSuffix) {
    auto image = TLFactory::createImage(UIUtils::commonPath(file), place(top, 0, layerSuffix));
    if (!image) return nullptr;
    // Placed again once the width is known: 200 wide in a scene of 1024 starts 412 from its left
    // edge.
    image->setTopLeftLocation(top, scene_.left + (scene_.width - image->getOriginalWidth()) / 2);
    image->setLevel(kHudLevel);
    return keep(name, image);
}

}  // namespace cragholm
