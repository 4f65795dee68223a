/*
 * Builds the rows of all pages once, when the popup opens, and then turns pages by switching the
 * visibility of their display objects. A row's page follows from its place in the list, and
 * achievementsPageFor wraps the requested page, so the paging buttons just ask for one less or one
 * more. The close button, back and Enter all go through close(0), whose handler reports the page
 * closed and then runs the caller's callback.
 */
#include "village/achievements/popup_achievements.hpp"

#include "analytics/analytics.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "ui/scenes/scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/popup_frame.hpp"
#include "world/hero/hero.hpp"
#include "world/progress/hero_achievement.hpp"

namespace cragholm {

namespace {

using PopupFrame::kEdge;
using PopupFrame::kLevel;

// The layout inside the frame (600 by 512).
constexpr double kRowHeight = 90;
// The trophy's column is this wide in each row, with or without a trophy, so badges and texts line
// up down the page.
constexpr double kTrophySide = 64;
constexpr double kGap = 8;
constexpr double kNameHeight = 36;
constexpr double kDescriptionHeight = 48;
constexpr const char* kPage = "achievementspopup";

// A text of a language -> text record in the current language ("" when absent).
std::string localized(const Json& texts) {
    return text(texts, Lang::code().c_str());
}

class AchievementsPopup final : public Popup<int> {
  public:
    // The base class is initialised before the members, so its lambda copies `hero` while the
    // parameter still holds it; only then does hero_ take it by move. The lambda's copy keeps the
    // hero alive for the report made on closing.
    AchievementsPopup(std::shared_ptr<Hero> hero,
                      std::vector<std::shared_ptr<HeroAchievement>> achievements,
                      std::function<void()> done)
        : Popup("PopupAchievements",
                [hero, done = std::move(done)](int) {
                    Analytics::onScreenChanged(kPage, "close", hero.get());
                    if (done) done();
                }),
          hero_(std::move(hero)),
          achievements_(std::move(achievements)) {}

  protected:
    void build() override {
        Analytics::onScreenChanged(kPage, "open", hero_.get());
        const int count = static_cast<int>(achievements_.size());
        // Division rounded up: 7 achievements give (7 + 2) / 3 = 3 pages, 3 give 1, and an empty
        // list gives 0.
        pages_ = (count + numAchievementsPerPage - 1) / numAchievementsPerPage;
        const bool paging = pages_ > 1;
        const double closeWidth = UIUtils::action_btn_info().at("close").width;
        const double pagerWidth = UIUtils::action_btn_info().at("previous").width;
        // These positions count from the frame's left edge; the box's offset is added where the
        // buttons are made.
        const double closeLeft = PopupFrame::kWidth - PopupFrame::kCorner - closeWidth;
        const double nextLeft = closeLeft - kGap - pagerWidth;
        const double titleLeft =
            paging ? PopupFrame::kCorner + pagerWidth + kGap : PopupFrame::kCorner;
        // Unlike titleLeft this is measured from the frame's right edge: it reaches to kGap left
        // of the next button, so a centred title stays clear of it.
        const double titleRight = paging ? PopupFrame::kWidth - nextLeft + kGap : 0;
        const auto frame = PopupFrame::create(layerId(), Lang::text("Achievements", "popup_title"),
                                              guarded([this] { close(0); }), titleLeft, titleRight,
                                              paging ? TLJustify::Center : TLJustify::Left);
        keep("dim", frame.dim);
        keep("bg", frame.background);
        UIUtils::fitTextInBox(*keep("title", frame.title), 20);
        keep("btnClose", frame.closeButton);
        const SceneParams& box = frame.box;
        if (paging) {
            // Previous stands at the left corner, before the title, and next stands at the right,
            // beside the close button. From page 1 this button asks for page 0, which wraps to the
            // last page.
            keep("btnPrevious", UIUtils::createActionButton("previous", std::nullopt,
                                                            box.top + PopupFrame::kTitleTop,
                                                            box.left + PopupFrame::kCorner,
                                                            layerId(), kLevel, guarded([this] {
                                                                playSoundFX("menu_click");
                                                                showAchievementsPage(page_ - 1);
                                                            })));
            // From the last page this asks for one page too many, which wraps to page 1.
            keep("btnNext", UIUtils::createActionButton(
                                "next", std::nullopt, box.top + PopupFrame::kTitleTop,
                                box.left + nextLeft, layerId(), kLevel, guarded([this] {
                                    playSoundFX("menu_click");
                                    showAchievementsPage(page_ + 1);
                                })));
        }
        for (int i = 0; i < count; ++i)
            buildRow(frame, i);
        // Must follow the loop: it hides the rows of the other pages, and it can only reach rows
        // already in rows_.
        showAchievementsPage(1);
    }

    KeyAnswer onBack() override {
        close(0);
        return KeyAnswer::handled;
    }
    KeyAnswer onEnter() override {
        close(0);
        return KeyAnswer::handled;
    }

  private:
    // One achievement's display objects with the page they belong to, counted from 1 like page_.
    // The row shares the nodes it lists with keep().
    struct Row {
        int page = 0;
        std::vector<std::shared_ptr<TLNode>> objects;
    };

    void buildRow(const PopupFrame::Frame& frame, int position) {
        const auto& achievement = *achievements_[position];
        Row row;
        // Position 4, the fifth achievement, gives page 4 / 3 + 1 = 2 and index 4 % 3 = 1, so it
        // sits one kRowHeight below the top of the content.
        row.page = position / numAchievementsPerPage + 1;
        const int index = position % numAchievementsPerPage;
        const double top = PopupFrame::kContentTop + index * kRowHeight;
        // Numbered over the whole list and not within the page, since the rows of all pages exist
        // together and need distinct names.
        const std::string n = "row" + std::to_string(position + 1) + "_";
        const auto add = [&](const std::string& name, std::shared_ptr<TLNode> node) {
            // Leaving out null nodes here is what lets showAchievementsPage call setVisible
            // without a test.
            if (!node) return;
            // Comes before the push, which moves the node away and leaves `node` empty.
            keep(n + name, node);
            row.objects.push_back(std::move(node));
        };
        const SceneParams& box = frame.box;
        // The hero may be null, and then no row gets a trophy.
        if (hero_ && hero_->achievements_completed.count(achievement.id)) {
            auto trophy = TLFactory::createImage(
                UIUtils::commonPath("selectdungeonpackage/completed_icon.png"),
                place(box.top + top, box.left + kEdge));
            if (trophy) trophy->setLevel(kLevel);
            add("trophy", trophy);
        }
        const auto& badgeInfo = UIUtils::quantity_badge_info().at("large");
        const double badgeLeft = kEdge + kTrophySide + kGap;
        // The badge is centred by its text height on the trophy's 64 units: a text height of 40
        // would put it (64 - 40) / 2 = 12 below the row's top.
        auto badge = UIUtils::createQuantityBadge(
            true, box.top + top + (kTrophySide - badgeInfo.textHeight) / 2, box.left + badgeLeft,
            layerId(), kLevel, "upgrade");
        add("badge", badge.image);
        if (badge.text) badge.text->setText(UIUtils::wholeNumberText(achievement.upgrade_points));
        add("points", badge.text);
        const double textLeft = badgeLeft + badgeInfo.textWidth + 2 * kGap;
        // The texts take all the width left between the badge and the right-hand margin.
        const double textWidth = PopupFrame::kWidth - kEdge - textLeft;
        auto name = PopupFrame::text(frame, layerId(), localized(achievement.name),
                                     {top, textLeft, textWidth, kNameHeight}, "heading", 30);
        name->setTextColor(255, 255, 0);
        UIUtils::fitTextInBox(*name, 18);
        add("name", name);
        // Starts right under the name's box. The two boxes take 36 + 48 = 84 of the row's 90
        // units, which leaves 6 before the next row.
        auto description = PopupFrame::text(
            frame, layerId(), localized(achievement.description),
            {top + kNameHeight, textLeft, textWidth, kDescriptionHeight}, "content", 24);
        UIUtils::fitTextInBox(*description, 16);
        add("description", description);
        rows_.push_back(std::move(row));
    }

    void showAchievementsPage(int page) {
        // Stores the wrapped page and not the requested one, so the next press counts from a page
        // that exists.
        page_ = achievementsPageFor(page, pages_);
        for (const Row& row : rows_)
            for (const auto& node : row.objects)
                node->setVisible(row.page == page_);
    }

    std::shared_ptr<Hero> hero_;
    // Fixed after construction, so the rows and pages_ worked out in build keep matching it.
    const std::vector<std::shared_ptr<HeroAchievement>> achievements_;
    std::vector<Row> rows_;
    int pages_ = 0;
    int page_ = 0;
};

}  // namespace

int achievementsPageFor(int requested, int pages) {
    int page = requested;
    if (page <= 0) page = pages;
    if (page > pages) page = 1;
    // Matters only when there are no pages: a request for 1 is above 0, is set to 1 again by the
    // test before, and becomes 0 here.
    if (page > pages) page = pages;
    return page;
}

void showPopupAchievements(std::shared_ptr<Hero> hero,
                           std::vector<std::shared_ptr<HeroAchievement>> achievements,
                           std::function<void()> onPopupClosed) {
    Scene::open<AchievementsPopup>(std::move(hero), std::move(achievements),
                                   std::move(onPopupClosed));
}

}  // namespace cragholm
