/*
 * Loads particle files from the fixture folder and from inline text, then compares the parsed
 * numbers, the embedded texture and the error texts with known values. A load that fails leaves
 * r.plugin empty and gives its reason in r.error, so tests assert the plugin before they
 * dereference it. The last test takes the embedded texture out of the file by hand and feeds it
 * through decodeBase64 and inflateIfCompressed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/base/base64.hpp"
#include "host/base/inflate.hpp"
#include "host/base/particle_designer.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

// Relative to the working directory, so the tests must be run from the folder that holds tests/.
const std::string kDir = "tests/fixtures/particles/";

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    // A file that cannot be opened gives an empty vector and no error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string t = s.str();
    return {t.begin(), t.end()};
}

TEST(ParticleDesigner, ReadsTheFileAndDecodesItsEmbeddedTexture) {
    auto r = loadParticleDesignerFile(kDir + "spark.pex");
    ASSERT_TRUE(r.plugin) << r.error;
    const ParticlePlugin& p = *r.plugin;
    EXPECT_EQ(p.maxParticles, 20);
    EXPECT_EQ(p.emitterType, EmitterType::Gravity);
    EXPECT_DOUBLE_EQ(p.particleLifespan, 1.0);
    EXPECT_DOUBLE_EQ(p.speed, 100);
    EXPECT_DOUBLE_EQ(p.angle, 90);
    EXPECT_DOUBLE_EQ(p.startColor.g, 0.5);
    EXPECT_DOUBLE_EQ(p.startParticleSize, 32);
    // The capitalised element name of the designer's files is read too.
    EXPECT_DOUBLE_EQ(p.finishParticleSize, 8);
    EXPECT_EQ(p.blendFuncSource, 770);
    EXPECT_EQ(p.blendFuncDestination, 1);
    EXPECT_DOUBLE_EQ(p.duration, -1);
    // The emission rectangle is the variance around the emitter.
    EXPECT_DOUBLE_EQ(p.emissionXMin(), -10);
    EXPECT_DOUBLE_EQ(p.emissionXMax(), 10);
    EXPECT_DOUBLE_EQ(p.emissionYMin(), -4);
    EXPECT_DOUBLE_EQ(p.emissionYMax(), 4);
    EXPECT_EQ(p.emissionCount(), 1);
    // Equals the lifespan of 1.0 divided by the 20 particles.
    EXPECT_DOUBLE_EQ(p.emissionFrequency(), 1.0 / 20);
    EXPECT_GT(p.size(), 0);
    EXPECT_EQ(p.textureName, "spark.png");
    // The gzip-compressed PNG comes out byte for byte.
    EXPECT_EQ(p.textureData, fileBytes(kDir + "spark.png"));
}

TEST(ParticleDesigner, WithoutEmbeddedDataOnlyTheTextureNameIsKept) {
    auto r = loadParticleDesignerFile(kDir + "plain_texture.pex");
    ASSERT_TRUE(r.plugin);
    EXPECT_EQ(r.plugin->maxParticles, 9999);
    EXPECT_EQ(r.plugin->textureName, "spark.png");
    EXPECT_TRUE(r.plugin->textureData.empty());
}

TEST(ParticleDesigner, BadFilesFailWithAReason) {
    struct Case {
        std::string file;
        std::string error;
    } cases[] = {
        {"none.pex", "missing"},
        {"", "missing"},
        {"broken.pex", "not XML"},
        {"bad_texture.pex", "not base64"},
    };
    for (const auto& c : cases) {
        // An empty name is passed on as it is; prefixing kDir would name the fixture folder
        // instead of testing the empty path.
        auto r = loadParticleDesignerFile(c.file.empty() ? "" : kDir + c.file);
        EXPECT_FALSE(r.plugin) << c.file;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.file << ": " << r.error;
    }
    // Well-formed XML with another root element is refused too, and the error names the root that
    // was expected.
    auto other = parseParticleDesigner("<svg/>", "x.pex");
    EXPECT_FALSE(other.plugin);
    EXPECT_NE(other.error.find("particleEmitterConfig"), std::string::npos);
}

TEST(ParticleDesigner, NumbersOutOfRangeDoNotOverflow) {
    auto r = parseParticleDesigner(
        "<particleEmitterConfig><maxParticles value='1e300'/><speed value='nan'/>"
        "<angle value='inf'/></particleEmitterConfig>",
        "x.pex");
    ASSERT_TRUE(r.plugin);
    // 1e300 is cut to the largest 32-bit int, while nan and inf are not clamped but read as 0.
    EXPECT_EQ(r.plugin->maxParticles, 2147483647);
    EXPECT_DOUBLE_EQ(r.plugin->speed, 0);
    EXPECT_DOUBLE_EQ(r.plugin->angle, 0);
}

TEST(Inflate, RawDataPassesAndCorruptOrHugeDataIsRefused) {
    const std::vector<std::uint8_t> raw{'a', 'b', 'c'};
    EXPECT_EQ(inflateIfCompressed(raw), raw);
    // A gzip header followed by garbage.
    EXPECT_FALSE(inflateIfCompressed({0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 1, 2, 3}));
    // The real texture inflates, but not under a limit smaller than it.
    auto r = loadParticleDesignerFile(kDir + "spark.pex");
    ASSERT_TRUE(r.plugin);
    auto pex = fileBytes(kDir + "spark.pex");
    const std::string doc(pex.begin(), pex.end());
    // The 6 is the length of data=" and puts at on the first base64 character; the next quote ends
    // the text, and the difference of the two positions is its length.
    const auto at = doc.find("data=\"") + 6;
    auto gz = decodeBase64(doc.substr(at, doc.find('"', at) - at));
    ASSERT_TRUE(gz);
    // The same bytes pass under the default limit and fail under 10, so the limit alone causes the
    // second refusal.
    EXPECT_TRUE(inflateIfCompressed(*gz));
    EXPECT_FALSE(inflateIfCompressed(*gz, 10));
}

}  // namespace
}  // namespace cragholm::host
