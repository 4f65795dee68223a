/*
 * Shows a fixed table of key-help sections as two columns on a scrolling page, titles on the left
 * and key texts on the right. layOut walks the table once, picks the wording for the platform and
 * moves down by each section's height plus a gap.
 */
#include "village/info/keyboard_controls_scene.hpp"

#include "core/config.hpp"
#include "core/lang.hpp"
#include "ui/scenes/page_scene.hpp"

namespace cragholm {

namespace {

// The body column ends clear of the right banner of the background.
constexpr double kTitleWidth = 340, kBodyWidth = 620, kColumnGap = 20;
constexpr double kTitleSize = 42, kBodySize = 36;
constexpr double kFirstSection = 100, kSectionGap = 20;

struct Section {
    const char* title;
    const char* body;     // the Windows wording where the Mac one differs
    const char* bodyMac;  // null: the same on every desktop
    double height;
};
constexpr Section kSections[] = {
    {"general_title", "general_windows", "general_mac", 300},
    {"village_title", "village", nullptr, 300},
    {"shop_title", "shop", nullptr, 200},
    {"inventory_title", "inventory", nullptr, 280},
    {"dungeon_title", "dungeon_windows", "dungeon_mac", 400},
};

class KeyboardControlsScene final : public PageScene {
  public:
    explicit KeyboardControlsScene(Done done)
        : PageScene(
              {"KeyboardControls", "keyboards_controls", Lang::text("KeyboardControls", "title")},
              std::move(done)) {}

  protected:
    void layOut() override {
        const SceneParams& s = sceneRect();
        // The left edge is worked out for a column 390 wide, while the text box is kBodyWidth, so
        // the text runs on to the right of the centre. In a scene 1366 wide the body spans 488 to
        // 1108 and the titles 128 to 468.
        const double bodyLeft = s.left + (s.width - 390) / 2;
        const double titleLeft = bodyLeft - kColumnGap - kTitleWidth;
        double top = s.top + kFirstSection;
        for (const Section& section : kSections) {
            // The null test comes first: a section without a Mac wording keeps its common text on
            // a Mac too.
            const char* body = section.bodyMac && config().isMac ? section.bodyMac : section.body;
            pageText(section.title, Lang::text("KeyboardControls", section.title),
                     {top, titleLeft, kTitleWidth, section.height}, "credits", kTitleSize,
                     TLJustify::Right, TLJustify::Left, kYellow);
            pageText(body, Lang::text("KeyboardControls", body),
                     {top, bodyLeft, kBodyWidth, section.height}, "credits", kBodySize,
                     TLJustify::Left, TLJustify::Left, kWhite);
            top += section.height + kSectionGap;
        }
        boundScrollToContent(listLayer());
    }
};

}  // namespace

void loadKeyboardControlsScene(std::function<void()> onSceneCompleted) {
    Scene::open<KeyboardControlsScene>(std::move(onSceneCompleted));
}

}  // namespace cragholm
