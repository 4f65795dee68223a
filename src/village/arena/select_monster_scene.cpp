/*
 * Shows monster classes as a scrolling column of framed entries and hands one new monster back.
 * addEntry creates the monster along with its entry, so the numbers on show belong to the very
 * object the caller receives. Touch handlers find their entry by its index in entries_, which is
 * therefore only appended to until the objects are released. The select buttons and close both
 * finish in end, which runs the callback.
 */
#include "village/arena/select_monster_scene.hpp"
#include "village/arena/monster_names.hpp"

#include <string>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "tiralon/tl_factory.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/scenes/scrolling_screen.hpp"
#include "ui/ui_utils.hpp"
#include "village/arena/arena_difficulties.hpp"
#include "village/arena/monster_list_layout.hpp"
#include "world/monster/monster.hpp"

namespace cragholm {

namespace {

using namespace MonsterListLayout;

constexpr double kTextLeft = 232;  // right of the picture's column
// 600 - 232 - 20 = 348 units, which gives each of the four points columns 87.
constexpr double kTextWidth = kEntryWidth - kTextLeft - 20;
constexpr double kIconWidth = 50, kColumnWidth = kTextWidth / 4;
constexpr double kTitleWidth = 300;
// The entry's frame is drawn at this level, its picture one above, its texts and points icons two
// above and its select button three above.
constexpr int kLevel = 10;

using Done = std::function<void(std::shared_ptr<Monster>)>;

// A monster with the two buttons that selectEntry switches; either button may be null, so they are
// tested before use.
struct Entry {
    std::shared_ptr<Monster> monster;
    std::shared_ptr<TLButton> frame, select;
};

class SelectMonsterScene final : public ScrollingScreen {
  public:
    SelectMonsterScene(std::vector<std::shared_ptr<Monster>> classes, Done done)
        : ScrollingScreen({"SelectMonster", "selectmonster", nullptr, std::nullopt, true}),
          classes_(std::move(classes)),
          done_(std::move(done)) {}

  protected:
    void build() override {
        startScreen();
        buildListFrame({Lang::text("SelectMonster", "title"), kTitleWidth, kLevel, kLevel + 5});
        for (const auto& definition : classes_)
            addEntry(definition);
        // Counts the entries made and not classes_, since a definition that yields no monster
        // takes up no room. Five entries in a scene 768 tall end at 80 + 4 * 320 + 308 + 20 =
        // 1688, so the list scrolls by 920.
        scroll().setBound(layerId("list"), scrollBound(entries_.size(), getSceneParams().height));
        scroll().setActive(layerId("list"));
        listenForScrolling();
    }

    void close() override { end(nullptr); }

    // Clearing the entries drops this screen's own references to the buttons and monsters, which
    // would otherwise last as long as the scene.
    void releaseObjects() override {
        ScrollingScreen::releaseObjects();
        entries_.clear();
    }

  private:
    void addEntry(const std::shared_ptr<Monster>& definition) {
        auto monster = definition ? definition->rezMonster() : nullptr;
        // Returns before anything is placed, so a skipped definition leaves neither a gap in the
        // column nor a missing number in the names.
        if (!monster) return;
        print("Monster Loaded: " + monster->ent.package + "::" + monster->ent.classId);
        const SceneParams scene = getSceneParams();
        // Taken before the entry is appended, so it is the index the entry will have.
        const std::size_t index = entries_.size();
        const std::string n = std::to_string(index + 1);
        const std::string list = layerId("list");
        const double top = scene.top + entryTop(index);
        // Centred across the scene on Steam, and at a fixed distance from its left edge elsewhere.
        const double left = config().isSteam ? scene.left + (scene.width - kEntryWidth) / 2
                                             : scene.left + kPhoneLeft;
        Entry entry{monster, nullptr, nullptr};

        TLButtonOptions frame;
        frame.layer = list;
        frame.top = top;
        frame.left = left;
        frame.imageOver = UIUtils::commonPath("selecthero/btn_slot_h.png");
        // The selected picture is the same as the hover one, so the chosen entry stays
        // highlighted.
        frame.imageSelected = frame.imageOver;
        frame.width = kEntryWidth;
        frame.height = kEntryHeight;
        frame.onTouchUp = onTap([this, index] {
            playSoundFX("menu_click");
            selectEntry(index);
        });
        entry.frame = keep("entry" + n, TLFactory::createButton(
                                            UIUtils::commonPath("selecthero/btn_slot.png"), frame));
        if (entry.frame) entry.frame->setLevel(kLevel);

        // Loaded at the entry's corner first, because its place in the column depends on a size
        // known only after loading.
        if (auto picture =
                keep("picture" + n, loadEntityImage(*monster, "full", place(top, left, "list")))) {
            // A picture of 400 by 400 gets scale min(1, 200 / 400, 276 / 400) = 0.5. At 200 by 200
            // it lies 16 + (276 - 200) / 2 = 54 below the entry's top and 16 from its left.
            const PicturePlace fit =
                pictureFit(picture->getOriginalWidth(), picture->getOriginalHeight());
            if (fit.scale != 1) picture->setScale(fit.scale, fit.scale);
            picture->setTopLeftLocation(top + fit.top, left + fit.left);
            picture->setLevel(kLevel + 1);
        }
        if (auto name = keep("name" + n, UIUtils::createRoleText(
                                             list, shownName(*monster),
                                             {top + 50, left + kTextLeft, kTextWidth, 50},
                                             "hero_select", 38, TLJustify::Left, kLevel + 2)))
            UIUtils::fitTextInBox(*name, 24);

        // Each word names the points picture to load and also starts the names under which the
        // icon and the number are kept.
        const std::pair<const char*, int> row[] = {{"body", monster->body},
                                                   {"attack", monster->attack},
                                                   {"defense", monster->defense},
                                                   {"mind", monster->mind}};
        double x = left + kTextLeft;
        for (const auto& [type, value] : row) {
            addPoints(n, type, value, top + 130, x);
            x += kColumnWidth;
        }

        const double small = UIUtils::action_btn_info().at("small").width;
        entry.select =
            keep("btnSelect" + n, UIUtils::createActionButton(
                                      "small", Lang::text("SelectMonster", "btn_select"),
                                      top + kEntryHeight - 48 - 20, left + kEntryWidth - small - 24,
                                      list, kLevel + 3, onTap([this, index] {
                                          playSoundFX("menu_click");
                                          // Passed by value, so the monster survives even when
                                          // closing the screen clears entries_.
                                          end(entries_[index].monster);
                                      })));
        // Hidden until selectEntry shows it, so a monster can only be taken after its entry has
        // been touched.
        if (entry.select) entry.select->setVisible(false);
        // Appended last and once for each entry built, which makes the index held by both handlers
        // correct.
        entries_.push_back(std::move(entry));
    }

    void addPoints(const std::string& n, const std::string& type, int value, double top,
                   double left) {
        const std::string list = layerId("list");
        keep(type + "Icon" + n, UIUtils::createPointsImage(type, 1, top, left, list, kLevel + 2));
        // The number gets what the icon leaves of the column: 87 - 50 - 6 = 31 units.
        keep(type + n,
             UIUtils::createRoleText(list, formatText("%d", {value}),
                                     {top, left + kIconWidth + 4, kColumnWidth - kIconWidth - 6,
                                      UIUtils::points_info.height},
                                     "points", 30, TLJustify::Left, kLevel + 2));
    }

    void selectEntry(std::size_t index) {
        // Goes through all entries and not just the touched one, so the earlier choice loses its
        // highlight and its button. Touching the chosen entry again changes nothing.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const bool chosen = i == index;
            if (entries_[i].frame) entries_[i].frame->setSelected(chosen);
            if (entries_[i].select) entries_[i].select->setVisible(chosen);
        }
    }

    void end(std::shared_ptr<Monster> chosen) {
        // When closeScreen returns false the callback is skipped, which holds it to a single run.
        if (!closeScreen()) return;
        if (done_) done_(std::move(chosen));
    }

    std::vector<std::shared_ptr<Monster>> classes_;
    Done done_;
    std::vector<Entry> entries_;
};

}  // namespace

void showSelectMonsterScene(std::vector<std::shared_ptr<Monster>>& monstersList,
                            std::function<void(std::shared_ptr<Monster>)> onPopupClosed) {
    if (monstersList.empty()) {
        print("[WARN] Arena> No monster to list");
        // Runs before this function returns, so a caller must be ready for the answer during the
        // call itself.
        if (onPopupClosed) onPopupClosed(nullptr);
        return;
    }
    sortByBody(monstersList);
    // The list is passed without a move, so the caller keeps its sorted list, while the callback
    // is handed over.
    Scene::open<SelectMonsterScene>(monstersList, std::move(onPopupClosed));
}

}  // namespace cragholm
