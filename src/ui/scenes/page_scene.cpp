#include "ui/scenes/page_scene.hpp"

#include <algorithm>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/settings.hpp"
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
        "touch", TLWrappedEventListener::Function(guarded([this](TLEvent& e) { onTouch(e); })));
    scrollListener_ = TLListeners.addEventListener(
        "scroll", TLWrappedEventListener::Function(guarded([this](TLEvent& e) { onWheel(e); })));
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

void PageScene::setScrollLimit(double limit) {
    limit_ = std::max(0.0, limit);
    scrollTo(offset_);
}

void PageScene::freezeScrolling(bool frozen) {
    frozen_ = frozen;
    dragStartY_.reset();
}

void PageScene::scrollTo(double offset) {
    offset_ = std::clamp(offset, 0.0, limit_);
    if (auto camera = ScenesManager::getLayerCamera(id(), listLayer())) camera->setLoc(0, offset_);
}

bool PageScene::canScroll() const {
    return isOpen() && !frozen_ && !session().gamePaused();
}

void PageScene::onTouch(const TLEvent& e) {
    if (!canScroll()) {
        dragStartY_.reset();
        return;
    }
    const double y = UIUtils::eventPosition(e, layerId()).y;
    if (e.phase == "began") {
        dragStartY_ = y;
        dragStartOffset_ = offset_;
    } else if (e.phase == "moved" && dragStartY_) {
        scrollTo(dragStartOffset_ + (*dragStartY_ - y));
    } else if (e.phase == "ended" || e.phase == "cancelled") {
        dragStartY_.reset();
    }
}

void PageScene::onWheel(const TLEvent& e) {
    if (!canScroll() || e.direction == 0) return;
    double step = e.direction < 0 ? kWheelStep : -kWheelStep;
    if (settingsGET(setting_keys::inverted_scroll) == 1) step = -step;
    scrollTo(offset_ + step);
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
