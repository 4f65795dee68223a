#pragma once
// The fixture of the village's screen tests: the scene fixture with the
// game's own pictures (resources/common/Common/) and data (resources/: the
// hero classes, items, monsters and characters, the tuning values with
// their achievements), a screen standing in for the village hub below
// the screens, a current hero, and the checks every screen passes in each
// language: no text runs out of its box, and a frame of the screen per
// language goes to build/screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "entities/registry/game_entity_mgr.hpp"
#include "support/game_data.hpp"
#include "support/ui/scene_fixture.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/ui_utils.hpp"
#include "world/hero/hero.hpp"
#include "world/monster/monster.hpp"
#include "world/session.hpp"

namespace cragholm::test {

class VillageFixture : public SceneFixture {
  public:
    static constexpr const char* kVillage = "VillageStandIn";

    VillageFixture() {
        useGameData({.characters = true, .achievements = true});
        showVillage();
    }
    ~VillageFixture() { session().hero.reset(); }

    // The stand-in hub: the village's background and the hero's picture.
    void showVillage() {
        showPlainScene(kVillage);
        UIUtils::createSceneBackgroundImage(
            UIUtils::commonPath("village/" + UIUtils::makeDeviceAdaptedImageNameIfNeeded("bg") +
                                ".jpg"),
            kVillage);
    }

    // A new hero of a class of the game, made the current one.
    std::shared_ptr<Hero> newHero(const std::string& classId = "warrior") {
        auto hero = std::dynamic_pointer_cast<Hero>(
            GameEntityMgr::rez(Hero::kEntityClass, classId, "common"));
        EXPECT_TRUE(hero) << classId;
        session().hero = hero;
        if (hero) {
            TLPlaceOptions at;
            at.layer = kVillage;
            at.top = 300;
            at.left = 200;
            if (auto picture = loadEntityImage(*hero, "full", at)) village_.push_back(picture);
        }
        return hero;
    }
    std::shared_ptr<Entity> item(const std::string& cls, const std::string& classId,
                                 const Json& overrides = Json()) {
        auto made = GameEntityMgr::rez(cls, classId, "common", overrides);
        EXPECT_TRUE(made) << cls << " " << classId;
        return made;
    }

    // The texts and fonts of a language (the setting too: button labels
    // take their size from it).
    static void useLanguage(std::string_view code) {
        Lang::load(code);
        UIUtils::overrideFontsWithLanguage(code);
        settingsSET(setting_keys::lang, std::string(code), true);
    }

    // The objects of the registered scene.
    static std::vector<std::shared_ptr<TLNode>> sceneObjects(const std::string& sceneId) {
        auto* record = ScenesManager::getScene(sceneId);
        if (!record || !record->owner) return {};
        return record->owner->objects();
    }

    // Texts of the scene (button labels included) that run out of their
    // boxes: taller than the box, or with a word broken across two lines.
    // "<name>: <text>" each.
    static std::vector<std::string> textsOutOfTheirBoxes(const std::string& sceneId) {
        std::vector<std::string> out;
        auto check = [&](const std::shared_ptr<TLText>& t, const std::string& name) {
            if (!t || !t->getTextBox() || t->getText().empty()) return;
            const auto box = t->getTextBox();
            const auto& layout = box->layout();
            bool bad = layout.height > box->height() + 0.5;
            for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i) {
                const auto& line = layout.lines[i];
                const auto& next = layout.lines[i + 1];
                if (line.glyphCount == 0 || next.glyphCount == 0) continue;
                const auto last = layout.glyphs[line.firstGlyph + line.glyphCount - 1].index;
                if (layout.glyphs[next.firstGlyph].index == last + 1) bad = true;
            }
            for (const auto& line : layout.lines)
                if (line.width > box->width() + 0.5) bad = true;
            if (bad) out.push_back(name + ": " + t->getText());
        };
        for (const auto& node : sceneObjects(sceneId)) {
            if (auto t = std::dynamic_pointer_cast<TLText>(node)) check(t, node->name);
            if (auto b = std::dynamic_pointer_cast<TLButton>(node))
                check(b->getLabel(), node->name);
        }
        return out;
    }

    // The box a display object covers on the screen (buttons by their
    // default picture, texts by their box).
    static SceneParams boxOf(const std::shared_ptr<TLNode>& node) {
        if (auto b = std::dynamic_pointer_cast<TLButton>(node)) return boxOf(b->getDefaultImage());
        if (auto t = std::dynamic_pointer_cast<TLText>(node)) {
            const auto [x, y] = t->getLocation();
            const auto box = t->getTextBox();
            return {y, x, box ? box->width() : 0, box ? box->height() : 0};
        }
        if (auto o = std::dynamic_pointer_cast<TLObject>(node)) {
            const auto [x, y] = o->getLocation();
            const double w = o->getOriginalWidth(), h = o->getOriginalHeight();
            return {y - h / 2, x - w / 2, w, h};
        }
        return {};
    }
    // Where a text's glyphs lie on the screen (its lines' extent).
    static SceneParams inkOf(TLText& text) {
        const auto [x, y] = text.getLocation();
        const auto box = text.getTextBox();
        if (!box) return {y, x, 0, 0};
        const auto& layout = box->layout();
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const auto& line : layout.lines) {
            if (line.glyphCount == 0) continue;
            const double start = layout.glyphs[line.firstGlyph].x;
            left = std::min(left, start);
            right = std::max(right, start + line.width);
            top = std::min(top, line.top);
            bottom = std::max(bottom, line.top + line.height);
        }
        if (right < left) return {y, x, 0, 0};
        return {y + top, x + left, right - left, bottom - top};
    }
    static bool overlap(const SceneParams& a, const SceneParams& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    }

  private:
    std::vector<std::shared_ptr<TLObject>> village_;
};

}  // namespace cragholm::test
