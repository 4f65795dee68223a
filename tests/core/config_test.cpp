/*
 * Checks how screen sizes are turned into a scene layout, how an overrides file changes the
 * configuration, and how the whole record is built from both. The layout tests call pure functions
 * with worked numbers. The override tests apply parsed JSON to a fresh Config and read the result
 * together with the log. The BuildConfig tests run the full path: they set up a fake host and
 * files in a temporary working folder, call buildConfig(), then read config().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/config.hpp"
#include "core/config_overrides.hpp"
#include "support/fakes.hpp"

namespace cragholm {
namespace {

// ---------------------------------------------------------------------------
// Screen and scene sizes.

struct SizeCase {
    // "store", "phone" and "ipad" each set one flag in inputFor. Another name, such as "dev", sets
    // none.
    const char* platform;
    double w, h;
    const char* ratio;  // "" when not the desktop store build
    double sceneW, sceneH;
    double fitW, fitH;  // screenSize
    // logW alone decides: at 0 the test demands that fitLog is absent and does not look at logH.
    double logW, logH;  // 0 when nothing is logged
};

// Turns a row into the function's input. At most one platform flag is set, and a row with none is
// what computeScreenLayout reports as a developer run.
ScreenInput inputFor(const SizeCase& c) {
    ScreenInput in;
    const std::string p = c.platform;
    in.isSteam = p == "store";
    in.isDevice = p == "phone";
    in.isIPad = p == "ipad";
    in.width = c.w;
    in.height = c.h;
    return in;
}

TEST(ScreenLayout, WorkedSizes) {
    // Store rows letterbox to the ratio found: 2000 by 1000 is wider than 16:9, so the height
    // stays 1000 and the width shrinks to 1778. Phone rows keep a scene width of 640 and scale the
    // height by the fitted size: 768 by 1024 is fitted to 672 by 1024, which gives 640 * 1024 /
    // 672, about 975.2. The fit is logged even when it changes nothing, as for 1920 by 1080.
    const SizeCase cases[] = {
        {"store", 1920, 1080, "16:9", 1820, 1024, 1920, 1080, 1920, 1080},
        // The landscape fit letterboxes to the size its log line reports.
        {"store", 1366, 768, "16:9", 1820, 1024, 1365, 768, 1365, 768},
        {"store", 1280, 800, "8:5", 1638, 1024, 1280, 800, 1280, 800},
        {"store", 1280, 1024, "5:4", 1280, 1024, 1280, 1024, 0, 0},
        {"store", 1024, 768, "4:3", 1365, 1024, 1024, 768, 1024, 768},
        {"store", 3440, 1440, "xwide", 3440, 1080, 3440, 1440, 0, 0},
        {"store", 2000, 1000, "16:9", 1820, 1024, 1778, 1000, 1778, 1000},
        {"phone", 1080, 1920, "", 640, 640.0 * 1920 / 1080, 1080, 1920, 0, 0},
        {"phone", 768, 1024, "", 640, 640.0 * 1024 / 672, 672, 1024, 672, 1024},
        {"ipad", 1536, 2048, "", 768, 1024, 1536, 2048, 0, 0},
        {"dev", 1920, 1080, "", 640, 640.0 * 820 / 545, 545, 820, 0, 0},
    };
    for (const auto& c : cases) {
        // All rows fail on the same source lines, so the trace names the row, for instance "phone
        // 768x1024".
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(int(c.w)) + "x" +
                     std::to_string(int(c.h)));
        const ScreenLayout out = computeScreenLayout(inputFor(c));
        // Without a desktop ratio the optional is empty, which value_or turns into the "" of the
        // table.
        EXPECT_EQ(out.sceneSize.ratio.value_or(""), c.ratio);
        EXPECT_EQ(out.sceneSize.width, c.sceneW);
        // The phone and developer heights come from a division, so the last bits may differ with
        // the order of the arithmetic. The widths are compared exactly.
        EXPECT_NEAR(out.sceneSize.height, c.sceneH, 1e-9);
        EXPECT_EQ(out.screenSize.width, c.fitW);
        EXPECT_EQ(out.screenSize.height, c.fitH);
        if (c.logW == 0) {
            EXPECT_FALSE(out.fitLog.has_value());
        } else {
            // Stops this test before the empty optional would be read below.
            ASSERT_TRUE(out.fitLog.has_value());
            EXPECT_EQ(out.fitLog->first, c.logW);
            EXPECT_EQ(out.fitLog->second, c.logH);
        }
        // The array repeats the two sizes in a fixed order: scene width, scene height, fitted
        // width, fitted height.
        EXPECT_EQ(out.sizes[0], c.sceneW);
        EXPECT_NEAR(out.sizes[1], c.sceneH, 1e-9);
        EXPECT_EQ(out.sizes[2], c.fitW);
        EXPECT_EQ(out.sizes[3], c.fitH);
        EXPECT_EQ(out.isDev, std::string(c.platform) == "dev");
    }
}

// The pairs lie close to the borders between two ratios. 1248 and 1250 over 1000 are two pixels
// apart, yet give 16:9 and 5:4, so rounding the 7.999... up to 8 would change the answer. 2304 and
// 2310 mark the step from 16:9 to xwide in the same way.
TEST(ScreenLayout, RatioDigitIsComputedInDoublesAsWritten) {
    EXPECT_EQ(screenRatio(1598, 1000), "8:5");
    EXPECT_EQ(screenRatio(1329, 1000), "4:3");
    EXPECT_EQ(screenRatio(1248, 1000), "16:9");  // 7.999..., not 5:4
    EXPECT_EQ(screenRatio(2310, 1000), "xwide");
    EXPECT_EQ(screenRatio(2304, 1000), "16:9");
    EXPECT_EQ(screenRatio(1250, 1000), "5:4");
}

// For the ratios narrower than 16:9, left_adjust equals half of what the scene lacks to a width of
// 1820: (1820 - 1638) / 2 = 91 for 8:5, (1820 - 1280) / 2 = 270 for 5:4 and (1820 - 1365) / 2 =
// 227.5 for 4:3. The half is kept and not rounded.
TEST(ScreenLayout, DesktopSceneLayoutValues) {
    EXPECT_EQ(desktopSceneSize("16:9", 1920).left_adjust, 0);
    EXPECT_EQ(desktopSceneSize("8:5", 1280).left_adjust, 91);
    EXPECT_EQ(desktopSceneSize("5:4", 1280).left_adjust, 270);
    EXPECT_EQ(desktopSceneSize("4:3", 1024).left_adjust, 227.5);
    const SceneSize x = desktopSceneSize("xwide", 3440);
    EXPECT_EQ(x.left_adjust, 0);
    EXPECT_EQ(x.height_adjust, 28);
    EXPECT_EQ(x.content_width, 768);
    // height_adjust is left unset for 16:9, not set to 0, so readers have to test for it first.
    EXPECT_FALSE(desktopSceneSize("16:9", 1920).height_adjust.has_value());
}

TEST(ScreenLayout, DeveloperWindowsAndCombinedScreen) {
    ScreenInput in;
    in.isSteam = true;
    // With isDev the window's own shape no longer counts: 1280 by 1024 is 5:4 in the table of
    // WorkedSizes, but gives the xwide scene here.
    in.isDev = true;
    in.width = 1280, in.height = 1024;
    ScreenLayout out = computeScreenLayout(in);
    EXPECT_EQ(out.sceneSize.ratio, "xwide");
    EXPECT_EQ(out.sceneSize.width, 2560);
    EXPECT_EQ(out.graphicsDesign.w, 2560);
    EXPECT_EQ(out.graphicsDesign.h, 1080);
    EXPECT_TRUE(out.combinedDungeonScreen);

    in = ScreenInput{};
    // The input was built anew, so the flags of the case before are gone. No platform flag is set
    // now, and the layout therefore reports a developer run.
    in.isIpadKey = true;
    in.width = 1920, in.height = 1080;
    out = computeScreenLayout(in);
    EXPECT_TRUE(out.isDev);
    EXPECT_EQ(out.graphicsDesign.w, 614);
    EXPECT_EQ(out.graphicsDesign.h, 825);
    EXPECT_FALSE(out.combinedDungeonScreen);

    in = ScreenInput{};
    in.isSteam = true;
    // The store flag alone does not bring the combined screen. This smaller window goes without
    // it, while the 2000 by 1000 one in StoreBuildReadsVersionAndOsFlags has it.
    in.width = 1000, in.height = 800;
    EXPECT_FALSE(computeScreenLayout(in).combinedDungeonScreen);
}

// ---------------------------------------------------------------------------
// Overrides.

TEST(ConfigOverrides, RecordsMergeOneLevelAndPlainValuesReplace) {
    test::HostFixture host;
    Config c;
    // Covers a record, two plain values, an optional record and a key without a built-in value in
    // one call, so the log lines of each can be compared below.
    applyConfigOverrides(c, Json::parse(R"({
        "settings": {"music": 0},
        "isSteam": true,
        "windowName": "Other",
        "trackMemoryUsage": {"leaks": true},
        "vorb_freq": 44100
    })"));
    EXPECT_EQ(c.settings["music"], 0);
    // Members the override does not name keep their defaults. Replacing the whole settings record
    // would lose sound_fx and lang.
    EXPECT_EQ(c.settings["sound_fx"], 1);
    EXPECT_EQ(c.settings["lang"], "en");
    EXPECT_TRUE(c.isSteam);
    EXPECT_EQ(c.windowName, "Other");
    // This key holds no record until one is given, so its presence is asserted before it is read.
    ASSERT_TRUE(c.trackMemoryUsage.has_value());
    EXPECT_TRUE(c.trackMemoryUsage->leaks);
    EXPECT_EQ(c.vorb_freq, 44100);
    const auto lines = host.log.trimmed();
    // A merged member is logged by its own name.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Overriding music\t from \t1\t to \t0\t"),
              lines.end());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "Overriding isSteam\t from \tfalse\t to \ttrue\t"),
        lines.end());
    // A key that had no value before is logged as "not defined" in place of the old value.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Overriding vorb_freq\t from \tnot defined\t to \t44100\t"),
              lines.end());
}

TEST(ConfigOverrides, ValuesOfTheWrongKindAreRefusedAndLogged) {
    test::HostFixture host;
    Config c;
    // defaultClearColor stands here twice. The parser keeps the last one, so the record is applied
    // and the 5 is never seen; the next test covers the plain value.
    applyConfigOverrides(c, Json::parse(R"({
        "defaultClearColor": 5,
        "isSteam": "yes",
        "heroNameMaxLength": 2.5,
        "noSuchKey": 1,
        "sceneSize": {"width": 100, "bogus": 1},
        "defaultClearColor": {"r": 1}
    })"));
    EXPECT_EQ(c.defaultClearColor.r, 1);
    // Only r was given, so g keeps its default.
    EXPECT_EQ(c.defaultClearColor.g, 0.16);
    EXPECT_FALSE(c.isSteam);
    // A fraction is refused for a whole-number key, not cut to 2.
    EXPECT_EQ(c.heroNameMaxLength, 10);
    // Inside a record each member is judged alone: width is taken although bogus beside it is
    // refused. The log names the refused one by its path, sceneSize.bogus.
    EXPECT_EQ(c.sceneSize.width, 100);
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring isSteam"));
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring heroNameMaxLength"));
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring noSuchKey"));
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring sceneSize.bogus"));
}

TEST(ConfigOverrides, PlainValueOfARecordKeyIsRefused) {
    test::HostFixture host;
    Config c;
    applyConfigOverrides(c, Json::parse(R"({"defaultClearColor": 5, "fight_data": []})"));
    EXPECT_EQ(c.defaultClearColor.r, 0.15);
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring defaultClearColor"));
}

// An empty list counts as a record without members. It neither clears the defaults nor is refused,
// and so leaves no log line at all, unlike the 5 in the test above.
TEST(ConfigOverrides, EmptyListOfARecordKeyIsAnEmptyRecordAndMergesNothing) {
    test::HostFixture host;
    Config c;
    applyConfigOverrides(c, Json::parse(R"({"settings": [], "Sogamo": [], "fight_data": []})"));
    EXPECT_EQ(c.settings, Config::defaultSettings());
    EXPECT_TRUE(host.log.lines.empty());
}

TEST(ConfigOverrides, SecretsAreLoggedMasked) {
    test::HostFixture host;
    Config c;
    applyConfigOverrides(c, Json::parse(R"({
        "Apsalar": {"apiKey": "abcdefghijk", "secret": "0123456789abcdef0123456789abcdef"},
        "Sogamo": {"ios": "fedcba9876543210fedcba9876543210"},
        "settings": {"UDID": "my-device"}
    })"));
    // Masking concerns the log only: the record holds the values in full.
    EXPECT_EQ(c.Apsalar.apiKey, "abcdefghijk");
    EXPECT_EQ(c.Sogamo.ios, "fedcba9876543210fedcba9876543210");
    EXPECT_EQ(c.settings["UDID"], "my-device");
    // Goes through every line, not just the "Overriding" ones. The long values are searched by
    // their first characters, so a line that shows only the start of one fails too.
    for (const auto& line : host.log.lines) {
        EXPECT_EQ(line.find("abcdefghijk"), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
        EXPECT_EQ(line.find("fedcba"), std::string::npos) << line;
        EXPECT_EQ(line.find("my-device"), std::string::npos) << line;
    }
    // The old value is masked as well as the new one.
    EXPECT_TRUE(host.log.contains("Overriding apiKey\t from \t****\t to \t****"));
}

TEST(ConfigOverrides, TrackMemoryUsageTakesFalseOrARecord) {
    test::HostFixture host;
    Config c;
    applyConfigOverrides(c, Json::parse(R"({"trackMemoryUsage": {"histogram": true}})"));
    ASSERT_TRUE(c.trackMemoryUsage);
    EXPECT_TRUE(c.trackMemoryUsage->histogram);
    // The same record is used again, so false has to remove what the first call set.
    applyConfigOverrides(c, Json::parse(R"({"trackMemoryUsage": false})"));
    EXPECT_FALSE(c.trackMemoryUsage);
}

// ---------------------------------------------------------------------------
// Building the record.

class BuildConfig : public ::testing::Test {
  protected:
    // buildConfig looks for config-overrides and version.txt in the working folder. Moving into an
    // empty one keeps files lying around the real folder out of the test.
    void SetUp() override {
        cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
    }
    // Goes back while the temporary folder still exists, as the members are destroyed only after
    // TearDown. The working folder belongs to the whole process, and tests run later may use
    // relative paths.
    void TearDown() override { std::filesystem::current_path(cwd_); }
    test::HostFixture host;
    test::TempDir work;  // the working folder

  private:
    std::filesystem::path cwd_;
};

TEST_F(BuildConfig, DesktopRunWithoutOverridesIsADeveloperRun) {
    // Fills the shared record that config() returns. A test changes the fake host and writes its
    // files before this call.
    buildConfig();
    const Config& c = config();
    EXPECT_EQ(c.documentDirectory, host.home.path());
    // The mods and heroes folders carry a closing slash, the documents folder does not.
    EXPECT_EQ(c.modsDirectory, host.home.path() + "/mods/");
    EXPECT_EQ(c.savedSettingsFilename, host.home.path() + "/settings.json");
    EXPECT_EQ(c.savedHeroesFolder, host.home.path() + "/heroes/");
    EXPECT_TRUE(std::filesystem::is_directory(host.home / "mods"));
    EXPECT_TRUE(std::filesystem::is_directory(host.home / "heroes"));
    EXPECT_FALSE(c.modsDirectorySteam);
    EXPECT_TRUE(c.isDev);
    // The OS flags are left off in a developer run. With the same fake host they are set in
    // StoreBuildReadsVersionAndOsFlags.
    EXPECT_FALSE(c.isLinux);
    EXPECT_EQ(c.environment.appId, "test.Cragholm");
    EXPECT_EQ(c.environment.appVersion, "");
    // Index 2 is the fitted width, the 545 of the "dev" row in WorkedSizes.
    EXPECT_EQ(c.sizes.at("device")[2], 545);
}

// Without any variable naming it, the documents folder is one of the working
// folder: the player's files go there, at its absolute path, and the log
// says where. A relative folder named on purpose is made absolute quietly.
TEST_F(BuildConfig, ADocumentsFolderInTheWorkingFolderIsAbsoluteAndSaidInTheLog) {
    // The temporary folder may be reached through a symbolic link. The canonical path resolves it,
    // so that it matches the absolute path built from the working folder.
    const std::string working = std::filesystem::canonical(work.path()).string();
    host.env.documents = ".cragholm";
    buildConfig();
    EXPECT_EQ(config().documentDirectory, working + "/.cragholm");
    EXPECT_EQ(config().savedHeroesFolder, working + "/.cragholm/heroes/");
    EXPECT_TRUE(std::filesystem::is_directory(work / ".cragholm/heroes"));
    EXPECT_TRUE(
        host.log.contains("[WARN] Config> CRAGHOLM_HOME, XDG_DATA_HOME and HOME are not "
                          "set: the player's files go to\t" +
                          working + "/.cragholm"));

    // Drops the warning of the first build, which would make the checks for silence below fail.
    host.log.lines.clear();
    host.env.documents = "portable/files";
    // The variable is what makes the difference: it shows that the relative folder was chosen, so
    // no warning is due.
    host.env.variables["CRAGHOLM_HOME"] = "portable/files";
    buildConfig();
    EXPECT_EQ(config().documentDirectory, working + "/portable/files");
    EXPECT_FALSE(host.log.contains("Config>"));

    // A folder given absolute stays as it is, with nothing said.
    host.env.documents = host.home.path();
    // With no variable set again, the silence can only come from the path being absolute.
    host.env.variables.clear();
    buildConfig();
    EXPECT_EQ(config().documentDirectory, host.home.path());
    EXPECT_FALSE(host.log.contains("Config>"));
}

TEST_F(BuildConfig, StoreBuildReadsVersionAndOsFlags) {
    // isSteam comes from the overrides file, and the flags and sizes below depend on it. They
    // therefore have to be worked out after the overrides are applied.
    work.write("config-overrides", R"({"isSteam": true})");
    work.write("version.txt", "1.2.3\n");
    host.store.present = true;
    // Given without a closing slash, which buildConfig adds.
    host.store.mods = "/store/mods";
    host.env.screen = host::PixelSize{2000, 1000};
    buildConfig();
    const Config& c = config();
    EXPECT_TRUE(c.isSteam);
    EXPECT_FALSE(c.isDev);
    EXPECT_TRUE(c.isLinux);
    EXPECT_FALSE(c.isWindows);
    EXPECT_EQ(c.environment.appVersion, "1.2.3\n");  // untrimmed
    EXPECT_EQ(c.modsDirectorySteam, "/store/mods/");
    EXPECT_EQ(c.screenSize.width, 1778);
    EXPECT_EQ(c.sceneSize.height, 1024);
    EXPECT_TRUE(c.combinedDungeonScreen);
    EXPECT_TRUE(host.log.contains("Screen Size fixed to fit ratio:\t1778\t1000\t"));
    EXPECT_TRUE(host.log.contains("Overriding isSteam"));
}

TEST_F(BuildConfig, MissingVersionFileGivesOneDotZeroAndBrokenOverridesAreLogged) {
    // The closing brace is missing. The file is refused as a whole, so the readable isSteam at its
    // start has no effect.
    work.write("config-overrides", R"({"isSteam": true, "isDev": true)");
    host.env.brand.reset();
    buildConfig();
    EXPECT_FALSE(config().isSteam);
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring the file"));

    host.log.lines.clear();
    // Valid JSON, but a list: the record inside it is not picked out.
    work.write("config-overrides", R"([{"isSteam": true}])");
    buildConfig();
    EXPECT_FALSE(config().isSteam);
    EXPECT_TRUE(host.log.contains("config-overrides> Ignoring the file: not a JSON object"));

    // A valid file at last, while version.txt and the OS brand are still missing. Both fallbacks
    // show up below.
    work.write("config-overrides", R"({"isSteam": true, "isDev": true})");
    buildConfig();
    EXPECT_EQ(config().environment.appVersion, "1.0");
    EXPECT_TRUE(config().isWindows);  // the filled-in OS brand
    EXPECT_EQ(config().sceneSize.ratio, "xwide");
    EXPECT_EQ(config().sceneSize.width, 2560);
}

TEST_F(BuildConfig, OverridesComeAfterThePaths) {
    work.write("config-overrides", R"({"windowName": "Elsewhere"})");
    buildConfig();
    EXPECT_EQ(config().windowName, "Elsewhere");
    EXPECT_EQ(config().documentDirectory, host.home.path());
}

TEST_F(BuildConfig, PhoneHasNoModsFolderAndIPadIsDetected) {
    host.env.phoneApp = true;
    host.env.model = "iPad7,3";
    // Without a screen size the resolution is used: 1536 by 2048 gives the 768 by 1024 scene of
    // the "ipad" row in WorkedSizes.
    host.env.screen.reset();
    host.env.resolution = host::PixelSize{1536, 2048};
    buildConfig();
    EXPECT_TRUE(config().isDevice);
    EXPECT_TRUE(config().isIPad);
    EXPECT_FALSE(config().modsDirectory);
    EXPECT_EQ(config().sceneSize.width, 768);
    EXPECT_EQ(config().sceneSize.height, 1024);
}

TEST_F(BuildConfig, ADocumentsFolderThatCannotBeMadeIsLogged) {
    // A plain file in the middle of the path stops the folder from being made for any user, which
    // taking away permissions would not do for root.
    work.write("blocker", "a file where the folder should be");
    host.env.documents = work / "blocker/cragholm";
    buildConfig();
    EXPECT_TRUE(host.log.contains("[ERROR] Cannot make the folder for the player's files:\t" +
                                  work / "blocker/cragholm"));
    // The first failure does not end the build: the heroes folder is still tried and logged on its
    // own.
    EXPECT_TRUE(host.log.contains("[ERROR] Cannot make the folder for the player's files:\t" +
                                  work / "blocker/cragholm/heroes/"));
}

}  // namespace
}  // namespace cragholm
