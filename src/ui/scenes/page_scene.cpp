#include "ui/scenes/page_scene.hpp"

#include <algorithm>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/sound.hpp"
#include "tiralon/tl_listeners.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kHeaderTitleTop = 11;  // the title box and the close button, below the top
constexpr double kGap = 10;
constexpr int kHudLevel = 10;

Scene::Options pageOptions(std::string baseName) {
    Scene::Options o;
    o.baseName = std::move(baseName);
    o.exclusive = true;
    o.catchAllClicks = true;
    return o;
}

}  // namespace

PageScene::PageScene(Page page, Done onSceneCompleted)
    : Scene(pageOptions(page.baseName)),
      page_(std::move(page)),
      done_(std::move(onSceneCompleted)) {}

void PageScene::build() {
    Analytics::onScreenChanged(page_.pageName, "open", session().hero.get());
    scene_ = getSceneParams();
    addLayer("list");
    addLayer("HUD");
    setRenderTable({"", "list", "HUD"});
    scroll_.emplace(id(), layerId());
    scroll_->setBound(listLayer(), 0);
    scroll_->setActive(listLayer());

    if (!config().low_memory) {
        keep("bg",
             UIUtils::createSceneBackgroundImage(
                 UIUtils::commonPath(UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") + ".jpg"),
                 layerId()));
    }
    auto header = UIUtils::createSceneHeader(scene_.top, scene_.left, hudLayer(), 1, page_.title,
                                             page_.titleWidth);
    keep("header", header.image);
    if (header.title) {
        keep("title", header.title);
        UIUtils::fitTextInBox(*header.title, 24);
    }
    keep("btnClose",
         UIUtils::createActionButton("close", std::nullopt, scene_.top + kHeaderTitleTop,
                                     closeButtonLeft(), hudLayer(), kHudLevel, guarded([this] {
                                         playSoundFX("menu_click");
                                         close();
                                     })));
    layOut();
    buildHud();

    touchListener_ = TLListeners.addEventListener(
        "touch", TLWrappedEventListener::Function(guarded([this](TLEvent& e) {
            if (isOpen()) scroll_->onTouch(e);
        })));
    scrollListener_ = TLListeners.addEventListener(
        "scroll", TLWrappedEventListener::Function(guarded([this](TLEvent& e) {
            if (isOpen()) scroll_->onWheel(e);
        })));
}

double PageScene::closeButtonLeft() const {
    const double closeWidth = UIUtils::action_btn_info().at("close").width;
    auto header = objectAs<TLObject>("header");
    const double headerWidth = header ? header->getOriginalWidth() : scene_.width;
    const double right = scene_.left + scene_.width - closeWidth - kGap;
    return std::min(scene_.left + headerWidth + kGap, right);
}

bool PageScene::close() {
    if (!isOpen()) return false;
    TLListeners.removeEventListener("touch", touchListener_);
    TLListeners.removeEventListener("scroll", scrollListener_);
    return closeScene([this] {
        Analytics::onScreenChanged(page_.pageName, "close", session().hero.get());
        if (done_) done_();
    });
}

double PageScene::scrollOffset() const {
    return scroll_ ? scroll_->offset(listLayer()) : 0;
}

double PageScene::scrollLimit() const {
    return scroll_ ? scroll_->bound(listLayer()).value_or(0) : 0;
}

void PageScene::setScrollLimit(double limit) {
    if (scroll_) scroll_->setBound(listLayer(), limit);
}

void PageScene::freezeScrolling(bool frozen) {
    if (scroll_) scroll_->freeze(frozen);
}

void PageScene::scrollTo(double offset) {
    if (scroll_) scroll_->scrollTo(offset);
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
    image->setTopLeftLocation(top, scene_.left + (scene_.width - image->getOriginalWidth()) / 2);
    image->setLevel(kHudLevel);
    return keep(name, image);
}

}  // namespace cragholm
