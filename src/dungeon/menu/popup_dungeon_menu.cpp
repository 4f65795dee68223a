/*
 * Builds the quest's menu as a scene of its own, laid out from one box that is fixed before
 * anything is placed. Objects are stored by name through keep(), and the switches are found again
 * by those names; the mission rows are also held in a list so that paging only has to show and
 * hide them. OK, close, back and a confirmed leave all end in finish(), which closes the scene,
 * removes the objects and then hands the answer to the caller.
 */
#include "dungeon/menu/popup_dungeon_menu.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "dungeon/hud/hud_layout.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/effects/clear_ui_elements.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

// The layout, in design units from the menu's box (600 by 512).
constexpr double kBoxWidth = 600, kBoxHeight = 512;
constexpr UIUtils::PopupFrameInfo kFrame = UIUtils::popup_frame;
constexpr double kSide = 36;  // content keeps this far from the box's sides
constexpr double kGap = 8;
constexpr double kHeadingTop = 78, kHeadingHeight = 48;
// A full page of four rows takes 4 * 56 + 3 * 5 = 239 units and so ends at 371 of the box's 512.
// Larger rows, or more of them on a page, have to stay clear of the switches and the bottom
// buttons.
constexpr double kRowsTop = 132, kRowHeight = 56, kRowGap = 5;
constexpr double kMissionImageSide = 64;
constexpr double kSwitchGap = 4;
constexpr int kLevel = 10;
constexpr int kMissionsPerPage = 4;

// The menu's box: in the middle of the scene, or on the combined screen in
// the middle of the board, clear of the panel column at the right.
SceneParams menuBox() {
    SceneParams box = UIUtils::centredBox(kBoxWidth, kBoxHeight);
    if (currentHudPlatform() != HudPlatform::combined) return box;
    const HudLayout layout = HudLayout::make(getSceneParams(), HudPlatform::combined);
    // A board narrower than the box cannot hold it, so the box stays in the middle of the scene.
    if (layout.board.width < kBoxWidth) return box;
    // Only the left edge moves; the height on the screen stays that of the centred box. A board
    // 800 wide that starts at 0 puts the box at 100.
    box.left = layout.board.left + (layout.board.width - kBoxWidth) / 2;
    return box;
}

double actionWidth(const char* id) {
    return UIUtils::action_btn_info().at(id).width;
}
double actionHeight(const char* id) {
    return UIUtils::action_btn_info().at(id).height;
}
double settingsHeight(const char* id) {
    return UIUtils::settings_btn_info().at(id).height;
}
bool settingOn(const char* key) {
    const Json v = settingsGET(key);
    // Only the number 1 counts as on; a missing setting or one of another type reads as off.
    return v.is_number() && v.get<double>() == 1;
}

class DungeonMenuPopup final : public Scene {
  public:
    DungeonMenuPopup(Hero& hero, Dungeon* dungeon, std::optional<std::string> dungeonResult,
                     DungeonMenuCallback callback, bool savesDisabled)
        : Scene(popupOptions("PopupDungeonMenu")),
          hero_(hero),
          dungeon_(dungeon),
          dungeonResult_(std::move(dungeonResult)),
          callback_(std::move(callback)),
          savesDisabled_(savesDisabled) {}

  protected:
    // The box comes first because each part is placed from it. showPage() comes last: the rows are
    // made hidden and the page count is known only after buildObjectives().
    void build() override {
        Analytics::onScreenChanged("dungeonmenu", "open", &hero_, dungeon_);
        box_ = menuBox();
        keep("bg", UIUtils::createPopupBackground(box_, layerId()));
        buildTopRow();
        buildObjectives();
        buildBottomRow();
        buildSwitches();
        showPage(1);
    }

    KeyAnswer onBack() override {
        finish(std::nullopt);
        return KeyAnswer::handled;
    }

    // What is left once the menu closed goes at once.
    void releaseObjects() override { releaseNow(); }

  private:
    // One mission's picture and text, with the page they belong to, counted from 1. Either pointer
    // may be empty, so both are tested before use.
    struct MissionRow {
        int page = 1;
        std::shared_ptr<TLObject> image;
        std::shared_ptr<TLText> text;
        void setVisible(bool visible) const {
            if (image) image->setVisible(visible);
            if (text) text->setVisible(visible);
        }
        void remove() const {
            if (image) image->remove();
            if (text) text->remove();
        }
    };

    // For buttons whose click sounds before their action. The switches are wired without it,
    // because the sound switch has to play its click after the change.
    TLButton::Callback clicked(std::function<void()> action) {
        return guarded([action = std::move(action)] {
            playSoundFX("menu_click");
            action();
        });
    }

    void buildTopRow() {
        const double top = box_.top + kFrame.edge;
        if (!isIOSDevice() && !savesDisabled_) {
            keep("btnQuit",
                 UIUtils::createActionButton("xlarge", Lang::text("DungeonMenu", "btn_exit"), top,
                                             box_.left + kFrame.corner, layerId(), kLevel,
                                             clicked([] { UIUtils::applicationExitIfNeeded(); })));
        }
        keep("btnClose", UIUtils::createActionButton(
                             "close", std::nullopt, top,
                             box_.left + kBoxWidth - kFrame.corner - actionWidth("close"),
                             layerId(), kLevel, clicked([this] { finish(std::nullopt); })));
    }

    void buildObjectives() {
        const std::vector<DungeonMission>* missions = dungeon_ ? &dungeon_->missions : nullptr;
        const int count = missions ? static_cast<int>(missions->size()) : 0;
        // Rounds up: 5 missions give (5 + 3) / 4 = 2 pages, 4 give 1, and no missions, or no
        // quest, give 0.
        pages_ = (count + kMissionsPerPage - 1) / kMissionsPerPage;
        const double headingTop = box_.top + kHeadingTop;
        double headingLeft = box_.left + kSide;
        double headingWidth = kBoxWidth - 2 * kSide;
        if (pages_ > 1) {
            const double w = actionWidth("previous");
            const double buttonTop = headingTop + (kHeadingHeight - actionHeight("previous")) / 2;
            keep("btnPrevious", UIUtils::createActionButton(
                                    "previous", std::nullopt, buttonTop, box_.left + kSide,
                                    layerId(), kLevel, clicked([this] { showPage(page_ - 1); })));
            keep("btnNext", UIUtils::createActionButton(
                                "next", std::nullopt, buttonTop,
                                box_.left + kBoxWidth - kSide - actionWidth("next"), layerId(),
                                kLevel, clicked([this] { showPage(page_ + 1); })));
            // The heading gives up the same width on both sides, so it stays centred between the
            // two arrows. With a single page there are no arrows and it keeps the full 528 units.
            headingLeft += w + kGap;
            headingWidth -= 2 * (w + kGap);
        }
        keep("objectives",
             UIUtils::createRoleText(layerId(), Lang::text("DungeonMenu", "objectives"),
                                     {headingTop, headingLeft, headingWidth, kHeadingHeight},
                                     "heading", 36, TLJustify::Center, kLevel));
        for (int i = 1; i <= count; ++i) {
            const DungeonMission& mission = (*missions)[static_cast<std::size_t>(i - 1)];
            MissionRow row;
            // Mission 6 gets page (6 + 3) / 4 = 2 and place 6 - 4 = 2 there, so its top is 132 + 1
            // * 61 = 193 units below the box's top.
            row.page = (i + kMissionsPerPage - 1) / kMissionsPerPage;
            const int place = i - (row.page - 1) * kMissionsPerPage;
            const double top = box_.top + kRowsTop + (place - 1) * (kRowHeight + kRowGap);
            const double left = box_.left + kSide;
            TLPlaceOptions at = this->place(top, left);
            row.image = TLFactory::createImage(
                UIUtils::commonPath("missions/" + mission.action +
                                    (mission.completed ? "_completed" : "") + ".png"),
                at);
            // A picture that could not be made leaves the row with its text alone, still at the
            // same indent.
            if (row.image) {
                // Fits the 64-unit picture to the row's height: 56 / 64 = 0.875.
                const double scale = kRowHeight / kMissionImageSide;
                row.image->setScale(scale, scale);
                row.image->setTopLeftLocation(top, left);
                row.image->setLevel(kLevel);
                keep("missionImage" + std::to_string(i), row.image);
            }
            // The text begins 36 + 56 + 16 = 108 units from the box's left side and has 456 units
            // up to the right margin.
            const double textLeft = left + kRowHeight + 2 * kGap;
            row.text = UIUtils::createRoleText(
                layerId(), mission.toLocalizedString(),
                {top, textLeft, box_.left + kBoxWidth - kSide - textLeft, kRowHeight}, "content",
                24, TLJustify::Left, kLevel);
            keep("missionText" + std::to_string(i), row.text);
            row.setVisible(false);
            rows_.push_back(std::move(row));
        }
    }

    void buildBottomRow() {
        // The row is laid out from the right: the village button against the corner inset, then OK
        // two gaps to its left.
        const double top = box_.top + kBoxHeight - kFrame.edge - actionHeight("large");
        const double right = box_.left + kBoxWidth - kFrame.corner;
        const double villageLeft = right - actionWidth("xlarge");
        keep("btnVillage", UIUtils::createActionButton(
                               "xlarge", Lang::text("DungeonMenu", "btn_village"), top, villageLeft,
                               layerId(), kLevel, clicked([this] { confirmLeave(); })));
        keep("btnOk",
             UIUtils::createActionButton("large", Lang::text("DungeonMenu", "btn_ok"), top,
                                         villageLeft - 2 * kGap - actionWidth("large"), layerId(),
                                         kLevel, clicked([this] { finish(std::nullopt); })));
    }

    // The music switch at the left of the bottom row, the sound switch above it.
    void buildSwitches() {
        const double rowTop = box_.top + kBoxHeight - kFrame.edge - actionHeight("large");
        // Centres the switch on the height of the bottom row's buttons; rowTop has to match the
        // top used in buildBottomRow().
        const double musicTop = rowTop + (actionHeight("large") - settingsHeight("music_on")) / 2;
        const double soundTop = musicTop - kSwitchGap - settingsHeight("sound_on");
        const double left = box_.left + kFrame.corner;
        // The id also makes the object's name, as in btn_music_on, which showSwitches() looks up.
        // Renaming one means changing the other.
        auto make = [this, left](const char* id, double top, std::function<void()> fn) {
            keep(std::string("btn_") + id,
                 UIUtils::createSettingsButton(id, std::nullopt, top, left, layerId(), kLevel,
                                               guarded(std::move(fn))));
        };
        // Each button shows the present state and its click sets the opposite: music_on is visible
        // while music plays, so it switches music off.
        make("music_on", musicTop, [this] {
            playSoundFX("menu_click");
            activateMusic(0);
            showSwitches();
        });
        make("music_off", musicTop, [this] {
            playSoundFX("menu_click");
            activateMusic(1);
            showSwitches();
        });
        // The click comes after the switch: silent when sound was just
        // switched off, heard when it was just switched on.
        make("sound_on", soundTop, [this] {
            activateSoundFX(0);
            showSwitches();
            playSoundFX("menu_click");
        });
        make("sound_off", soundTop, [this] {
            activateSoundFX(1);
            showSwitches();
            playSoundFX("menu_click");
        });
        // The on and off buttons of a pair lie at the same place, so one of each has to be hidden
        // before the menu is used.
        showSwitches();
    }

    // The switches as the settings say, without writing them.
    void showSwitches() {
        const bool music = settingOn(setting_keys::music),
                   sound = settingOn(setting_keys::sound_fx);
        for (const auto& [name, visible] :
             std::vector<std::pair<const char*, bool>>{{"btn_music_on", music},
                                                       {"btn_music_off", !music},
                                                       {"btn_sound_on", sound},
                                                       {"btn_sound_off", !sound}})
            if (auto node = object(name)) node->setVisible(visible);
    }

    void showPage(int page) {
        // Paging wraps around: on page 1 of 3, previous asks for 0 and gets 3, and next on page 3
        // asks for 4 and gets 1. With no missions the page settles at 1 and there are no rows to
        // show.
        if (page < 1) page = pages_;
        if (page > pages_) page = 1;
        page_ = page;
        for (const MissionRow& row : rows_)
            row.setVisible(row.page == page_);
    }

    void confirmLeave() {
        ConfirmOptions o;
        if (auto picture = loadEntityImage(hero_, "full")) o.image = picture;
        o.title = Lang::text("ConfirmExitDungeon", "title");
        // An absent result compares unequal to the text, so a menu opened without one warns that
        // nothing is saved.
        o.message =
            Lang::text("ConfirmExitDungeon",
                       dungeonResult_ == "dungeon.completed" ? "message_save" : "message_nosave");
        o.labels = {{Lang::text("ConfirmExitDungeon", "lbl_OK")},
                    {Lang::text("ConfirmExitDungeon", "lbl_CANCEL")}};
        o.canClose = true;
        showPopupConfirm(std::move(o), guarded([this](int result) {
                             // Only answer 1 leaves; after another answer the menu stays open and
                             // its callback has not run.
                             if (result == 1) finish(std::string("exit"));
                         }));
    }

    void finish(const std::optional<std::string>& result) {
        // The function captures the result by reference, so it may only run while finish() is
        // still active. The menu's objects go before the callback, which can then open another
        // screen with nothing of this one left behind.
        closeScene([&] {
            Analytics::onScreenChanged("dungeonmenu", "close", &hero_, dungeon_);
            releaseNow();
            if (callback_) callback_(result);
        });
    }

    // The mission rows first, then everything else, at once.
    void releaseNow() {
        for (const MissionRow& row : rows_)
            row.remove();
        // Emptying the list keeps a later call, such as the one from releaseObjects(), from
        // removing the same rows twice.
        rows_.clear();
        UIUtils::clearUIElements(std::make_shared<UIUtils::UIElements>(takeObjects()), true);
    }

    // The hero and the quest belong to the caller and must outlive the menu, as closing it still
    // reads them. The quest may be null, in which case no missions are listed.
    Hero& hero_;
    Dungeon* dungeon_;
    std::optional<std::string> dungeonResult_;
    DungeonMenuCallback callback_;
    bool savesDisabled_;
    SceneParams box_;
    std::vector<MissionRow> rows_;
    int pages_ = 0;
    int page_ = 1;
};

}  // namespace

void showPopupDungeonMenu(Hero& hero, Dungeon* dungeon,
                          const std::optional<std::string>& dungeonResult,
                          DungeonMenuCallback callback, bool savesDisabled) {
    // The popup keeps its own copy of the result, so the caller's string need not outlive this
    // call.
    Scene::open<DungeonMenuPopup>(hero, dungeon, dungeonResult, std::move(callback), savesDisabled);
}

}  // namespace cragholm
