#pragma once
// What the tavern and the blacksmith share: a popup in the village's frame
// that sells the current hero something for gold, answers whether the hero
// changed when it closes (back, its close button, or a purchase), and shows
// a toast instead when the gold does not cover the price.
#include <memory>
#include <string>

#include "core/sound.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/popup_frame.hpp"

namespace cragholm {

class Hero;

class UpkeepPopup : public Popup<bool> {
  public:
    UpkeepPopup(std::string baseName, std::shared_ptr<Hero> hero, Callback done)
        : Popup(std::move(baseName), std::move(done)), hero_(std::move(hero)) {}

  protected:
    // The frame with its title, kept under "dim", "bg", "title", "btnClose".
    PopupFrame::Frame keepFrame(const std::string& title) {
        auto frame = PopupFrame::create(layerId(), title, guarded([this] { leave(); }));
        keep("dim", frame.dim);
        keep("bg", frame.background);
        keep("title", frame.title);
        keep("btnClose", frame.closeButton);
        return frame;
    }
    // After a purchase: paid, it closes reporting the change; otherwise the
    // toast tells the player the gold is short and the popup stays.
    void afterPurchase(bool paid, const std::string& needGold) {
        if (!paid) {
            UIUtils::showToast(layerId(), needGold, std::nullopt, {}, "top");
            return;
        }
        heroUpdated_ = true;
        leave();
    }
    void leave() { close(heroUpdated_); }
    KeyAnswer onBack() override {
        leave();
        return KeyAnswer::handled;
    }

    std::shared_ptr<Hero> hero_;

  private:
    bool heroUpdated_ = false;
};

}  // namespace cragholm
