/*
 * Follows settings from the file through memory and back to the file. The first get or set loads
 * settings.json over the defaults in config().settings, fills in a device id if there is none, and
 * sets settingsLoaded so that later calls work from memory. A changed value is then written back
 * at once unless the caller asks otherwise. Tests look at three places, the value in memory, the
 * saved file and the log, because they can differ: a failed write leaves memory changed, and
 * secrets are masked in the log alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/config.hpp"
#include "core/files.hpp"
#include "core/settings.hpp"
#include "host/base/file_system.hpp"
#include "support/fakes.hpp"
#include "support/forwarding_disk.hpp"

namespace cragholm {
namespace {

// Reads what is on disk, not config().settings, so a check through it shows that a save took
// place.
Json savedFile(const test::HostFixture& host) {
    return Json::parse(host.home.read("settings.json"));
}

// The disk, with the targets of the atomic writes asked of it recorded.
class RecordingDisk final : public test::ForwardingDisk {
  public:
    bool writeAtomic(const std::string& p, const std::string& data) override {
        // Noted before the write is forwarded, so an attempt that fails is recorded as well.
        written.push_back(p);
        return ForwardingDisk::writeAtomic(p, data);
    }

    std::vector<std::string> written;
};

// Counts lines, not occurrences: a line that holds the text twice adds one.
int countLines(const test::HostFixture& host, const std::string& text) {
    int n = 0;
    for (const auto& l : host.log.lines)
        n += l.find(text) != std::string::npos;
    return n;
}

TEST(Settings, FirstRunKeepsDefaultsMakesADeviceIdAndWritesTheFile) {
    test::HostFixture host;
    // This first read triggers the load, which finds no file, makes the id and saves.
    EXPECT_EQ(settingsGET("music"), 1);
    EXPECT_TRUE(config().settingsLoaded);
    const Json file = savedFile(host);
    EXPECT_EQ(file["UDID"], "gen-test.Cragholm-guid-1");
    // The fifteen defaults and the id.
    EXPECT_EQ(file.size(), 15u);
    EXPECT_EQ(file["lang"], "en");
    EXPECT_EQ(file["no_combine_fights"], 0);
    EXPECT_TRUE(host.log.contains("Saved Settings, success?\ttrue\t"));
    // The device id never shows in the log.
    for (const auto& l : host.log.lines)
        EXPECT_EQ(l.find("guid-1"), std::string::npos) << l;
    EXPECT_TRUE(host.log.contains("Change Settings UDID=**** (was )"));
}

TEST(Settings, PlatformDeviceIdComesFirstThenTheOpenOne) {
    test::HostFixture host;
    host.env.openDevice = "open-id";
    EXPECT_EQ(settingsGET("UDID"), "open-id");
    // Three things have to be undone to act out another first run: the loaded mark, the id in
    // memory and the saved file. openDevice is still set afterwards, so "dev-id" shows that the
    // platform id wins over it.
    config().settingsLoaded = false;
    config().settings["UDID"] = "";
    std::filesystem::remove(host.home / "settings.json");
    host.env.device = "dev-id";
    EXPECT_EQ(settingsGET("UDID"), "dev-id");
}

TEST(Settings, LoadingTakesZeroKeepsDefaultsForEmptyAndAddsExtraKeys) {
    test::HostFixture host;
    // The file brings its own UDID, so no id is made and the load has no reason to save.
    host.home.write("settings.json",
                    R"({"music": 0, "lang": "", "hero": "", "cheat.x": 1, "UDID": "abc",
                        "bad": [1], "on": true})");
    // Zero is a real stored value and replaces the default 1; a load that tested for truth would
    // lose it.
    EXPECT_EQ(settingsGET("music"), 0);
    EXPECT_EQ(settingsGET("lang"), "en");
    EXPECT_EQ(settingsGET("cheat.x"), 1);
    EXPECT_EQ(settingsGET("UDID"), "abc");
    // A flag in the file comes back as the number 1, while the list under "bad" is not taken over
    // and reads as null.
    EXPECT_EQ(settingsGET("on"), 1);
    EXPECT_TRUE(settingsGET("bad").is_null());
    EXPECT_TRUE(host.log.contains("Loading Setting: music=0"));
    EXPECT_TRUE(host.log.contains("Loading Setting: UDID=****"));
    EXPECT_FALSE(host.log.contains("abc"));
    // A used code is a secret: its key shows masked.
    EXPECT_TRUE(host.log.contains("Loading Setting: cheat.****=1"));
    EXPECT_FALSE(host.log.contains("cheat.x"));
    // Nothing changed, so nothing was written.
    EXPECT_FALSE(host.log.contains("Saved Settings"));
}

TEST(Settings, FileIsReadOncePerRun) {
    test::HostFixture host;
    host.home.write("settings.json", R"({"UDID": "x", "music": 0})");
    EXPECT_EQ(settingsGET("music"), 0);
    // The file is changed behind the program's back; the old 0 still comes back because the load
    // is not repeated.
    host.home.write("settings.json", R"({"UDID": "x", "music": 1})");
    EXPECT_EQ(settingsGET("music"), 0);
}

TEST(Settings, SetStoresFlagsAsNumbersAndSavesOnlyRealChanges) {
    test::HostFixture host;
    host.home.write("settings.json", R"({"UDID": "x"})");
    settingsSET("bloodsplat", false);
    EXPECT_EQ(settingsGET("bloodsplat"), 0);
    EXPECT_EQ(savedFile(host)["bloodsplat"], 0);
    host.log.lines.clear();

    // The first call changes the value and saves. The second is logged too, with "was 1.5", but
    // equals what is stored and does not save, hence two change lines and one save line.
    settingsSET("dungeon_zoom", 1.5);
    settingsSET("dungeon_zoom", 1.5);
    EXPECT_EQ(countLines(host, "Change Settings dungeon_zoom=1.5"), 2);
    EXPECT_EQ(countLines(host, "Saved Settings"), 1);
    EXPECT_TRUE(host.log.contains("Change Settings dungeon_zoom=1.5 (was )"));
    EXPECT_TRUE(host.log.contains("Change Settings dungeon_zoom=1.5 (was 1.5)"));

    host.log.lines.clear();
    settingsSET("hero", Json());  // absent value: nothing at all
    EXPECT_TRUE(host.log.lines.empty());
    settingsSET("newkey", "");  // absent counts as "": nothing to save
    EXPECT_EQ(countLines(host, "Saved Settings"), 0);
    // The default is the number 1, and the comparison takes type into account, so storing the text
    // "1" counts as a change.
    settingsSET("music", "1");  // a text differs from the number
    EXPECT_EQ(countLines(host, "Saved Settings"), 1);
    // With noCommit the file keeps the 1 written by the save just before; the new 0 is not written
    // by this call.
    settingsSET("sound_fx", 0, /*noCommit=*/true);
    EXPECT_EQ(countLines(host, "Saved Settings"), 1);
    EXPECT_EQ(savedFile(host)["sound_fx"], 1);

    // The typed code in a used-code key never shows in the log.
    host.log.lines.clear();
    settingsSET("cheat.kwobzine", 1);
    EXPECT_EQ(settingsGET("cheat.kwobzine"), 1);
    EXPECT_EQ(savedFile(host)["cheat.kwobzine"], 1);
    EXPECT_TRUE(host.log.contains("Change Settings cheat.****=1 (was )"));
    EXPECT_FALSE(host.log.contains("kwobzine"));
}

TEST(Settings, KeyWithoutDefaultIsAbsent) {
    test::HostFixture host;
    EXPECT_TRUE(settingsGET("inverted_scroll").is_null());
    // Null is not equal to 1, so callers that compare a setting with 1 treat an absent one as off
    // without a separate test.
    EXPECT_FALSE(settingsGET("inverted_scroll") == 1);
    EXPECT_TRUE(settingsGET("").is_null());
}

TEST(Settings, EmptyStoredDeviceIdIsRemade) {
    test::HostFixture host;
    host.home.write("settings.json", R"({"UDID": "", "music": 0})");
    EXPECT_EQ(settingsGET("UDID"), "gen-test.Cragholm-guid-1");
    EXPECT_EQ(savedFile(host)["UDID"], "gen-test.Cragholm-guid-1");
    // Making the new id saves the whole set, and the 0 loaded from the old file has to survive
    // that.
    EXPECT_EQ(savedFile(host)["music"], 0);
}

TEST(Settings, CorruptFileIsKeptAsideAndDefaultsUsed) {
    // The first text is JSON that breaks off; the second is valid JSON but a list, which cannot
    // serve as settings either.
    for (const char* content : {"{\"music\": 0,", "[1, 2]", ""}) {
        SCOPED_TRACE(content);
        // A new fixture per round starts with a clean home folder, so each broken file gets the
        // plain .corrupt name. The next test shares one fixture and gets numbers instead.
        test::HostFixture host;
        host.home.write("settings.json", content);
        EXPECT_EQ(settingsGET("music"), 1);
        EXPECT_EQ(host.home.read("settings.json.corrupt"), content);
        EXPECT_TRUE(host.log.contains("kept as " + host.home.path() + "/settings.json.corrupt"));
        // The new file holds the defaults and the new id.
        EXPECT_EQ(savedFile(host)["music"], 1);
    }
}

TEST(Settings, EveryBrokenFileIsKeptUnderItsOwnNumber) {
    test::HostFixture host;
    const std::string folder = host.home.path() + "/";
    const char* contents[] = {"{broken one", "{broken two", "{broken three"};
    // Copied before anything is loaded. Putting it back in each round also removes the id made in
    // the round before, as a real new start would.
    const Json defaults = config().settings;
    for (const char* content : contents) {
        // A new run over the file the last one left.
        config().settingsLoaded = false;
        config().settings = defaults;
        host.home.write("settings.json", content);
        EXPECT_EQ(settingsGET("music"), 1);
    }
    EXPECT_EQ(host.home.read("settings.json.corrupt"), contents[0]);
    // The first file kept aside has no number and the second gets .2, so an earlier broken file is
    // not overwritten by a later one.
    EXPECT_EQ(host.home.read("settings.json.corrupt.2"), contents[1]);
    EXPECT_EQ(host.home.read("settings.json.corrupt.3"), contents[2]);
    EXPECT_TRUE(host.log.contains("kept as " + folder + "settings.json.corrupt.3"));
}

TEST(Settings, UnreadableFileIsKeptAsideBeforeTheFirstSave) {
    test::HostFixture host;
    // Something that exists under the name but cannot be read as a file.
    std::filesystem::create_directories(host.home / "settings.json");
    host.home.write("settings.json/keep", "x");
    EXPECT_EQ(settingsGET("music"), 1);
    EXPECT_EQ(host.home.read("settings.json.corrupt/keep"), "x");
    EXPECT_TRUE(host.log.contains("cannot be used (it cannot be read); kept as"));
    EXPECT_TRUE(host.log.contains("Saved Settings, success?\ttrue\t"));
    EXPECT_EQ(savedFile(host)["music"], 1);
}

TEST(Settings, FailedWriteIsReportedAndMemoryStaysChanged) {
    test::HostFixture host;
    // The parent folders do not exist, so the write fails. The change from 1 to 0 stays in memory,
    // and settingsSAVE hands the failure on as false.
    config().savedSettingsFilename = host.home.path() + "/missing/folder/settings.json";
    settingsSET("music", 0);
    EXPECT_EQ(settingsGET("music"), 0);
    EXPECT_TRUE(host.log.contains("Saved Settings, success?\tfalse\t"));
    EXPECT_FALSE(settingsSAVE());
}

TEST(Settings, AnEmptyFileNameIsRefusedBeforeAnythingIsWritten) {
    test::HostFixture host;
    // Declared before the port that refers to it, so the port is released first.
    RecordingDisk disk;
    host::ScopedPort<host::FileSystem> files{disk};
    config().savedSettingsFilename = "";
    settingsSET("music", 0);
    EXPECT_EQ(settingsGET("music"), 0);
    EXPECT_FALSE(settingsSAVE());
    // Nothing recorded means the refusal came before writeAtomic was reached; checking the result
    // alone would not tell a refusal from a failed write.
    EXPECT_TRUE(disk.written.empty());
    EXPECT_TRUE(host.log.contains("Settings> Not saved: no settings file name"));
    EXPECT_TRUE(host.log.contains("Saved Settings, success?\tfalse\t"));
    EXPECT_FALSE(host.log.contains("Saved Settings, success?\ttrue"));
}

}  // namespace
}  // namespace cragholm
