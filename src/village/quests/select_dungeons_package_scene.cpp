/*
 * Lays the campaign packages out as a scrolling column of cards and turns a tap into a chosen
 * quest or arena monster. build() adds the package cards, then the arena card and the website
 * lines, with numCards_ as the shared cursor that places each below the last. Tapping a card opens
 * a popup and blocks card taps and scrolling until it answers. An empty answer lifts the block,
 * while a choice goes to end(), which closes the screen and then calls done_.
 */
#include "village/quests/select_dungeons_package_scene.hpp"

#include <cmath>
#include <optional>
#include <vector>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "core/web_links.hpp"
#include "entities/registry/misc_values.hpp"
#include "ui/scenes/scrolling_screen.hpp"
#include "ui/ui_utils.hpp"
#include "village/arena/popup_select_monster_difficulty.hpp"
#include "village/arena/select_monster_scene.hpp"
#include "village/quests/popup_select_dungeon.hpp"
#include "village/stats/dungeon_stats_scene.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/progress/dungeons_package.hpp"
#include "world/quest/dungeon.hpp"

namespace cragholm {

namespace {

constexpr double kCardWidth = 600, kCardHeight = 230;
constexpr double kFirstTop = 90;  // below the top of the visible scene
// Cards are 230 high and start 250 apart, which leaves 20 between them.
constexpr double kCardStep = 250;
constexpr double kLinesGap = 40;   // from where a next card would begin
constexpr double kButtonGap = 70;  // from the website line to its button
constexpr double kTitleWidth = 380;
// Levels count up from here within a card: background 10, logo 11, texts and quest count 12, badge
// 13, statistics button 14.
constexpr int kLevel = 10;

using Done = std::function<void(std::shared_ptr<Dungeon>, bool, std::shared_ptr<Entity>)>;

class SelectDungeonsPackageScene final : public ScrollingScreen {
  public:
    SelectDungeonsPackageScene(std::shared_ptr<Hero> hero, Done done)
        : ScrollingScreen({"SelectDungeonsPackage", "selectdungeonspackage", std::move(hero)}),
          done_(std::move(done)) {}

  protected:
    void build() override {
        startScreen();
        buildListFrame(
            {Lang::text("SelectDungeonsPackage", "title"), kTitleWidth, kLevel, kLevel + 5});

        // Without these values the loop runs over an empty list and the arena card stands alone. A
        // package that does not load takes neither a place nor a number.
        const auto& misc = config().MiscValues;
        for (const auto& id : misc ? misc->packages() : std::vector<std::string>{})
            if (auto package = DungeonsPackage::fromJSONFile(id, false)) addPackage(*package);
        addArena();
        addWebsiteLines();
        // Comes after the last line is placed, because the bound is taken from what the list layer
        // holds.
        updateScrollBound();
        scroll().setActive(layerId("list"));
        listenForScrolling();
    }

    // Closing without a choice also goes through end(), so the caller still gets its answer, with
    // null for both quest and monster.
    void close() override { end(nullptr, nullptr); }

  private:
    // The index counts from 0: the third card, index 2, starts 90 + 2 * 250 = 590 below the
    // visible top. Called with numCards_, it gives the place of the card about to be added.
    double cardTop(std::size_t index) const {
        return getSceneParams().top + kFirstTop + static_cast<double>(index) * kCardStep;
    }

    // One card for the package, below the ones before it.
    void addPackage(const DungeonsPackage& package) {
        const std::string list = layerId("list");
        // Object names count from 1, so the first package owns "card1", "logo1", "name1" and so
        // on. The number keeps the names of different cards apart.
        const std::string n = std::to_string(numCards_ + 1);
        const double top = cardTop(numCards_);
        const double left = cardLeft();
        // The handler captures its own copy of the package, because the one passed in lives only
        // for one turn of the loop in build(), long before a tap.
        addCard(n, package.name, package.description, package.logoPath(),
                guarded([this, package] { onCardTapped(package); }));
        // A package without quests shows no count rather than a zero.
        if (!package.quests.empty()) {
            keep("numQuests" + n, UIUtils::createRoleText(
                                      list,
                                      formatText(Lang::text("SelectDungeonsPackage", "num_quests"),
                                                 {static_cast<long long>(package.quests.size())}),
                                      {top + 16, left + kCardWidth - 140, 120, 40}, "content", 24,
                                      TLJustify::Right, kLevel + 2));
        }

        const auto& hero = this->hero();
        if (hero && package.isCompletedBy(hero->dungeons_completed)) {
            if (auto badge =
                    keep("completed" + n,
                         TLFactory::createImage(
                             UIUtils::commonPath("selectdungeonpackage/completed_icon.png"),
                             place(top - 20, left - 20, "list"))))
                badge->setLevel(kLevel + 3);
        }
        // The button appears only if the hero already has an entry for this package. Its handler
        // keeps just the id and looks the entry up again at the tap, so it holds no reference into
        // the map and does nothing if the hero or the entry is gone.
        if (hero && hero->stats.dungeon_packages.contains(package.package)) {
            const std::string id = package.package;
            keep("btnStats" + n, UIUtils::createActionButton(
                                     "small", Lang::text("SelectDungeonsPackage", "btn_stats"),
                                     top + 8, left + 44, list, kLevel + 4, guarded([this, id] {
                                         playSoundFX("menu_click");
                                         const auto& h = this->hero();
                                         if (!h) return;
                                         auto it = h->stats.dungeon_packages.find(id);
                                         if (it == h->stats.dungeon_packages.end()) return;
                                         loadDungeonPackageStatsScene(h, id, it->second, [] {});
                                     })));
        }
        // Raised last, since both addCard() and the lines above use the old value to find this
        // card's top.
        ++numCards_;
    }

    // Centres the card: in a scene 800 wide it starts (800 - 600) / 2 = 100 from the left edge.
    double cardLeft() const {
        const SceneParams scene = getSceneParams();
        return scene.left + (scene.width - kCardWidth) / 2;
    }

    // The card below the ones before it, its objects named by `n`: its
    // frame, logo, title and description.
    void addCard(const std::string& n, const std::string& title, const std::string& description,
                 const std::optional<std::string>& logoPath, TLButton::Callback onTapped) {
        const std::string list = layerId("list");
        const double top = cardTop(numCards_);
        const double left = cardLeft();

        TLButtonOptions card;
        card.layer = list;
        card.top = top;
        card.left = left;
        card.width = kCardWidth;
        card.height = kCardHeight;
        card.imageOver = UIUtils::commonPath("selectdungeonpackage/package_bg_h.png");
        // The disabled picture is the normal one, so a card looks the same whether enabled or
        // disabled.
        card.imageDisabled = UIUtils::commonPath("selectdungeonpackage/package_bg.png");
        card.onTouchUp = std::move(onTapped);
        if (auto button = keep(
                "card" + n, TLFactory::createButton(
                                UIUtils::commonPath("selectdungeonpackage/package_bg.png"), card)))
            button->setLevel(kLevel);

        const auto logoSize = DungeonsPackage::pictureSize;
        // Hangs the logo from the card's lower edge, 14 above it, whatever the logo's height.
        const double logoTop = top + kCardHeight - logoSize.height - 14;
        // A package may have no logo; the text keeps its position all the same, as it is measured
        // from the fixed picture size.
        if (logoPath)
            if (auto logo = keep("logo" + n, TLFactory::createImage(
                                                 *logoPath, place(logoTop, left + 20, "list"))))
                logo->setLevel(kLevel + 1);

        // The logo begins 20 inside the card and the text 20 after it. A logo 150 wide would put
        // the text at 190 and leave it 600 - 190 - 24 = 386.
        const double textLeft = left + 40 + logoSize.width;
        const double textWidth = kCardWidth - (textLeft - left) - 24;
        // The title box spans 160 to 460 within the card, and the quest count begins at 460, so
        // the two boxes do not overlap.
        keep("name" + n,
             UIUtils::createRoleText(list, title, {top + 12, left + 160, kCardWidth - 300, 48},
                                     "heading", 32, TLJustify::Center, kLevel + 2));
        keep("description" + n,
             UIUtils::createRoleText(list, description,
                                     {top + 72, textLeft, textWidth, kCardHeight - 72 - 20},
                                     "content", 26, TLJustify::Left, kLevel + 2, TLJustify::Left));
    }

    // The training arena's card, at the end of the list: no quest count,
    // badge or statistics. Its objects are named "cardArena", "logoArena",
    // "nameArena" and "descriptionArena".
    void addArena() {
        addCard("Arena", Lang::text("SelectDungeonsPackage", "training_arena", "title"),
                Lang::text("SelectDungeonsPackage", "training_arena", "description"),
                UIUtils::commonPath("selectdungeonpackage/training_arena_logo.png"),
                guarded([this] { onArenaTapped(); }));
        // The arena counts as a card too; otherwise the website lines would be laid over it.
        ++numCards_;
    }

    // The line about new quests, and the website button (a second line on
    // the store build).
    void addWebsiteLines() {
        const SceneParams scene = getSceneParams();
        const std::string list = layerId("list");
        // With three packages and the arena, numCards_ is 4, so the first line starts 90 + 4 * 250
        // + 40 = 1130 below the visible top.
        const double top = cardTop(numCards_) + kLinesGap;
        keep("updatesWeb",
             UIUtils::createRoleText(list, Lang::text("SelectDungeonsPackage", "updates", "web"),
                                     {top, scene.left + 20, scene.width - 40, 44}, "content", 30,
                                     TLJustify::Center, kLevel));
        // No invitation to a site that is not there yet.
        if (config().no_developer_website.value_or(false) || !isRealSite(config().website)) return;
        const std::string label = Lang::text("SelectDungeonsPackage", "updates", "btn_web");
        if (config().isSteam) {
            keep("updatesBtnWeb",
                 UIUtils::createRoleText(list, label,
                                         {top + kButtonGap, scene.left + 20, scene.width - 40, 56},
                                         "heading", 40, TLJustify::Center, kLevel));
        } else {
            // The width comes from the button table because the button is placed by its left edge
            // and has to be centred by hand.
            const double width = UIUtils::settings_btn_info().at("large").width;
            keep("btnWebsite",
                 UIUtils::createSettingsButton(
                     "large", label, top + kButtonGap, scene.left + (scene.width - width) / 2, list,
                     kLevel, guarded([] {
                         playSoundFX("menu_click");
                         Analytics::onScreenChanged("selectdungeonspackage.website", "open");
                         // The configured address goes through formatText with the current
                         // language code, so the address can hold a place for it.
                         openWebView(formatText(config().website, {Lang::code()}));
                     })));
        }
    }

    void updateScrollBound() { boundScrollToContent(layerId("list")); }

    // Keeps the flag and the scrolling in step: the flag stops the card handlers, and a scroll
    // without an active layer stops the list moving under a popup. Each call with true needs a
    // later one with false unless the screen closes.
    void setTouchDisabled(bool disabled) {
        disableTouchEvent_ = disabled;
        scroll().setActive(disabled ? std::nullopt : std::optional<std::string>(layerId("list")));
    }

    void onCardTapped(const DungeonsPackage& package) {
        if (scroll().dragged() || disableTouchEvent_) return;  // the release of a drag
        playSoundFX("menu_click");
        setTouchDisabled(true);
        showPopupSelectDungeon(hero(), package,
                               guarded([this](std::shared_ptr<Dungeon> quest, bool heroUpdated) {
                                   // Remembered rather than passed straight on: the player may
                                   // close this popup and choose from another card, and end() must
                                   // still report the change.
                                   if (heroUpdated) m_heroUpdated_ = true;
                                   if (quest)
                                       end(std::move(quest), nullptr);
                                   else
                                       setTouchDisabled(false);
                               }));
    }

    // The difficulty popup, then the monsters of the chosen difficulty; a
    // monster chosen there closes this screen.
    void onArenaTapped() {
        if (scroll().dragged() || disableTouchEvent_) return;
        playSoundFX("menu_click");
        setTouchDisabled(true);
        // Touches stay disabled across both steps, from the difficulty popup through the monster
        // list. Leaving either one without a choice, by an empty list or a null monster, returns
        // to the cards with touches enabled.
        showPopupSelectMonsterDifficulty(
            guarded([this](std::vector<std::shared_ptr<Monster>> monsters) {
                if (monsters.empty()) {
                    setTouchDisabled(false);
                    return;
                }
                showSelectMonsterScene(monsters, guarded([this](std::shared_ptr<Monster> monster) {
                                           if (!monster) {
                                               setTouchDisabled(false);
                                               return;
                                           }
                                           // Logged before the call below, which moves the monster
                                           // away.
                                           print("Monster Selected: " + monster->ent.package +
                                                 "::" + monster->ent.classId);
                                           end(nullptr, std::move(monster));
                                       }));
            }));
    }

    // When closeScreen() refuses, nothing is reported, so done_ is not called for that attempt.
    // The callback and the update flag are members read after the close, so this object has to
    // outlive closeScreen().
    void end(std::shared_ptr<Dungeon> quest, std::shared_ptr<Entity> monster) {
        if (!closeScreen()) return;
        if (done_) done_(std::move(quest), m_heroUpdated_, std::move(monster));
    }

    Done done_;
    // Cards placed so far, the arena included; also the index of the next free place.
    std::size_t numCards_ = 0;
    bool disableTouchEvent_ = false;
    bool m_heroUpdated_ = false;
};

}  // namespace

void loadSelectDungeonsPackageScene(std::shared_ptr<Hero> hero, Done onSceneCompleted) {
    Scene::open<SelectDungeonsPackageScene>(std::move(hero), std::move(onSceneCompleted));
}

}  // namespace cragholm
