// The generated sounds, musics, board pictures and particle effects that
// scripts/make-art writes under resources/: every file its lists under art/
// name exists, decodes, and has the size and rate the game draws and plays
// it at. The lists are read here as the scripts read them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/base/particle_designer.hpp"
#include "host/sdl/particle_draw.hpp"
#include "host/sdl/sdl_audio.hpp"

namespace cragholm {
namespace {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

// The rows of a tab-separated list: blank lines and "#" comments skipped,
// each row checked for its number of columns.
std::vector<Row> readTable(const std::string& path, std::size_t columns) {
    std::vector<Row> rows;
    // Paths are relative, so the tests must run in the directory that holds art/ and resources/.
    std::ifstream in(path);
    // ASSERT cannot be used here, as it returns no value from a function that must return rows.
    // With an unreadable file the loop reads nothing and the check at the end fails as well.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before the skip, so that the number in a message is the line's place in the
        // file, comments included.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        Row row;
        std::stringstream fields(line);
        std::string field;
        // An empty field between two tabs counts as a column, but nothing is read after a tab that
        // ends the line: "a", tab, "b", tab gives two columns, not three.
        while (std::getline(fields, field, '\t'))
            row.push_back(field);
        EXPECT_EQ(row.size(), columns) << path << ":" << number << ": " << line;
        // A row of the wrong width is reported and left out, so callers may index every column
        // they asked for without checking.
        if (row.size() == columns) rows.push_back(row);
    }
    EXPECT_FALSE(rows.empty()) << path << " lists nothing";
    return rows;
}

std::vector<std::string> boardPackages() {
    std::vector<std::string> packages;
    // The names double as folder names under resources/.
    for (const auto& row : readTable("art/board/packages.txt", 1))
        packages.push_back(row[0]);
    return packages;
}

std::string readBytes(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    // Cuts the buffer to what was really read: a file shorter than the limit gives fewer bytes,
    // and one that cannot be opened gives an empty string.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The sample rate in the identification header of an Ogg Vorbis file, or 0.
std::uint32_t vorbisRate(const std::string& path) {
    // The identification header is the first packet of the stream, so the start of the file is
    // enough to find it.
    const std::string head = readBytes(path, 256);
    // The hex escape ends before the v, which is no hex digit, so this is one byte 1 followed by
    // the six letters.
    const auto at = head.find("\x01vorbis");
    // "\x01vorbis", version (4 bytes), channels (1 byte), rate (4 bytes LE).
    if (at == std::string::npos || at + 16 > head.size()) return 0;
    // The rate begins 7 + 4 + 1 = 12 bytes after the match. Its bytes are taken from the last to
    // the first, since the lowest comes first in the file: 96000 is 0x17700, stored as 00 77 01
    // 00.
    std::uint32_t rate = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being widened as a negative
    // number, which would set all the higher bits.
    for (int i = 3; i >= 0; --i)
        rate =
            (rate << 8) | static_cast<unsigned char>(head[at + 12 + static_cast<std::size_t>(i)]);
    return rate;
}

// Lets unique_ptr release surfaces, also when an ASSERT leaves the function early.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes a picture and checks its size; with `transparent`, also that some
// pixel is not fully opaque (the picture is laid over the board).
void expectPicture(const std::string& path, int width, int height, bool transparent) {
    // Adds the path to every failure below, as callers run this over long lists.
    SCOPED_TRACE(path);
    Surface img(IMG_Load(path.c_str()));
    // This leaves only the helper, so the caller goes on to its next picture.
    ASSERT_TRUE(img) << IMG_GetError();
    EXPECT_EQ(img->w, width);
    EXPECT_EQ(img->h, height);
    if (!transparent) return;
    // In this format the alpha is byte 3 of each pixel on every byte order, whatever format the
    // file was decoded to.
    Surface rgba(SDL_ConvertSurfaceFormat(img.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    bool seeThrough = false;
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are stepped by pitch and not by width * 4, because a surface may pad its rows. Both
    // loops end at the first pixel that is not opaque.
    for (int y = 0; y < rgba->h && !seeThrough; ++y)
        for (int x = 0; x < rgba->w && !seeThrough; ++x)
            seeThrough = pixels[y * rgba->pitch + x * 4 + 3] < 255;
    EXPECT_TRUE(seeThrough) << "no transparent pixel";
}

class ArtFilesTest : public ::testing::Test {
  protected:
    // Runs before the first test of the suite, so SDL finds the dummy driver when audio starts and
    // no sound device is needed. The 1 replaces a value already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The musics the screens play and the sounds the code plays by fixed id.
const std::set<std::string> kMusics = {"village_1", "dungeon_1", "fight_1"};
const std::set<std::string> kFixedSounds = {"menu_click",
                                            "weapon_equip",
                                            "potion_drink",
                                            "spell_cast",
                                            "article_use",
                                            "damaged_monster",
                                            "points_updated_body_plus",
                                            "points_updated_body_minus",
                                            "points_updated_body_minus_female",
                                            "points_updated_mind",
                                            "points_updated_attack",
                                            "points_updated_defense",
                                            "points_updated_gold",
                                            "door_open",
                                            "teleport",
                                            "open_item",
                                            "summon_pet",
                                            "attack_punch",
                                            "defend_shield",
                                            "attack_sword",
                                            "die_monster"};

TEST_F(ArtFilesTest, EverySoundAndMusicDecodesAtTheGamesRate) {
    const auto rows = readTable("art/sounds/sounds.tsv", 4);
    host::SdlAudio audio;
    ASSERT_TRUE(audio.start({96000, 16384}));
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    // Asks what the mixer really opened, because decoded sounds are converted to that format and
    // their length in bytes depends on it.
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    // BITSIZE is in bits, hence the division by 8. At 96000 Hz, two channels and 16 bits this is
    // 384000, and a chunk of 768000 bytes would last 2 s.
    const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    std::set<std::string> musics;
    std::set<std::string> sounds;
    for (const auto& row : rows) {
        const std::string& kind = row[0];
        const std::string& id = row[1];
        ASSERT_TRUE(kind == "music" || kind == "sound") << kind;
        const std::string path = "resources/common/Common/" +
                                 std::string(kind == "music" ? "musics/" : "sounds/") + id + ".ogg";
        SCOPED_TRACE(path);
        // insert reports false for an id already in the set. Musics and sounds have separate sets,
        // so one id may stand once in each.
        EXPECT_TRUE((kind == "music" ? musics : sounds).insert(id).second) << "listed twice";
        // Read from the file itself, because the decoded chunk has the mixer's rate and would hide
        // a file made at another one.
        EXPECT_EQ(vorbisRate(path), 96000u);
        // Decoded whole, as a sound effect is: a broken stream fails here.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_TRUE(chunk) << Mix_GetError();
        const double seconds = chunk->alen / bytesPerSecond;
        Mix_FreeChunk(chunk);
        if (kind == "music") {
            // Loaded a second time through the host's own audio class, which is a separate path
            // from the direct mixer call above.
            EXPECT_TRUE(audio.loadMusic(path, true));
            EXPECT_GT(seconds, 60);
            EXPECT_LT(seconds, 240);
        } else {
            EXPECT_TRUE(audio.loadSound(path));
            EXPECT_GT(seconds, 0.05);
            EXPECT_LT(seconds, 4);
        }
    }
    // The musics must match exactly, while the list may hold more sounds than the fixed ones.
    EXPECT_EQ(musics, kMusics);
    for (const auto& id : kFixedSounds)
        EXPECT_TRUE(sounds.count(id)) << "no sound " << id;
}

TEST_F(ArtFilesTest, OnlyListedFilesLieInTheAudioFolders) {
    // The reverse of the test above: that one finds listed files that are absent, this one finds
    // files that no row names. Entries are compared as folder and file name, such as
    // "musics/fight_1.ogg".
    std::set<std::string> listed;
    for (const auto& row : readTable("art/sounds/sounds.tsv", 4))
        listed.insert((row[0] == "music" ? "musics/" : "sounds/") + row[1] + ".ogg");
    for (const char* dir : {"musics", "sounds"})
        for (const auto& entry : fs::directory_iterator(fs::path("resources/common/Common") / dir))
            EXPECT_TRUE(listed.count(std::string(dir) + "/" + entry.path().filename().string()))
                << entry.path() << " is not in art/sounds/sounds.tsv";
}

TEST_F(ArtFilesTest, BoardTilesDoorsAndFightBackgroundsOfEveryPackage) {
    const auto tiles = readTable("art/board/tiles.tsv", 5);
    const auto doors = readTable("art/board/doors.tsv", 4);
    // A first column of "*" stands for every package; any other value names the one package that
    // has the background.
    const auto fights = readTable("art/board/fights.tsv", 4);
    const std::set<std::string> kinds = {"OPEN", "BLOCKED", "DAMAGE", "HEAL"};
    // Gathers the kinds the tiles use. Comparing it with the full set at the end also fails when a
    // kind has no tile at all.
    std::set<std::string> kindsDrawn;
    for (const auto& pkg : boardPackages()) {
        const std::string board = "resources/" + pkg + "/DungeonBoard/";
        for (const auto& row : tiles) {
            EXPECT_TRUE(kinds.count(row[1])) << row[0] << ": kind " << row[1];
            kindsDrawn.insert(row[1]);
            expectPicture(board + "DungeonBoardTile/" + row[0] + ".jpg", 64, 64, false);
        }
        for (const auto& row : doors)
            for (const char* state : {"_opened", "_closed"})
                expectPicture(board + "DungeonDoor/" + row[0] + state + ".png", 32, 64, true);
    }
    // The desktop's own size: its stand-alone fight draws it at 1:1.
    for (const auto& row : fights)
        for (const auto& pkg : row[0] == "*" ? boardPackages() : std::vector<std::string>{row[0]}) {
            const std::string fight = "resources/" + pkg + "/DungeonBoard/fight/" + row[1];
            expectPicture(fight + ".jpg", 640, 530, false);
            // This one is the first size times 1.2 (640 to 768, 530 to 636); the _pc picture has a
            // wider shape of its own.
            expectPicture(fight + "_ipad.jpg", 768, 636, false);
            expectPicture(fight + "_pc.jpg", 1820, 963, false);
        }
    EXPECT_EQ(kindsDrawn, kinds);
}

TEST_F(ArtFilesTest, TheSevenDoorKeysAndTheTileOverlays) {
    // Being a set, it makes the comparison below independent of the order of the list.
    std::set<std::string> ids;
    for (const auto& row : readTable("art/board/keys.tsv", 4)) {
        ids.insert(row[0]);
        expectPicture("resources/common/DungeonDoorKey/" + row[0] + ".png", 160, 160, true);
        expectPicture("resources/common/DungeonDoorKey/" + row[0] + "_icon.png", 64, 64, true);
    }
    EXPECT_EQ(ids, (std::set<std::string>{"dragon", "diamond", "skeleton", "gold", "silver",
                                          "bronze", "magic"}));
    std::set<std::string> overlays;
    for (const auto& row : readTable("art/board/overlays.tsv", 2)) {
        overlays.insert(row[0]);
        // The first column already holds the subfolder and the extension, as in
        // "monster_stain/blood_red.png", so nothing is added to it.
        expectPicture("resources/common/Common/dungeon/" + row[0], 64, 64, true);
    }
    EXPECT_TRUE(overlays.count("monster_stain/blood_red.png")) << "no blood stain";
}

TEST_F(ArtFilesTest, ParticleEffectsLoadWithTheirTextures) {
    // Keeps the paths listed so that the four spell files, two for each spell, can be looked up
    // after the loop.
    std::set<std::string> outputs;
    for (const auto& row : readTable("art/particles/particles.tsv", 2)) {
        SCOPED_TRACE(row[0]);
        outputs.insert(row[0]);
        // The first column is the whole path from the working directory, unlike the ids in the
        // other lists.
        auto result = host::loadParticleDesignerFile(row[0]);
        // Must be an ASSERT, since the plugin is dereferenced next.
        ASSERT_TRUE(result.plugin) << result.error;
        const auto& p = *result.plugin;
        // The game refuses 10000 particles or more.
        EXPECT_GE(p.maxParticles, 1);
        EXPECT_LE(p.maxParticles, 9999);
        // With a lifespan, a rate or a starting size of zero the effect would have nothing to
        // show.
        EXPECT_GT(p.particleLifespan, 0);
        EXPECT_GT(p.emissionFrequency(), 0);
        EXPECT_GT(p.startParticleSize, 0);
        auto texture = host::loadParticleImage(p);
        ASSERT_TRUE(texture) << p.textureName << ": " << IMG_GetError();
        EXPECT_EQ(texture->w, 64);
    }
    // The spells fireball and resurrection find theirs by their own names.
    for (const char* spell : {"fireball", "resurrection"})
        for (const char* suffix : {".pex", "_dev.pex"})
            EXPECT_TRUE(outputs.count(std::string("resources/common/Spell/") + spell + suffix))
                << spell << suffix;
}

TEST_F(ArtFilesTest, TheResourcesStayUnderOneHundredMegabytes) {
    // Directories come up in the walk too, but only regular files add their size.
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator("resources"))
        if (entry.is_regular_file()) total += entry.file_size();
    // The limit is 104857600 bytes, and a total of exactly that fails.
    EXPECT_LT(total, 100u * 1024 * 1024);
}

}  // namespace
}  // namespace cragholm
