/*
 * Lays the credits out as one tall run of boxes on a scrolling page. layOut fixes the left edges
 * of a title and a body column, then carries a running `top` through the section table, the
 * backers, the logos and the closing lines, so each position depends on the steps added before it.
 * The helpers turn a key of the "Credits" texts into a placed box, and publisherBlock takes the
 * running top and hands back the one to continue from.
 */
#include "village/info/credits_scene.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/sound.hpp"
#include "core/web_links.hpp"
#include "ui/scenes/page_scene.hpp"
#include "ui/ui_utils.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

constexpr double kTitleWidth = 220, kBodyWidth = 390, kColumnGap = 10;
constexpr double kTitleSize = 38, kBodySize = 28;
constexpr double kFirstRow = 100;

// One titled section: its texts, the body's box height and alignment, the
// step to the next row.
struct Section {
    const char* title;
    const char* body;
    double height;
    TLJustify valign;
    // Counted from this row's top, so it has to cover the height as well: "programming" has a box
    // of 40 and a step of 60, which leaves 20 free, while "testing" uses 260 for both and leaves
    // nothing between the rows.
    double step;
};
constexpr Section kSections[] = {
    {"programming_title", "programming", 40, TLJustify::Center, 60},
    {"design_title", "design", 40, TLJustify::Center, 60},
    {"sounds_title", "sounds", 40, TLJustify::Center, 60},
    {"quests_title", "quests", 90, TLJustify::Left, 100},
    {"gameboards_title", "gameboards", 120, TLJustify::Left, 130},
    {"testing_title", "testing", 260, TLJustify::Left, 260},
    {"translations_title", "translations", 180, TLJustify::Center, 200},
    {"monster_names_title", "monster_names", 40, TLJustify::Center, 70},
};

// The crowdfunding partner's name blocks, stacked from the top of its row.
struct NameBlock {
    const char* key;
    double height;
    double size;
    PageScene::RGB rgb;
};
constexpr NameBlock kBackers[] = {
    {"pledgewick_names_0", 40, 40, PageScene::kMagenta},
    {"pledgewick_names_1", 100, 32, PageScene::kWhite},
    {"pledgewick_names_2", 280, 28, PageScene::kWhite},
    {"pledgewick_names_3", 350, 28, PageScene::kWhite},
};

const std::string& credit(const char* key) {
    return Lang::text("Credits", key);
}

class CreditsScene final : public PageScene {
  public:
    explicit CreditsScene(Done done)
        : PageScene({"Credits", "credits", Lang::text("Credits", "title")}, std::move(done)) {}

  protected:
    void layOut() override {
        const SceneParams& s = sceneRect();
        // On Steam the body column is centred and the titles hang to its left: in a scene 1000
        // wide the body starts 305 from the left edge and the titles at 305 - 10 - 220 = 75.
        // Elsewhere both columns are measured from the left edge, at 10 and 240.
        if (config().isSteam) {
            bodyLeft_ = s.left + (s.width - kBodyWidth) / 2;
            titleLeft_ = bodyLeft_ - kColumnGap - kTitleWidth;
        } else {
            titleLeft_ = s.left + kColumnGap;
            bodyLeft_ = titleLeft_ + kTitleWidth + kColumnGap;
        }
        double top = s.top + kFirstRow;
        for (const Section& row : kSections) {
            titled(row.title, row.body, top, row.height, row.height, row.valign);
            top += row.step;
        }

        // The backers: a title and four stacked name blocks.
        title("pledgewick_title", top, 105, TLJustify::Left);
        // The blocks advance a counter of their own, so `top` still marks the start of this row
        // for the step after the loop.
        double blockTop = top;
        for (const NameBlock& b : kBackers) {
            pageText(b.key, credit(b.key), {blockTop, bodyLeft_, kBodyWidth, b.height}, "credits",
                     b.size, TLJustify::Left, TLJustify::Left, b.rgb);
            blockTop += b.height;
        }
        // Counted from the title's row, not from the end of the blocks, whose heights add up to
        // 770. Changing kBackers therefore does not move the logo below; this number has to be
        // changed with it.
        top += 760;
        centredImage("logo_pledgewick", "credits/pledgewick.png", top);
        top += 60;
        titled("special_title", "special", top, 280, 280, TLJustify::Center);
        top += 290;

        centredImage("logo_kestrune", "credits/kestrune.png", top);
        centredLine("kestrune", top + 150, 24, 85, kWhite);
        // On iOS the publisher block starts 250 below this logo and takes 453 itself, so the next
        // logo is 703 further down; elsewhere it is 360.
        top += isIOSDevice() ? 250 : 360;
        if (isIOSDevice()) top = publisherBlock(top);

        centredImage("logo_vondrel", "credits/vondrel.png", top);
        centredLine("vondrel", top + 110, 32, 85, kMagenta);
        top += 230;
        centredLine("special_code", top, 32, 70, kYellow);
        // Stays last, when the page's texts and images have been placed on the layer.
        boundScrollToContent(listLayer());
    }

  private:
    void title(const char* key, double top, double height, TLJustify valign) {
        pageText(key, credit(key), {top, titleLeft_, kTitleWidth, height}, "credits", kTitleSize,
                 TLJustify::Right, valign, kYellow);
    }
    void titled(const char* titleKey, const char* bodyKey, double top, double titleHeight,
                double bodyHeight, TLJustify valign) {
        // Title and body get the same top and the same vertical alignment, which keeps a one-line
        // title level with its text.
        title(titleKey, top, titleHeight, valign);
        pageText(bodyKey, credit(bodyKey), {top, bodyLeft_, kBodyWidth, bodyHeight}, "credits",
                 kBodySize, TLJustify::Left, valign);
    }
    // A line centred across the scene, 20 units in from each side.
    void centredLine(const char* key, double top, double size, double height, RGB rgb) {
        const SceneParams& s = sceneRect();
        pageText(key, credit(key), {top, s.left + 20, s.width - 40, height}, "credits", size,
                 TLJustify::Center, TLJustify::Center, rgb);
    }
    // The publisher's name, link line, logo and games button; the top of
    // the maker's logo after it.
    double publisherBlock(double top) {
        const SceneParams& s = sceneRect();
        pageText("publisher_marrowfen", credit("publisher_marrowfen"),
                 {top, s.left + 20, s.width - 40, 50}, "credits", 48, TLJustify::Center,
                 TLJustify::Left, kYellow);
        pageText("publisher_marrowfen_link", credit("publisher_marrowfen_link"),
                 {top + 35, s.left + 20, s.width - 40, 35}, "credits", 28, TLJustify::Center,
                 TLJustify::Left, kWhite);
        // Measured from the block's top, the link is at 35, the logo at 95, the button at 355 and
        // the returned top at 453.
        const double logoTop = top + 35 + 60;
        centredImage("logo_marrowfen", "credits/marrowfen.png", logoTop);
        const double buttonTop = logoTop + 260;
        const double width = UIUtils::action_btn_info().at("large").width;
        keep("btnMoreGames", UIUtils::createActionButton(
                                 "large", credit("publisher_moregames"), buttonTop,
                                 s.left + (s.width - width) / 2, listLayer(), 10, guarded([] {
                                     // The hero and the page to open are looked up at the press,
                                     // not when the credits are built.
                                     playSoundFX("menu_click");
                                     Analytics::onScreenChanged("settings.marrowfen", "open",
                                                                session().hero.get());
                                     openWebView(config().marrowfen);
                                 })));
        return buttonTop + 48 + 50;
    }

    // Set at the start of layOut, before the first call of title or titled, which read them.
    double titleLeft_ = 0, bodyLeft_ = 0;
};

}  // namespace

void loadCreditsScene(std::function<void()> onSceneCompleted) {
    Scene::open<CreditsScene>(std::move(onSceneCompleted));
}

}  // namespace cragholm
