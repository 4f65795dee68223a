// The current hero's life cycle, run by the village hub: resuming a
// quick-saved quest, reloading the hero last played, choosing or creating
// one, saving after every change, playing quests and taking in their
// results, achievements and upgrades, death and the training fight.
#include <algorithm>
#include <cctype>

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/log.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "dungeon/dungeon_scene.hpp"
#include "host/base/file_system.hpp"
#include "ui/entity_pictures.hpp"
#include "ui/popups/popup_confirm.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "village/achievements/hero_achievements_scene.hpp"
#include "village/achievements/popup_achievements.hpp"
#include "village/arena/monster_names.hpp"
#include "village/heroes/popup_game_style.hpp"
#include "village/heroes/select_hero_scene.hpp"
#include "village/hub/hero_saving.hpp"
#include "village/hub/village_hub.hpp"
#include "village/stats/dungeon_stats_scene.hpp"
#include "village/village_screens.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/hero/hero_upgrades.hpp"
#include "world/progress/achievement_rewards.hpp"
#include "world/progress/entities_stats.hpp"
#include "world/quest/dungeon.hpp"
#include "world/quest/quicksave.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// The training arena's quest.
constexpr const char* kTrainingQuest = "1_forbidden";
constexpr const char* kTrainingPackage = "forbiddendungeons";

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes beyond ASCII can be in
// a plain char.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// Deletes a hero's save file, given by its save id or by its path in the
// heroes folder; nothing else can be named this way.
void deleteHeroFile(const std::optional<std::string>& saveId) {
    if (!saveId) return;
    auto path = heroSaveFilePath(*saveId);
    // An id that yields no path ends here with nothing removed. A failed removal further down is
    // only logged; callers are not told of it.
    if (!path) return;
    const bool ok = host::fileSystem().remove(*path);
    print("Deleted hero file", *path, "success?", ok);
}

}  // namespace

// --- Load actions --------------------------------------------------------------

void VillageHub::carryOutLoadAction() {
    // The cases are tested in order. "hero.save" and "hero.select" win even when the session has
    // no hero; any other action without a hero is treated as "hero.restore".
    auto hub = self();
    const std::string& action = loadAction_;
    if (action == "hero.save") {
        onConfigHeroChanged();
        // Achievements are looked for only once the save has ended, whether it succeeded or not,
        // because checkAchievements may start a save of its own.
        saveHero([hub](bool) {
            hub->refreshStatusBar();
            hub->checkAchievements();
        });
    } else if (action == "hero.select") {
        selectHero();
        refreshStatusBar();
    } else if (action == "hero.restore" || !session().hero) {
        refreshStatusBar();
        // A quick-saved quest is resumed only while the session has no hero. A hero who comes back
        // from a quest is still in the session and so goes on to the reload from file.
        if (!session().hero && config().restore_quicksave) {
            auto restored = Dungeon::restoreQuicksave(true);
            if (restored.hero && restored.dungeon) {
                // Must come before loadDungeon, which does nothing when the session has no hero.
                session().hero = restored.hero;
                onConfigHeroChanged();
                loadDungeon(std::shared_ptr<Dungeon>(std::move(restored.dungeon)));
                // Going on would load the hero's file over the hero just taken from the
                // quick-save.
                return;
            }
        }
        // Once the file is loaded its hero replaces this one. The healing counts when the load
        // fails: the hero then stays in the session, and the player may close the list and keep
        // it.
        if (session().hero) healHero();
        restoreHero([hub](bool ok) {
            if (!ok) hub->selectHero();
        });
    } else {
        refreshStatusBar();
    }
    // Shows the state as it is now. When a hero arrives later from restoreHero or from the list,
    // their handlers refresh the display again.
    onConfigHeroChanged();
}

// --- Saving and loading ----------------------------------------------------------

void VillageHub::saveHero(std::function<void(bool)> callback) {
    saveVillageHero(session().hero, std::move(callback));
}

void VillageHub::restoreHero(std::function<void(bool)> callback) {
    // A setting that is missing or not a string, an id without a path and a file that is gone all
    // end in callback(false), with the session's hero left as it was.
    const Json setting = settingsGET(setting_keys::hero);
    const std::string saveId = setting.is_string() ? setting.get<std::string>() : "";
    auto path = saveId.empty() ? std::nullopt : heroSaveFilePath(saveId);
    if (!path || !host::fileSystem().exists(*path)) {
        if (callback) callback(false);
        return;
    }
    auto hub = self();
    Hero::restoreFromFile(*path, [hub, callback, saveId](std::shared_ptr<Hero> hero) {
        if (!hero) {
            // The file stays as it is: the player is told, then chooses.
            hub->tellHeroFileUnreadable([callback] {
                if (callback) callback(false);
            });
            return;
        }
        // The hero is the one of this file, whatever id the file holds: its
        // saves and its permanent death go to this file and no other.
        hero->saveId = saveId;
        Analytics::onHeroChange("load", hero.get());
        // onConfigHeroChanged is given no hero, so the session has to hold the new one before the
        // call.
        session().hero = hero;
        hub->onConfigHeroChanged();
        if (callback) callback(true);
    });
}

void VillageHub::tellHeroFileUnreadable(std::function<void()> then) {
    print("[WARN] Village> The current hero's file could not be read; it is left as it is");
    ConfirmOptions ask;
    ask.title = Lang::text("Village", "hero_unreadable_title");
    ask.message = Lang::text("Village", "hero_unreadable");
    ask.labels = {{Lang::text("Game", "btn_OK")}};
    // With one button and no other way to close the popup, the index of the answer can be ignored.
    ask.canClose = false;
    showPopupConfirm(std::move(ask), [then = std::move(then)](int) {
        if (then) then();
    });
}

// --- Choosing and creating a hero ------------------------------------------------

void VillageHub::selectHero() {
    openSavedHeroList();
}

// The point to which choosing a hero returns: onHeroSelected opens the list again after a delete,
// and after a close or a failed load while the session has no hero.
void VillageHub::openSavedHeroList() {
    auto hub = self();
    showSelectHeroScene("load", "", {},
                        [hub](const SelectHeroResult& result) { hub->onHeroSelected(result); });
}

// Creating a hero runs through game style, hero list in mode "new" and then askHeroName. The hero
// enters the session only in that last step, so giving up earlier leaves the current hero in
// place.
void VillageHub::openNewHeroPath() {
    auto hub = self();
    showPopupGameStyleSelection(false, [hub](std::optional<std::string> style,
                                             std::optional<GameOptionsRecord> options) {
        // Without options an empty record is used, and without a style the original one. The
        // turn-based setting is written only when the options contain it; otherwise its earlier
        // value stays.
        const GameOptionsRecord chosen = options.value_or(GameOptionsRecord{});
        if (auto turnBased = chosen.find("turnbased_fight"); turnBased != chosen.end())
            settingsSET(setting_keys::turnbased_fight, turnBased->second);
        showSelectHeroScene("new", style.value_or(GameStyle::original), chosen,
                            [hub](const SelectHeroResult& result) { hub->onHeroSelected(result); });
    });
}

void VillageHub::onHeroSelected(const SelectHeroResult& result) {
    // The modes "load->new" and "delete" are handled before the test for a hero, because they do
    // not need one. In other modes a result without a hero means that the list was closed.
    if (result.mode == "load->new") {
        openNewHeroPath();
    } else if (result.mode == "delete") {
        if (result.file) {
            // The file must first translate into a save id, and deleteHeroFile turns that id back
            // into a path. A file for which no id is found is logged and left alone.
            if (auto saveId = saveIdOfHeroFile(*result.file))
                deleteHeroFile(saveId);
            else
                print("[WARN] Village> Not a hero file of the heroes folder:", *result.file);
        }
        // Opened again whether or not a file was removed, so the player can go on choosing.
        openSavedHeroList();
    } else if (!result.hero) {
        // Closed: the player may not leave without a hero.
        if (!session().hero) openSavedHeroList();
    } else if (result.mode == "new") {
        // Not yet in the session: askHeroName puts the hero there once it has a name.
        askHeroName(result.hero);
    } else if (result.mode == "load") {
        // The hero that is played is the one rezHero returns, not the list's own object. It may be
        // null, and the session's hero then stays; the list opens again only if there is none.
        auto hero = result.hero->rezHero();
        if (!hero) {
            print("[WARN] Village> The chosen hero could not be made");
            if (!session().hero) openSavedHeroList();
            return;
        }
        // The id ties the new object to its file, for later saves and for the deletion on a
        // permanent death.
        hero->saveId = result.hero->saveId;
        // restoreHero reads this setting, so the next "hero.restore" loads the hero chosen here.
        if (hero->saveId) settingsSET(setting_keys::hero, *hero->saveId);
        session().hero = hero;
        onConfigHeroChanged();
        Analytics::onHeroChange("load", hero.get());
    }
}

void VillageHub::askHeroName(std::shared_ptr<Hero> hero) {
    KeyboardInputOptions ask;
    ask.title = Lang::text("Game", "HeroName", "title");
    ask.maxLength = config().heroNameMaxLength;
    auto hub = self();
    showPopupKeyboardInput(std::move(ask), [hub, hero](const KeyboardResult& typed) {
        // A closed popup and a name of spaces alone both lead back to the choice of style, and
        // this hero is dropped. Any other text is taken as typed, so spaces around a name remain.
        if (!typed.text || isBlank(*typed.text)) {
            hub->openNewHeroPath();
            return;
        }
        hero->ent.name = *typed.text;
        session().hero = hero;
        hub->onConfigHeroChanged();
        Analytics::onHeroChange("create", hero.get());
        hub->saveHero([hub](bool) { hub->refreshStatusBar(); });
    });
}

// --- Quests ----------------------------------------------------------------------

void VillageHub::loadDungeon(std::shared_ptr<Dungeon> quest) {
    auto hero = session().hero;
    if (!quest || !hero) return;
    // This quest's quick-save replaces any kept so far.
    stopWaitingForHeroSave();
    enableQuicksave(*quest);
    // The scene is handed the quest without ownership. This member and the copy in the result
    // callback keep it alive until the result arrives.
    playing_ = quest;
    auto hub = self();
    loadDungeonScene(
        *quest, *hero,
        [hub, quest](const std::string& result) { hub->onDungeonResult(quest, result); },
        [hub] { hub->clearScene(); });
}

void VillageHub::onDungeonResult(const std::shared_ptr<Dungeon>& quest, const std::string& result) {
    playMusic(getMusic("village_1"), true);
    print("Dungeon completed: " + result);
    auto hero = session().hero;
    // Only this result adds the quest's statistics and saves the hero. Fleeing and leaving reload
    // the hero from its file, and death goes through its own popup first.
    const bool completed = result == "dungeon.completed";
    // Without a completion the hero comes back as its file holds it, so the
    // quick-save goes now; a completion keeps it until the hero is saved.
    if (!completed || !hero) {
        stopWaitingForHeroSave();
        deleteQuicksave();
    }
    Analytics::onDungeonResult(hero.get(), quest.get(), result);
    playing_.reset();
    auto hub = self();
    if (completed) {
        // Healing and statistics come before the save, so the file gets the hero at full strength
        // with the quest counted.
        healHero();
        if (hero) {
            hero->stats.absorbDungeonStats(quest->package, quest->baseClassId, quest->stats);
            if (session().playerStats) session().playerStats->absorb(quest->stats);
            // Saved in this step, before any screen shows the results: a
            // program ended on them keeps the quest (from the hero's file,
            // or from the quick-save while that write is under way).
            keepQuicksaveUntilHeroSaved();
            saveHero();
            // The hub comes back first: the new achievements (which its
            // "hero.save" checks for) show over it.
            loadDungeonStatsScene(hero, quest->package, quest->baseClassId, quest->stats,
                                  [hub] { hub->reopen("hero.save"); });
        } else {
            hub->reopen("hero.save");
        }
    } else if (result == "hero.flee" || result == "exit") {
        // With a hero still in the session, the reopened hub skips the quick-save and reads the
        // hero's file, which undoes what the quest changed in the hero.
        reopen("hero.restore");
    } else if (result == "hero.dead") {
        showHeroDeadScreen();
    }
}

void VillageHub::healHero() {
    // Changes the object in the session only; nothing is written to the file here. After a
    // completed quest the save that follows stores the full values.
    if (auto hero = session().hero) {
        hero->body = hero->body_max;
        hero->stamina = hero->stamina_max;
        hero->mana = hero->mana_max;
    }
    refreshStatusBar(false);
}

// --- Achievements and upgrades ---------------------------------------------------

void VillageHub::checkAchievements(std::function<void()> callback) {
    // The callback is passed on along every path: at once when there is no hero or nothing new,
    // otherwise through the popup to offerUpgrades, which calls it at its own end.
    auto hero = session().hero;
    if (!hero) {
        if (callback) callback();
        return;
    }
    auto completed = recordNewAchievements(*hero);
    if (completed.empty()) {
        if (callback) callback();
        return;
    }
    auto hub = self();
    // The new achievements are saved before they are shown, so closing the program at the popup
    // does not interrupt that save's start. The popup follows even if the save fails.
    saveHero([hub, hero, completed, callback](bool) {
        showPopupAchievements(hero, completed, [hub, callback] { hub->offerUpgrades(callback); });
    });
}

void VillageHub::offerUpgrades(std::function<void()> callback) {
    auto hero = session().hero;
    if (!hero || !HeroUpgrades::canBuyAnyButStamina(*hero)) {
        if (callback) callback();
        return;
    }
    auto hub = self();
    // The answer tells whether the hero was changed. Without a change there is nothing to save and
    // the callback runs directly; with one it waits for the save to end, whatever its outcome.
    loadHeroAchievementsScene(hero, std::string("upgrade"), [hub, callback](bool updated) {
        if (!updated) {
            if (callback) callback();
            return;
        }
        hub->refreshStatusBar(false);
        hub->saveHero([callback](bool) {
            if (callback) callback();
        });
    });
}

// --- Death and the training fight --------------------------------------------------

void VillageHub::showHeroDeadScreen() {
    auto hero = session().hero;
    auto hub = self();
    if (!hero) {
        reopen("hero.restore");
        return;
    }
    // This one value decides the message, the button, the deletion of the file and what the
    // popup's answer does, so they agree with each other.
    const bool permadeath = hero->permadeath;
    ConfirmOptions ask;
    ask.image = loadEntityImage(*hero, "medallion");
    ask.title = Lang::text("HeroDead", "title");
    ask.message = Lang::text("HeroDead", "message", permadeath ? "permadeath" : "village");
    ask.labels = {{Lang::text("HeroDead", permadeath ? "btn_village" : "btn_resurrect")}};
    ask.canClose = false;
    // A permanent death is final as soon as it is known: a program ended at
    // the popup must not bring the hero back.
    if (permadeath) deleteHeroFile(hero->saveId);
    showPopupConfirm(std::move(ask), [hub, hero, permadeath](int) {
        // Compares the objects themselves: a different hero put into the session in the meantime
        // is kept. After an ordinary death the hero also stays there, and the reopened hub
        // replaces it with the one from the file.
        if (permadeath && session().hero == hero) session().hero.reset();
        hub->reopen("hero.restore");
    });
}

void VillageHub::loadFight(std::shared_ptr<Entity> monster) {
    auto hero = session().hero;
    if (!hero || !monster) return;
    std::shared_ptr<Dungeon> dungeon =
        Dungeon::fromJSONFile(hero.get(), kTrainingQuest, kTrainingPackage, false);
    if (!dungeon) {
        print("[WARN] Village> The training arena cannot be loaded");
        return;
    }
    // The hub holds the arena's quest for the length of the fight, and onResult lets go of it
    // before the next screen opens.
    training_ = dungeon;
    auto hub = self();
    TrainingFightRequest request;
    request.dungeon = dungeon;
    request.hero = hero;
    request.monster = monster;
    request.onLoaded = [hub] { hub->clearScene(); };
    // The monster is captured because the victory message needs its name. A death here takes the
    // same way as one in a quest, so a hero with permanent death loses its file too.
    request.onResult = [hub, monster](FightResult result) {
        hub->training_.reset();
        if (result == FightResult::heroDead)
            hub->showHeroDeadScreen();
        else if (result == FightResult::monsterDead)
            hub->showHeroVictoriousFightScreen(monster);
        else
            hub->reopen("hero.restore");
    };
    villageScreens().trainingFight(std::move(request));
}

void VillageHub::showHeroVictoriousFightScreen(std::shared_ptr<Entity> monster) {
    auto hero = session().hero;
    auto hub = self();
    ConfirmOptions ask;
    // Hero and monster may both be null here: the popup then has no picture, or an empty name in
    // its message.
    if (hero) ask.image = loadEntityImage(*hero, "medallion");
    ask.title = Lang::text("HeroVictoriousFight", "title");
    ask.message = formatText(Lang::text("HeroVictoriousFight", "message"),
                             {monster ? shownName(*monster) : ""});
    ask.labels = {{Lang::text("HeroVictoriousFight", "btn_village")}};
    ask.canClose = false;
    // No save comes before this, so what the fight changed in the hero is gone once the file has
    // been loaded again.
    showPopupConfirm(std::move(ask), [hub](int) { hub->reopen("hero.restore"); });
}

}  // namespace cragholm
