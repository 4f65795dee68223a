/*
 * Builds the settings page and acts on a change as soon as its button is pressed, with no separate
 * saving step. layOut() fills the scrolling list by passing a running top from row to row, and
 * buildHud() puts the remaining buttons on the HUD layer. Handlers store the new value and then
 * find the row's buttons by their kept names to show it. Screens opened on top freeze the
 * scrolling and release it in their closing callback, while changeHero() closes this page before
 * it opens the next.
 */
#include "village/settings/settings_scene.hpp"

#include "analytics/analytics.hpp"
#include "core/config.hpp"
#include "core/lang.hpp"
#include "core/settings.hpp"
#include "core/sound.hpp"
#include "core/text_format.hpp"
#include "core/web_links.hpp"
#include "ui/hud/zoom_screen.hpp"
#include "ui/popups/popup_keyboard_input.hpp"
#include "ui/scenes/page_scene.hpp"
#include "ui/ui_utils.hpp"
#include "village/achievements/hero_achievements_scene.hpp"
#include "village/hub/hero_saving.hpp"
#include "village/info/credits_scene.hpp"
#include "village/info/keyboard_controls_scene.hpp"
#include "village/info/last_updates_scene.hpp"
#include "village/settings/settings_options.hpp"
#include "village/settings/window_sizes.hpp"
#include "village/village_scene.hpp"
#include "world/codes/code_command.hpp"
#include "world/hero/hero.hpp"
#include "world/hero/hero_saves.hpp"
#include "world/session.hpp"

namespace cragholm {

namespace {

// Positions, in design units from the scene's top.
constexpr double kTogglesTop = 85, kFirstRow = 175;
// Steps run from one row's top to the next, so they include the row's own height.
constexpr double kLargeStep = 80, kOptionStep = 100, kAfterOptions = 20;
constexpr double kLanguageRowsTop = 60, kLanguageRowStep = 70, kAfterLanguages = 80;
constexpr double kSizeRowsTop = 60, kSizeRowStep = 70;
constexpr double kToggleGap = 20;  // between a toggle and the scene's centre
constexpr double kMargin = 10;
constexpr double kHeaderHeight = 70;  // the header picture, again as the footer
constexpr double kSizeButtonGap = 5;
constexpr double kSocialGap = 40;
constexpr double kToastSeconds = 1.5;
constexpr int kLevel = 10;

// Any table name other than "settings" reads the action buttons, and the id must exist in the
// table chosen.
double infoWidth(const char* table, const char* id) {
    const auto& t = std::string_view(table) == "settings" ? UIUtils::settings_btn_info()
                                                          : UIUtils::action_btn_info();
    return t.at(id).width;
}

// Everything but the two platform cases falls through to true, so a new enumerator without a case
// of its own would be shown everywhere.
bool optionShown(OptionShownOn on) {
    switch (on) {
        case OptionShownOn::phones:
            return config().isDevice;
        case OptionShownOn::desktop:
            return config().isSteam;
        case OptionShownOn::always:
            break;
    }
    return true;
}

// Falls back to the bare code, such as "hu", when the current texts have no name for it.
std::string languageName(std::string_view code) {
    if (const auto* name = Lang::current().find({"Settings", "lang", code}); name && name->isText())
        return name->text();
    return std::string(code);
}

class SettingsScene final : public PageScene {
  public:
    // The base gets a copy and done_ keeps the callback itself, because changeHero() has to hand
    // it on to the village scene.
    explicit SettingsScene(Done done)
        : PageScene({"Settings", "settings", Lang::text("Settings", "title"), 300}, done),
          done_(std::move(done)) {}

  protected:
    // At the top right, as on the other scrolling screens.
    double closeButtonLeft() const override { return ScrollingScreen::closeButtonLeft(); }

    void layOut() override {
        const SceneParams& s = sceneRect();
        // Set before any row is built: the toggles, the large buttons and the window sizes are all
        // placed around it.
        centre_ = s.left + s.width / 2;
        buildToggles(s.top + kTogglesTop);

        // On a phone with a hero loaded, the rows start at 175 for the hero change, 255 for
        // achievements and 335 for the first option. Ten options follow, then the extra 20, which
        // puts the tutorial at 1355, the credits at 1435 and the languages at 1515.
        double top = s.top + kFirstRow;
        largeButton("btnChangeHero", Lang::text("Settings", "change_hero"), top,
                    [this] { changeHero(); });
        top += kLargeStep;
        // Without a hero the row is left out and top does not move, so the options close the gap.
        if (session().hero) {
            largeButton("btnAchievements", Lang::text("Settings", "hero_achievements"), top,
                        [this] { openAchievements(); });
            top += kLargeStep;
        }
        bool anyOption = false;
        for (const SettingsOption& option : kSettingsOptions) {
            // A hidden option takes no space either, since top grows only for rows that are built.
            if (!optionShown(option.shownOn)) continue;
            optionRow(option.key, top);
            top += kOptionStep;
            anyOption = true;
        }
        if (anyOption) top += kAfterOptions;
        if (!config().isSteam) {
            largeButton("btnTutorial", Lang::text("Settings", "tutorial"), top, [] {
                Analytics::onScreenChanged("settings.tutorial", "open", session().hero.get());
                openWebView(formatText(config().tutorial, {Lang::code()}));
            });
            top += kLargeStep;
        }
        // The opposite of the tutorial's condition, so exactly one of the two rows is there and
        // the credits sit at the same height either way.
        if (config().isSteam) {
            largeButton("btnKeyboard", Lang::text("KeyboardControls", "btn_title"), top,
                        [this] { openOver(loadKeyboardControlsScene); });
            top += kLargeStep;
        }
        largeButton("btnCredits", Lang::text("Settings", "credits"), top,
                    [this] { openOver(loadCreditsScene); });
        top += kLargeStep;
        top = buildLanguages(top);
        if (config().isWindows) top = buildWindowSizes(top);
        // Has to follow the last row: the bound is taken from the contents of the list layer, and
        // rows added later would not be counted.
        boundScrollToContent(listLayer());
    }

    void buildHud() override {
        const SceneParams& s = sceneRect();
        if (!config().isSteam) {
            // The header again, along the bottom, as a footer.
            auto footer =
                UIUtils::createSceneHeader(s.top + s.height - kHeaderHeight, s.left, hudLayer(), 1);
            keep("footer", footer.image);
        }
        keep("btnCode",
             UIUtils::createActionButton("keyboard", std::nullopt, s.top + 11, s.left + kMargin,
                                         hudLayer(), kLevel, clicked([this] { askCode(); })));
        if (!config().isSteam) {
            const double side = infoWidth("settings", "twitter");
            // Placed from the bottom right corner inwards: with buttons 60 wide in a scene 768
            // wide, the right one starts at 768 - 60 - 10 = 698 and the left one at 698 - 40 - 60
            // = 598.
            const double top = s.top + s.height - side - kMargin;
            const double twitterLeft = s.left + s.width - side - kMargin;
            keep("btnTwitter", UIUtils::createSettingsButton(
                                   "twitter", std::nullopt, top, twitterLeft, hudLayer(), kLevel,
                                   clicked([] { social("settings.twitter", config().twitter); })));
            keep("btnFacebook",
                 UIUtils::createSettingsButton(
                     "fb", std::nullopt, top, twitterLeft - kSocialGap - side, hudLayer(), kLevel,
                     clicked([] { social("settings.facebook", config().facebook); })));
        }
        // An extra-large button: the label is two words in most languages.
        keep("btnVersions",
             UIUtils::createActionButton(
                 "xlarge", Lang::text("Settings", "versions"), s.top + s.height - 48 - kMargin,
                 s.left + kMargin, hudLayer(), kLevel, clicked([this] {
                     // openOver() passes on a callback and nothing else, so this lambda adds the
                     // version that the updates screen wants as its first argument.
                     openOver([](std::function<void()> done) {
                         loadLastUpdatesScene(config().environment.appVersion, std::move(done));
                     });
                 })));
    }

  private:
    // A button handler: the click, then the action, while the scene is open.
    template <class F>
    TLButton::Callback clicked(F action) {
        // The guard wraps the action as well as the click, which is why callers can pass plain
        // lambdas that capture this.
        return guarded([action = std::move(action)] {
            playSoundFX("menu_click");
            action();
        });
    }

    // Static, so that the handlers in buildHud() can call it without capturing the scene.
    static void social(const std::string& page, const std::string& link) {
        Analytics::onScreenChanged(page, "open", session().hero.get());
        openWebView(link);
    }

    // --- Music and sound ----------------------------------------------------
    void buildToggles(double top) {
        // One width serves all four pictures, so both toggles stand equally far from the centre.
        // With a width of 90 and the centre at 384, music covers 274 to 364 and sound 404 to 494.
        const double w = infoWidth("settings", "music_on");
        const double musicLeft = centre_ - kToggleGap - w, soundLeft = centre_ + kToggleGap;
        const SceneParams& s = sceneRect();
        // Each label fills the space between its toggle and the scene's edge, aligned towards the
        // toggle.
        pageText("lblMusic", Lang::text("Settings", "music"),
                 {top, s.left, musicLeft - kMargin - s.left, 55}, "settings", 42, TLJustify::Right,
                 TLJustify::Center);
        pageText("lblSound", Lang::text("Settings", "sound"),
                 {top, soundLeft + w + kMargin, s.left + s.width - soundLeft - w - kMargin, 55},
                 "settings", 42, TLJustify::Left, TLJustify::Center);
        toggle("Music", "music", musicLeft, top, [this](bool on) {
            playSoundFX("menu_click");
            activateMusic(on ? 1 : 0);
            showToggle("Music", on);
        });
        // The click comes after the switch: switching sound on is heard,
        // switching it off is not.
        toggle("Sound", "sound", soundLeft, top, [this](bool on) {
            activateSoundFX(on ? 1 : 0);
            showToggle("Sound", on);
            playSoundFX("menu_click");
        });
        // Both calls come after the buttons exist, as showToggle() finds them by name. Any stored
        // value other than 1 shows as off.
        showToggle("Music", settingsGET(setting_keys::music) == 1);
        showToggle("Sound", settingsGET(setting_keys::sound_fx) == 1);
    }
    // Puts two buttons on the same spot, of which showToggle() leaves one visible. They use
    // guarded() and not clicked(), because the set function decides when the click is played.
    void toggle(const std::string& name, const std::string& picture, double left, double top,
                std::function<void(bool on)> set) {
        // The on button shows while it is on and switches it off.
        keep("btn" + name + "On",
             UIUtils::createSettingsButton(picture + "_on", std::nullopt, top, left, listLayer(),
                                           kLevel, guarded([set] { set(false); })));
        keep("btn" + name + "Off",
             UIUtils::createSettingsButton(picture + "_off", std::nullopt, top, left, listLayer(),
                                           kLevel, guarded([set] { set(true); })));
    }
    void showToggle(const std::string& name, bool on) {
        if (auto b = objectAs<TLButton>("btn" + name + "On")) b->setVisible(on);
        if (auto b = objectAs<TLButton>("btn" + name + "Off")) b->setVisible(!on);
    }

    // --- Rows ----------------------------------------------------------------
    void largeButton(const std::string& name, const std::string& label, double top,
                     std::function<void()> action) {
        const double w = infoWidth("settings", "large");
        keep(name, UIUtils::createSettingsButton("large", label, top, centre_ - w / 2, listLayer(),
                                                 kLevel, clicked(std::move(action)), "settings"));
    }

    // The column of the option rows: the content width on the desktop.
    std::pair<double, double> column() const {
        const SceneParams& s = sceneRect();
        if (config().isSteam) {
            // On the desktop the rows keep to the content width, 768 if none is configured, and
            // are centred: a scene 1366 wide leaves 299 on either side.
            const double w = config().sceneSize.content_width.value_or(768);
            return {s.left + (s.width - w) / 2, w};
        }
        return {s.left + 2 * kMargin, s.width - 4 * kMargin};
    }

    // Works from right to left: the off button ends at the column's edge, the on button stands 10
    // before it, and the text gets the rest. In a column 728 wide with buttons of 120, off starts
    // at 608, on at 478, and the text is 468 wide.
    void optionRow(const std::string& key, double top) {
        const auto [left, width] = column();
        const double w = infoWidth("action", "small");
        const double offLeft = left + width - w, onLeft = offLeft - kMargin - w;
        const double textWidth = onLeft - kMargin - left;
        pageText("lbl_" + key, Lang::text("Settings", key), {top, left, textWidth, 46}, "settings",
                 36, TLJustify::Left, TLJustify::Center);
        pageText("desc_" + key, Lang::text("Settings", key + "_desc"),
                 {top + 46, left, textWidth, 44}, "content", 24, TLJustify::Left, TLJustify::Left);
        UIUtils::ActionButtonExtras swapped;
        swapped.invert = true;
        keep("on_" + key,
             UIUtils::createActionButton("small", Lang::text("Settings", "btn_on"), top + 4, onLeft,
                                         listLayer(), kLevel,
                                         clicked([this, key] { setOption(key, true); }), swapped));
        keep("off_" + key,
             UIUtils::createActionButton("small", Lang::text("Settings", "btn_off"), top + 4,
                                         offLeft, listLayer(), kLevel,
                                         clicked([this, key] { setOption(key, false); }), swapped));
        // Low memory shows the value in force in the configuration, which need not match the
        // stored setting; the other options show what is stored.
        const bool on =
            key == setting_keys::low_memory ? config().low_memory : settingsGET(key) == 1;
        markOption(key, on);
    }
    // The button of the current value is disabled (and, its pictures
    // swapped, drawn bright).
    void markOption(const std::string& key, bool on) {
        // Exactly one of the pair is enabled afterwards, so the only press possible is the one
        // that changes the value.
        if (auto b = objectAs<TLButton>("on_" + key)) on ? b->disable() : b->enable();
        if (auto b = objectAs<TLButton>("off_" + key)) on ? b->enable() : b->disable();
    }
    void setOption(const std::string& key, bool on) {
        settingsSET(key, on ? 1 : 0);
        markOption(key, on);
        // The configuration holds its own copy of this value, and optionRow() reads that copy, so
        // it has to follow the stored setting.
        if (key == setting_keys::low_memory) config().low_memory = on;
        if (key == setting_keys::zoomscreen_hud) {
            // The zoom HUD reacts at once if there is one; otherwise only the setting changes.
            if (auto hud = zoomScreenHud()) on ? hud->show() : hud->hide();
        }
    }

    // --- Language and window size ---------------------------------------------
    double buildLanguages(double top) {
        const SceneParams& s = sceneRect();
        pageText("lblLanguages", Lang::text("Settings", "lang_title"), {top, s.left, s.width, 50},
                 "settings", 42, TLJustify::Center, TLJustify::Center, kYellow);
        const double w = infoWidth("action", "small");
        // Four buttons leave five equal gaps, the outer edges included: a scene 768 wide with
        // buttons of 120 gives (768 - 480) / 5 = 57.6.
        const double gap = (s.width - 4 * w) / 5;
        const Json stored = settingsGET(setting_keys::lang);
        // A setting that is not a string counts as no language, and then no button starts out
        // disabled.
        const std::string current = stored.is_string() ? stored.get<std::string>() : "";
        UIUtils::ActionButtonExtras swapped;
        swapped.invert = true;
        for (std::size_t i = 0; i < kSettingsLanguages.size(); ++i) {
            const std::string code(kSettingsLanguages[i]);
            // The first four codes fill the upper row and the rest the lower: "ru", index 5, lands
            // in the second row, second column.
            const double rowTop = top + kLanguageRowsTop + (i < 4 ? 0 : kLanguageRowStep);
            const double left = s.left + gap + static_cast<double>(i % 4) * (w + gap);
            auto b = keep("lang_" + code,
                          UIUtils::createActionButton(
                              "small", languageName(code), rowTop, left, listLayer(), kLevel,
                              clicked([this, code] { setLanguage(code); }), swapped));
            if (b && code == current) b->disable();
        }
        return top + kLanguageRowsTop + kLanguageRowStep + kAfterLanguages;
    }
    // Stores the code and moves the mark, but builds no label again, so the page keeps the texts
    // it was laid out with.
    void setLanguage(const std::string& code) {
        Analytics::onSettingsChanged("lang", code);
        // At the top: along the bottom it would cover the release notes'
        // button.
        UIUtils::showToast(hudLayer(),
                           Lang::format({"Settings", "lang_toast"}, {languageName(code)}),
                           kToastSeconds, {}, "top");
        settingsSET(setting_keys::lang, code);
        // Goes through all the buttons, since the one disabled for the previous language must be
        // enabled again.
        for (const auto other : kSettingsLanguages) {
            if (auto b = objectAs<TLButton>("lang_" + std::string(other)))
                other == code ? b->disable() : b->enable();
        }
    }

    double buildWindowSizes(double top) {
        const SceneParams& s = sceneRect();
        pageText("lblWindowSizes", Lang::text("Settings", "windowed_title"),
                 {top, s.left, s.width, 50}, "settings", 42, TLJustify::Center, TLJustify::Center,
                 kYellow);
        const double w = infoWidth("action", "xlarge");
        // Five buttons with four gaps between them; centring this full width gives the rows below
        // the first their left edge.
        const double rowWidth = 5 * w + 4 * kSizeButtonGap;
        for (std::size_t i = 0; i < kWindowSizes.size(); ++i) {
            const std::string size(kWindowSizes[i]);
            // The first size stands alone, centred in a row of its own. The others follow in rows
            // of five: index 7 gives row 6 / 5 = 1 and column 6 % 5 = 1, the second button of the
            // second such row.
            double rowTop = top + kSizeRowsTop, left = centre_ - w / 2;
            if (i > 0) {
                const std::size_t row = (i - 1) / 5, col = (i - 1) % 5;
                rowTop += kSizeRowStep * static_cast<double>(row + 1);
                left = centre_ - rowWidth / 2 + static_cast<double>(col) * (w + kSizeButtonGap);
            }
            auto b = keep(
                "size_" + size,
                UIUtils::createActionButton(
                    "xlarge", size, rowTop, left, listLayer(), kLevel, clicked([this, size] {
                        setWindowedResolution(size);
                        UIUtils::showToast(hudLayer(), Lang::text("Settings", "windowed_toast"),
                                           kToastSeconds, {}, "top");
                    })));
            // A size too large for the screen stays in the list but cannot be pressed.
            if (b && !windowSizeFitsScreen(size)) b->disable();
        }
        // Leaves room for the single first size and two rows of five; a twelfth size would start
        // right at the returned height.
        return top + kSizeRowsTop + 3 * kSizeRowStep;
    }

    // --- Screens opened from here ----------------------------------------------
    // Opens a screen over this one, with the scrolling frozen until it closes.
    template <class Open>
    void openOver(Open open) {
        // Frozen before the call, not after it: a screen that answered at once would otherwise
        // release the scrolling first and leave it frozen for good.
        scroll().freeze(true);
        open(guarded([this] { scroll().freeze(false); }));
    }
    void openAchievements() {
        // The local pointer is captured below, so the hero saved is the one whose achievements
        // were opened, even if the session has moved to another. openOver() does not fit here, as
        // this callback carries the updated flag.
        auto hero = session().hero;
        if (!hero) return;
        scroll().freeze(true);
        // An upgrade bought there is written at once, not when the
        // settings close.
        loadHeroAchievementsScene(hero, "achievements", guarded([this, hero](bool updated) {
                                      scroll().freeze(false);
                                      if (updated) saveVillageHero(hero);
                                  }));
    }
    void changeHero() {
        // Copied to a local first, so nothing is read from this object after close(). The village
        // scene then takes over the caller's callback.
        auto done = done_;
        close();
        loadVillageScene("hero.select", std::move(done));
    }
    void askCode() {
        KeyboardInputOptions ask;
        ask.title = Lang::text("CheatCodes", "title");
        ask.maxLength = 40;
        scroll().freeze(true);
        showPopupKeyboardInput(std::move(ask), guarded([this](const KeyboardResult& r) {
                                   // Released ahead of the checks, so cancelling or entering
                                   // nothing gives the scrolling back too.
                                   scroll().freeze(false);
                                   if (!r.text || r.text->empty()) return;
                                   const auto result = doCheatCode(hudLayer(), *r.text);
                                   // The save file is written only if the code changed the hero
                                   // and the session still has one.
                                   if (result == CheatCodeResult::HeroChanged && session().hero)
                                       saveHeroFile(*session().hero);
                               }));
    }

    Done done_;
    double centre_ = 0;
};

}  // namespace

void loadSettingsScene(std::function<void()> onSceneCompleted) {
    Scene::open<SettingsScene>(std::move(onSceneCompleted));
}

}  // namespace cragholm
