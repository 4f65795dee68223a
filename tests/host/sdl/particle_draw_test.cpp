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

Uint32 pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(ParticleDraw, EmbeddedAndNeighbouringTexturesLoad) {
    auto embedded = loadParticleImage(*load("spark.pex"));
    ASSERT_TRUE(embedded) << IMG_GetError();
    EXPECT_EQ(embedded->w, 8);
    auto beside = loadParticleImage(*load("plain_texture.pex"));
    ASSERT_TRUE(beside);
    EXPECT_EQ(beside->h, 8);
    auto p = std::make_shared<ParticlePlugin>(*load("plain_texture.pex"));
    p->textureName = "../particles/spark.png";
    EXPECT_FALSE(loadParticleImage(*p));
    p->textureName = "nothing.png";
    EXPECT_FALSE(loadParticleImage(*p));
}

TEST(ParticleDraw, BlendModesOfTheDesignersFactors) {
    EXPECT_EQ(particleBlendMode(770, 771), SDL_BLENDMODE_BLEND);
    EXPECT_EQ(particleBlendMode(770, 1), SDL_BLENDMODE_ADD);
    EXPECT_EQ(particleBlendMode(1, 1), SDL_BLENDMODE_ADD);
    EXPECT_EQ(particleBlendMode(1, 0), SDL_BLENDMODE_NONE);
}

TEST(ParticleDraw, AParticleIsASquareOfItsSizeAndColourWhereItIs) {
    test::HostFixture host;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA8888));
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
        ASSERT_TRUE(r) << SDL_GetError();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);

        auto plugin = std::make_shared<ParticlePlugin>(*load("spark.pex"));
        plugin->blendFuncDestination = 771;  // plain alpha blending
        ParticleSystem sys(plugin, 4);
        sys.emitter().setLocation(20, 20);
        host.random.reals = {0.5, 0.5, 0.5};  // the rectangle's centre, mean life
        ASSERT_TRUE(sys.emitOne());
        auto image = loadParticleImage(*plugin);
        SDL_Texture* tex = SDL_CreateTextureFromSurface(r, image.get());
        // Placed 10 pixels right, at half scale: a 16-pixel square about (20, 10).
        EXPECT_EQ(drawParticles(r, tex, sys, {10, 0, 0.5, 0.5}), 1);
        SDL_RenderPresent(r);
        const Uint32 inside = pixel(target.get(), 20, 10);
        Uint8 cr, cg, cb, ca;
        SDL_GetRGBA(inside, target->format, &cr, &cg, &cb, &ca);
        EXPECT_NEAR(cr, 255, 2);  // start colour (1, 0.5, 0.25)
        EXPECT_NEAR(cg, 128, 2);
        EXPECT_NEAR(cb, 64, 2);
        SDL_GetRGBA(pixel(target.get(), 20, 30), target->format, &cr, &cg, &cb, &ca);
        EXPECT_EQ(cr, 0);  // outside the square
        SDL_DestroyTexture(tex);
        SDL_DestroyRenderer(r);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace cragholm::host
