/*
 * Checks that a particle plugin's picture loads whether the .pex file embeds it or names a
 * neighbouring file, and that factor pairs map to blend modes.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "host/sdl/particle_draw.hpp"
#include "support/fakes.hpp"

namespace cragholm::host {
namespace {

std::shared_ptr<const ParticlePlugin> load(const std::string& name) {
    auto r = loadParticleDesignerFile("tests/fixtures/particles/" + name);
    EXPECT_TRUE(r.plugin) << r.error;
    return r.plugin;
}

TEST(ParticleDraw, EmbeddedAndNeighbouringTexturesLoad) {
    auto embedded = loadParticleImage(*load("spark.pex"));
    ASSERT_TRUE(embedded) << IMG_GetError();
    EXPECT_EQ(embedded->w, 8);
    auto beside = loadParticleImage(*load("plain_texture.pex"));
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->h, 8);
    // A mutable copy, since load returns a pointer to const.
    auto p = std::make_shared<ParticlePlugin>(*load("plain_texture.pex"));
    // The ".." leads back into the same folder, yet the name is refused.
    p->textureName = "../particles/spark.png";
    EXPECT_FALSE(loadParticleImage(*p));
    p->textureName = "nothing.png";
    EXPECT_FALSE(loadParticleImage(*p));
}

TEST(ParticleDraw, BlendModesOfTheDesignersFactors) {
    EXPECT_EQ(particleBlendMode(770, 771), BlendMode::Alpha);
    EXPECT_EQ(particleBlendMode(770, 1), BlendMode::Add);
    EXPECT_EQ(particleBlendMode(1, 1), BlendMode::Add);
    // With 771 second, the first factor decides: 770 gives Alpha, 1 gives Normal.
    EXPECT_EQ(particleBlendMode(1, 771), BlendMode::Normal);
}

}  // namespace
}  // namespace cragholm::host
