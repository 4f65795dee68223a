/*
 * Builds the statistics page as a list of named display objects, from top to bottom. create()
 * drives a Builder through the optional heading line, the gold, the doors and the entity sections.
 * Each step places its objects at the running position y_ and then moves y_ down, so the order of
 * the calls is the order on the page. The final y_ becomes the page's bottom.
 */
#include "village/stats/stats_page.hpp"

#include <algorithm>

#include "core/lang.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "entities/registry/entity.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"
#include "world/progress/entities_stats.hpp"

namespace cragholm::StatsPage {

namespace {

constexpr double kLineGap = 50;        // after the heading line and the gold
constexpr double kDoorLine = 30;       // each door line
constexpr double kDoorsGap = 20;       // after the door lines
constexpr double kHeadingHeight = 48;  // a section's heading box
constexpr double kHeadingGap = 30;     // below it
constexpr double kCountGap = 10;
constexpr double kCountWidth = 56;
constexpr double kSlotSide = 74;
constexpr double kSlotOffset = 5;  // the slot's corner, above and left of the picture
constexpr double kTextWidth = 560;
constexpr double kGoldWidth = 200;  // the gold amount's box, before its label
constexpr double kLabelGap = 16;
constexpr double kMinTextSize = 16;

// The width the text's widest line takes.
double widestLine(TLText& text) {
    auto box = text.getTextBox();
    // A text without a box or style counts as 0 wide, so a label placed after it follows at just
    // the gap.
    if (!box || !text.style) return 0;
    double widest = 0;
    for (const auto& line : box->layout().lines)
        widest = std::max(widest, line.width);
    return widest;
}

// The picture a class shows in the grid.
std::string pictureKind(const std::string& entityClass) {
    if (entityClass == "Monster") return "board";
    if (entityClass == "Furniture" || entityClass == "Trap") return "";
    return "icon";
}

// Lives for a single create() call. y_ is the top of the next row, and each method leaves it below
// what it added.
class Builder {
  public:
    Builder(const Options& o) : o_(o), y_(o.top) {}

    Page page;

    // `height` is the text's box and `advance` the distance to the next row; the heading line uses
    // a box of 40 but moves down 50.
    void line(const std::string& name, const std::string& text, double height, const char* role,
              double size, double advance) {
        add(name, UIUtils::createRoleText(o_.layerId, text, {y_, o_.left, kTextWidth, height}, role,
                                          size, TLJustify::Left, o_.level));
        y_ += advance;
    }

    // The coin, the amount, and what the amount counts.
    void gold(double amount) {
        const double height = UIUtils::points_info.height;
        const double amountLeft = o_.left + UIUtils::points_info.width + kCountGap;
        add("goldIcon", UIUtils::createPointsImage("gold", 1, y_, o_.left, o_.layerId, o_.level));
        auto shown = UIUtils::createRoleText(o_.layerId, UIUtils::wholeNumberText(amount),
                                             {y_, amountLeft, kGoldWidth, height}, "points", 32,
                                             TLJustify::Left, o_.level);
        // The label follows the amount's real width, not its box: an amount 90 wide puts the label
        // 106 after the amount's left edge. The cap keeps a very long amount from pushing the
        // label past the 200 box.
        const double amountWidth = shown ? std::min(widestLine(*shown), kGoldWidth) : 0;
        add("gold", shown);
        const double labelLeft = amountLeft + amountWidth + kLabelGap;
        auto label =
            UIUtils::createRoleText(o_.layerId, Lang::text("HeroStats", "gold_collected"),
                                    {y_, labelLeft, o_.left + kTextWidth - labelLeft, height},
                                    "content", 28, TLJustify::Left, o_.level);
        if (label) UIUtils::fitTextInBox(*label, kMinTextSize);
        add("goldLabel", label);
        y_ += kLineGap;
    }

    void doors(const EntitiesStats& stats) {
        const double opened = stats.actionCount(HeroAction::open_door);
        const double secret = stats.actionCount(HeroAction::open_secretdoor);
        if (opened > 0)
            line("doors", formatText(Lang::text("HeroStats", "doors_opened"), {whole(opened)}),
                 kDoorLine, "content", 28, kDoorLine);
        if (secret > 0)
            line("secretdoors",
                 formatText(Lang::text("HeroStats", "secretdoors_opened"), {whole(secret)}),
                 kDoorLine, "content", 28, kDoorLine);
        // Doors of both kinds take 30 + 30 + 20 = 80; with none opened, the first section follows
        // the gold directly.
        if (opened > 0 || secret > 0) y_ += kDoorsGap;
    }

    void section(const std::string& entityClass, const EntitiesStats::ByPackage& packages) {
        if (packages.empty()) return;
        auto heading = UIUtils::createRoleText(
            o_.layerId, Lang::text("HeroStats", "entities", entityClass),
            {y_, o_.left, kTextWidth, kHeadingHeight}, "heading", 36, TLJustify::Left, o_.level);
        if (heading) {
            heading->setTextColor(255, 255, 0);
            UIUtils::fitTextInBox(*heading, kMinTextSize);
        }
        add("heading_" + entityClass, heading);
        y_ += kHeadingHeight + kHeadingGap;
        // Counts the cells placed, across all packages, so a new package continues the current
        // row.
        int n = 0;
        for (const auto& [package, byId] : packages) {
            for (const auto& [classId, count] : byId) {
                auto header = GameEntityMgr::getBaseClass(entityClass, classId, package, true);
                // A class that cannot be loaded is skipped before n grows, so it leaves no hole in
                // the grid.
                if (!header) continue;
                cell(entityClass + "_" + package + "_" + classId, entityClass, *header, count, n);
                if (++n % kColumns == 0) y_ += kRowHeight;
            }
        }
        // A full last row has already moved y_ in the loop; only a partly filled one still needs
        // its height. With four columns, six cells would move y_ once after the fourth and once
        // here.
        if (n % kColumns != 0) y_ += kRowHeight;
    }

    double bottom() const { return y_; }

  private:
    // Counters are doubles; the cast drops any fraction, so 3.7 prints as 3.
    static long long whole(double value) { return static_cast<long long>(value); }

    void add(const std::string& name, std::shared_ptr<TLNode> node) {
        // Objects that could not be created are dropped here, so callers pass them on unchecked
        // and the page holds no null entries.
        if (node) page.objects.emplace_back(name, std::move(node));
    }

    void cell(const std::string& key, const std::string& entityClass, Entity& header, double count,
              int n) {
        const double top = y_;
        // Only the column comes from n; section() has already moved y_ to the right row. With four
        // columns, n = 5 would land in column 1.
        const double left = o_.left + (n % kColumns) * kColumnWidth;
        const std::string race = header.race();
        // A tap shows the race where there is one, else the entity's own name.
        const std::string shown = race.empty() ? header.ent.name : race;
        // The button outlives this builder and possibly the options, so the handler captures
        // copies of the callback and the text instead of reaching through o_.
        auto tapped = o_.onPictureTapped;
        TLButtonOptions b;
        b.layer = o_.layerId;
        b.top = top - kSlotOffset;
        b.left = left - kSlotOffset;
        b.imageOver = UIUtils::commonPath("herostats/btn_slot_h.png");
        b.width = b.height = kSlotSide;
        b.onTouchUp = [tapped, shown](TLEvent*) {
            playSoundFX("menu_click");
            if (tapped) tapped(shown);
        };
        if (auto slot = TLFactory::createButton(UIUtils::commonPath("herostats/btn_slot.png"), b)) {
            slot->setLevel(o_.level);
            add("cell_" + key, slot);
        }
        TLPlaceOptions at;
        at.layer = o_.layerId;
        at.top = top;
        at.left = left;
        if (auto picture = loadEntityImage(header, pictureKind(entityClass), at)) {
            const double w = picture->getOriginalWidth(), h = picture->getOriginalHeight();
            // Each axis has its own scale, so the picture fills the square whatever its
            // proportions: one twice as wide as kPictureSide gets 0.5 across. A zero size is left
            // unscaled, which avoids a division by zero.
            if (w > 0 && h > 0) picture->setScale(kPictureSide / w, kPictureSide / h);
            // Set after scaling, so the corner applies to the picture at its final size.
            picture->setTopLeftLocation(top, left);
            picture->setLevel(o_.level + 1);
            add("picture_" + key, picture);
        }
        add("count_" + key, UIUtils::createRoleText(
                                o_.layerId, UIUtils::wholeNumberText(count),
                                {top, left + kPictureSide + kCountGap, kCountWidth, kPictureSide},
                                "points", 28, TLJustify::Left, o_.level + 1));
    }

    // A reference, so the options must outlive the builder, as they do within create().
    const Options& o_;
    double y_;
};

}  // namespace

Page create(const EntitiesStats& stats, const Options& options) {
    Builder b(options);
    if (options.headingLine)
        b.line("completions", *options.headingLine, 40, "heading", 32, kLineGap);
    b.gold(stats.gold);
    b.doors(stats);
    // Sections follow the order of kSections, not that of the counters; a class not listed there
    // is not shown.
    for (const char* entityClass : kSections) {
        auto it = stats.entities.find(entityClass);
        if (it != stats.entities.end()) b.section(entityClass, it->second);
    }
    Page page = std::move(b.page);
    // The bottom is kept apart from the page as y_, so it can still be read after the page has
    // been moved out.
    page.bottom = b.bottom();
    return page;
}

}  // namespace cragholm::StatsPage
