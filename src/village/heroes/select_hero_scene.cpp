/*
 * Shows heroes as a scrolling list of slots and reports one choice through a callback. build takes
 * the heroes from the saves or makes new ones from the class definitions, depending on mode_, and
 * addItem lays out each slot and appends it to items_. The handlers of a slot keep its index in
 * items_, which is why entries are neither removed nor reordered while the scene is open. Select,
 * New, a confirmed deletion, closing and the empty list leave through end, which calls back only
 * if the screen was really closed by that call. Deleting the save file is left to the receiver of
 * the result.
 */
#include "village/heroes/select_hero_scene.hpp"

#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/scenes/scrolling_screen.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_saves.hpp"

namespace cragholm {

namespace {

constexpr double kSlotWidth = 600, kSlotHeight = 308;
constexpr double kFirstTop = 80;
// Distance between the tops of two slots. At a slot height of 308 the phone step lets neighbours
// overlap by 8, while the desktop step leaves 42 between them.
constexpr double kPhoneStep = 300, kDesktopStep = 350;
constexpr double kPhoneLeft = 20;
constexpr double kTextLeft = 210;  // right of the picture
constexpr double kTextWidth = kSlotWidth - kTextLeft - 20;
// The text area is 600 - 210 - 20 = 370 wide, so each of the four columns gets 92.5, and 36.5 of
// that remain for the number beside its icon.
constexpr double kIconWidth = 50, kColumnWidth = kTextWidth / 4;
constexpr int kLevel = 10;

// One listed hero and its slot.
struct ListItem {
    std::shared_ptr<Hero> hero;
    // Set for a saved hero, absent for a newly made one.
    std::optional<std::string> file;
    // May be null, so they are tested before use; remove is created only in mode "load".
    std::shared_ptr<TLButton> slot, select, remove;
};

class SelectHeroScene final : public ScrollingScreen {
  public:
    using Done = std::function<void(SelectHeroResult)>;
    SelectHeroScene(std::string mode, std::string gameStyle, GameOptionsRecord options, Done done)
        : ScrollingScreen({"SelectHero", "selecthero", nullptr, std::nullopt, true}),
          mode_(std::move(mode)),
          gameStyle_(std::move(gameStyle)),
          options_(std::move(options)),
          done_(std::move(done)) {}

  protected:
    void build() override {
        startScreen();
        std::vector<SavedHero> saved;
        if (mode_ == "load") {
            // The listing logs each hero it reads.
            saved = listSavedHeroes();
            if (saved.empty()) {
                // The scene ends as soon as it is on the screen: nothing of
                // it would ever be seen, so none of it is built.
                mode_ = "load->new";
                // Only marks the end here, because the scene is still being opened.
                // showSelectHeroScene calls endIfEmpty afterwards, which reports the mode set
                // above without a hero.
                ended_ = true;
                return;
            }
        }
        const SceneParams scene = getSceneParams();
        auto close = buildListFrame({Lang::text("SelectHero", "title"), 300, kLevel, kLevel + 5});
        const Json current = settingsGET(setting_keys::hero);
        // The type is tested first so that text is read only from a string. A null setting and an
        // empty string both mean that there is no current hero to go back to.
        canClose_ = current.is_string() && !current.get<std::string>().empty();
        // New sits left of the close button, clear of the header's title; in
        // the close button's place when there is none.
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        const double newWidth = UIUtils::action_btn_info().at("large").width;
        // Right edge of the New button. With a close button it moves left by that button's width
        // and a gap of 10.
        const double newRight =
            scene.left + scene.width - kCloseRight - (canClose_ ? closeWidth + 10 : 0);
        auto btnNew =
            keep("btnNew", UIUtils::createActionButton(
                               "large", Lang::text("SelectHero", "btn_new"), scene.top + kCloseTop,
                               newRight - newWidth, layerId("HUD"), kLevel + 5, guarded([this] {
                                   playSoundFX("menu_click");
                                   end({nullptr, "load->new", std::nullopt});
                               })));
        if (mode_ == "load") {
            for (auto& hero : saved)
                addItem(hero.hero, hero.path);
        } else {
            fillHeroClasses();
        }
        if (close) close->setVisible(canClose_);
        if (btnNew) btnNew->setVisible(mode_ == "load");
        // The furthest scroll brings the last slot to the first slot's place: five heroes on a
        // phone give 4 * 300 = 1200. Subtracting 1.0 makes the sum a double, so an empty list
        // gives -1, which is raised to 0, instead of wrapping around as an unsigned size would.
        scroll().setBound(layerId("list"), std::max<double>(0, (items_.size() - 1.0) * step()));
        scroll().setActive(layerId("list"));
        listenForScrolling();
    }

    KeyAnswer onBack() override {
        // Without a current hero the key is still answered as handled but does nothing, so the
        // player has to choose.
        if (canClose_) end({nullptr, mode_, std::nullopt});
        return KeyAnswer::handled;
    }
    void close() override { end({nullptr, mode_, std::nullopt}); }

  public:
    // Called by the opener once build() ran: an empty saved-hero list ends
    // the scene at once.
    void endIfEmpty() {
        if (ended_) end({nullptr, mode_, std::nullopt});
    }

  private:
    // Used both for placing the slots and for the scroll limit, which have to agree for the last
    // slot to be reachable.
    static double step() { return config().isSteam ? kDesktopStep : kPhoneStep; }

    void fillHeroClasses() {
        for (const auto& definition : GameEntityMgr::loadAllEntitiesFromClass(Hero::kEntityClass)) {
            auto* heroClass = dynamic_cast<Hero*>(definition.get());
            if (!heroClass) continue;
            // A locked class is listed once its own setting, the prefix followed by the class id,
            // holds anything but null.
            if (heroClass->locked &&
                settingsGET(setting_keys::unlock_hero_prefix + heroClass->ent.classId).is_null())
                continue;
            // The definition only says what to list; the hero handed out is a new entity, made
            // from the base class if the definition names one and otherwise from the class itself.
            auto hero = std::dynamic_pointer_cast<Hero>(
                GameEntityMgr::rez(Hero::kEntityClass,
                                   heroClass->ent.baseClassId.empty() ? heroClass->ent.classId
                                                                      : heroClass->ent.baseClassId,
                                   heroClass->ent.package));
            if (!hero) continue;
            print("Hero Loaded: " + hero->ent.package + "::" + hero->ent.classId);
            // Applied before the hero is listed, so the one returned by Select already carries the
            // style and options.
            applyGameStyleAndOptions(*hero, gameStyle_, options_);
            addItem(hero, std::nullopt);
        }
    }

    void addItem(std::shared_ptr<Hero> hero, std::optional<std::string> file) {
        const SceneParams scene = getSceneParams();
        // The index this item will have once it is appended at the end of the method. Element
        // names count from 1 instead, so index 0 owns slot1, name1 and btnSelect1, and the names
        // stay unique across the list.
        const std::size_t index = items_.size();
        const std::string n = std::to_string(index + 1);
        const std::string list = layerId("list");
        // On a phone the third slot, index 2, starts at 80 + 2 * 300 = 680 below the scene's top.
        const double top = scene.top + kFirstTop + index * step();
        const double left = config().isSteam ? scene.left + (scene.width - kSlotWidth) / 2
                                             : scene.left + kPhoneLeft;
        ListItem item{hero, file, nullptr, nullptr, nullptr};

        TLButtonOptions slot;
        slot.layer = list;
        slot.top = top;
        slot.left = left;
        slot.imageOver = UIUtils::commonPath("selecthero/btn_slot_h.png");
        slot.imageSelected = slot.imageOver;
        slot.width = kSlotWidth;
        slot.height = kSlotHeight;
        // Captures the index and not a reference to the item, because items_ may move its contents
        // when it grows.
        slot.onTouchUp = onTap([this, index] {
            playSoundFX("menu_click");
            selectItem(index);
        });
        item.slot = keep("slot" + n, TLFactory::createButton(
                                         UIUtils::commonPath("selecthero/btn_slot.png"), slot));
        if (item.slot) item.slot->setLevel(kLevel);

        TLPlaceOptions at = place(top + 4, left + 4, "list");
        if (auto picture = keep("picture" + n, loadEntityImage(*hero, "full", at)))
            picture->setLevel(kLevel + 1);

        if (mode_ == "load" && hero->game_style != GameStyle::original) {
            const std::string style = formatText(Lang::text("SelectHero", "gameStyle"),
                                                 {Lang::text("GameStyle", hero->game_style)});
            auto label = keep(
                "style" + n,
                UIUtils::createRoleText(list, style, {top + 14, left + kTextLeft, kTextWidth, 34},
                                        "hero_select", 26, TLJustify::Right, kLevel + 2));
            if (label) label->setTextColor(255, 255, 0);
        }
        keep("name" + n, UIUtils::createRoleText(list, hero->ent.name,
                                                 {top + 50, left + kTextLeft, kTextWidth, 50},
                                                 "hero_select", 38, TLJustify::Left, kLevel + 2));

        // Body, attack, defense and mind in a row, the gold below them.
        const std::pair<const char*, int> row[] = {{"body", hero->body},
                                                   {"attack", hero->attack},
                                                   {"defense", hero->defense},
                                                   {"mind", hero->mind}};
        double x = left + kTextLeft;
        for (const auto& [type, value] : row) {
            addPoints(n, type, value, top + 116, x, kColumnWidth - kIconWidth - 6);
            x += kColumnWidth;
        }
        addPoints(n, "gold", static_cast<double>(hero->gold), top + 172, left + kTextLeft, 160);

        const double small = UIUtils::action_btn_info().at("small").width;
        const double buttonsTop = top + kSlotHeight - 48 - 20;
        item.select = keep("btnSelect" + n, UIUtils::createActionButton(
                                                "small", Lang::text("SelectHero", "btn_select"),
                                                buttonsTop, left + kSlotWidth - small - 24, list,
                                                kLevel + 3, onTap([this, index] {
                                                    playSoundFX("menu_click");
                                                    // The hero is looked up in items_ at the tap, since
                                                    // the local item has been moved there by then.
                                                    end({items_[index].hero, mode_, std::nullopt});
                                                })));
        if (item.select) item.select->setVisible(false);
        if (mode_ == "load") {
            // Select ends 24 before the slot's right edge and Delete ends 10 before Select, which
            // makes the offset 24 + small + 10 + small = 2 * small + 34.
            item.remove = keep("btnDelete" + n, UIUtils::createActionButton(
                                                    "small", Lang::text("SelectHero", "btn_delete"),
                                                    buttonsTop, left + kSlotWidth - 2 * small - 34,
                                                    list, kLevel + 3, onTap([this, index] {
                                                        playSoundFX("menu_click");
                                                        askDelete(index);
                                                    })));
            if (item.remove) item.remove->setVisible(false);
        }
        // Comes last, after the buttons have been stored in the item; selectItem reaches them only
        // through items_.
        items_.push_back(std::move(item));
    }

    void addPoints(const std::string& n, const std::string& type, double value, double top,
                   double left, double valueWidth) {
        const std::string list = layerId("list");
        // For type "gold" and n "2" the elements are named goldIcon2 and gold2.
        keep(type + "Icon" + n, UIUtils::createPointsImage(type, 1, top, left, list, kLevel + 2));
        keep(type + n, UIUtils::createRoleText(
                           list, formatText("%d", {value}),
                           {top, left + kIconWidth + 4, valueWidth, UIUtils::points_info.height},
                           "points", 30, TLJustify::Left, kLevel + 2));
    }

    // Walks the whole list so that the earlier choice is cleared together with setting the new
    // one; tapping the chosen slot again leaves it chosen.
    void selectItem(std::size_t index) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const bool chosen = i == index;
            auto& item = items_[i];
            if (item.slot) item.slot->setSelected(chosen);
            if (item.select) item.select->setVisible(chosen);
            if (item.remove) item.remove->setVisible(chosen);
        }
    }

    void askDelete(std::size_t index) {
        const auto& item = items_[index];
        ConfirmOptions ask;
        ask.image = loadEntityImage(*item.hero, "full");
        ask.title = formatText(Lang::text("SelectHero", "title_delete"), {item.hero->ent.name});
        ask.message = formatText(Lang::text("SelectHero", "message_delete"), {item.hero->ent.name});
        ask.labels = {{Lang::text("SelectHero", "btn_delete_ok")},
                      {Lang::text("SelectHero", "btn_delete_cancel")}};
        ask.canClose = true;
        // Nothing is removed here. Answer 1 ends the scene with the hero and its file for the
        // caller to act on, and any other answer leaves the list as it was.
        showPopupConfirm(std::move(ask), guarded([this, index](int answer) {
                             if (answer == 1)
                                 end({items_[index].hero, "delete", items_[index].file});
                         }));
    }

    void end(SelectHeroResult result) {
        // A second call, such as another tap while the scene goes away, finds the screen closed
        // and stops here, which keeps the callback to a single run.
        if (!closeScreen()) return;
        if (done_) done_(std::move(result));
    }

    std::string mode_;
    std::string gameStyle_;
    GameOptionsRecord options_;
    Done done_;
    std::vector<ListItem> items_;
    bool canClose_ = false;
    bool ended_ = false;
};

}  // namespace

void applyGameStyleAndOptions(Hero& hero, const std::string& gameStyle,
                              const GameOptionsRecord& gameOptions) {
    hero.game_style = gameStyle;
    // The speed is multiplied, not set, so this must run once per hero: a speed of 2 becomes 10,
    // and a second run would make it 50. The maximum is raised to match the new speed.
    const auto lightning = gameOptions.find("lightning");
    if (lightning != gameOptions.end() && lightning->second == 1) {
        hero.attack_speed *= 5;
        hero.attack_speed_max = hero.attack_speed;
    }
    // An option missing from the map leaves the hero's own value alone, while 0 switches it off
    // explicitly. Other ids, such as turnbased_fight, are passed over here.
    for (const auto& [option, value] : gameOptions) {
        if (option == "permadeath") hero.permadeath = value == 1;
        if (option == "monsters_possessed") hero.monsters_possessed = value == 1;
    }
}

void showSelectHeroScene(const std::string& mode, const std::string& gameStyle,
                         const GameOptionsRecord& gameOptions,
                         std::function<void(SelectHeroResult)> onPopupClosed) {
    auto scene =
        Scene::open<SelectHeroScene>(mode, gameStyle.empty() ? GameStyle::original : gameStyle,
                                     gameOptions, std::move(onPopupClosed));
    scene->endIfEmpty();
}

}  // namespace cragholm
