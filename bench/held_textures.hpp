#pragma once
// The textures a screen holds, for the plain SDL peers that must hold the
// same: those of the texture cache and of every prop of the render table,
// each by its file, or by its size when it was made in memory.
#include <set>
#include <string>
#include <vector>

#include "host/sdl/deck.hpp"
#include "host/sdl/layer.hpp"
#include "host/sdl/texture.hpp"
#include "tiralon/tl_graphics_manager.hpp"
#include "tiralon/tl_screen.hpp"

namespace cragholm::bench {

struct HeldTexture {
    std::string path;  // empty: made in memory
    int width = 0, height = 0;
    // The texture it stands for, while that lives (to find it again).
    const host::Texture* texture = nullptr;
};

inline void collectTexture(const host::Deck* deck, std::set<const host::Texture*>& seen,
                           std::vector<HeldTexture>& out) {
    const host::Texture* t = nullptr;
    if (auto* q = dynamic_cast<const host::QuadDeck*>(deck)) t = q->texture().get();
    if (auto* q = dynamic_cast<const host::TileDeck*>(deck)) t = q->texture().get();
    if (auto* q = dynamic_cast<const host::QuadListDeck*>(deck)) t = q->texture().get();
    if (!t || !seen.insert(t).second) return;
    out.push_back({t->path(), t->width(), t->height(), t});
}

inline std::vector<HeldTexture> heldTextures() {
    std::set<const host::Texture*> seen;
    std::vector<HeldTexture> held;
    for (const auto& e : graphicsManager().gfx())
        if (e) collectTexture(e->deck.get(), seen, held);
    if (auto screen = TLScreen::current())
        for (const auto& layer : screen->copyRenderTable())
            if (layer)
                for (const auto& prop : layer->drawOrder())
                    if (prop) collectTexture(prop->getDeck().get(), seen, held);
    return held;
}

// Plain SDL: each texture read from its file (or a blank one of its size)
// onto the renderer. The textures made are appended to `out`, in the order
// of `held` (null for one that could not be made).
inline void makePlainTextures(SDL_Renderer* r, const std::vector<HeldTexture>& held,
                              std::vector<SDL_Texture*>& out) {
    for (const auto& h : held) {
        SDL_Texture* t = nullptr;
        if (!h.path.empty()) {
            if (SDL_Surface* s = IMG_Load(h.path.c_str())) {
                t = SDL_CreateTextureFromSurface(r, s);
                SDL_FreeSurface(s);
            }
        } else if (h.width > 0 && h.height > 0) {
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, h.width,
                                  h.height);
            std::vector<Uint32> blank(static_cast<std::size_t>(h.width) * h.height, 0);
            if (t) SDL_UpdateTexture(t, nullptr, blank.data(), h.width * 4);
        }
        out.push_back(t);
    }
}

}  // namespace cragholm::bench
