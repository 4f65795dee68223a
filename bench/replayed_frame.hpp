#pragma once
// A frame as the display submitted it, kept to be drawn again by plain SDL:
// its clear colour, and every batch's triangles, texture, blend mode and
// clip, handed to SDL_RenderGeometry as the display hands them. The textures
// are named by their place in a list of held textures, so that a peer can
// draw the frame with textures of its own made from the same pictures.
#include <SDL.h>

#include <vector>

#include "host/sdl/deck.hpp"
#include "host/sdl/display.hpp"

#include "held_textures.hpp"

namespace cragholm::bench {

struct ReplayedFrame {
    struct Batch {
        int picture = -1;  // in the held list; -1: untextured
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    SDL_Color clear{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    bool empty() const { return batches.empty(); }
};

// The display's last frame. A texture it drew that `held` does not hold yet
// is appended to it.
inline ReplayedFrame recordFrame(const host::Display& display, std::vector<HeldTexture>& held) {
    ReplayedFrame out;
    const host::Color& c = display.clearColor();
    out.clear = {host::toByte(c.r), host::toByte(c.g), host::toByte(c.b), host::toByte(c.a)};
    const host::DrawList& list = display.lastFrame();
    // Each drawn texture's place in the held list, by its renderer texture.
    std::vector<std::pair<SDL_Texture*, int>> places;
    for (const auto& t : list.texturesDrawn()) {
        if (!t) continue;
        int place = -1;
        for (std::size_t i = 0; i < held.size(); ++i)
            if (held[i].texture == t.get()) place = static_cast<int>(i);
        if (place < 0) {
            place = static_cast<int>(held.size());
            held.push_back({t->path(), t->width(), t->height(), t.get()});
        }
        places.emplace_back(t->sdl(), place);
    }
    // A clip holding the whole target clips nothing (the display leaves it out).
    const auto clipsNothing = [&](const SDL_Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= display.width() &&
               r.y + r.h >= display.height();
    };
    for (const host::DrawList::Batch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        ReplayedFrame::Batch r;
        if (b.texture) {
            for (const auto& [sdl, place] : places)
                if (sdl == b.texture) r.picture = place;
            if (r.picture < 0) continue;  // not a texture of the list's
        }
        r.mode = host::DrawList::blendOf(b);
        r.clipped = b.clipped && !clipsNothing(b.clip);
        r.clip = b.clip;
        r.firstVertex = static_cast<int>(out.vertices.size());
        r.vertexCount = b.vertexCount;
        out.vertices.insert(out.vertices.end(), list.vertices() + b.firstVertex,
                            list.vertices() + b.firstVertex + b.vertexCount);
        r.firstIndex = static_cast<int>(out.indices.size());
        r.indexCount = b.indexCount;
        out.indices.insert(out.indices.end(), list.indices() + b.firstIndex,
                           list.indices() + b.firstIndex + b.indexCount);
        out.batches.push_back(r);
    }
    return out;
}

// Plain SDL: clears, draws every batch with the texture at its place in
// `textures` (made from the same held list) and presents.
inline void replayFrame(SDL_Renderer* r, const ReplayedFrame& frame,
                        const std::vector<SDL_Texture*>& textures) {
    SDL_SetRenderDrawColor(r, frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderClear(r);
    bool clipSet = false;
    for (const ReplayedFrame::Batch& b : frame.batches) {
        if (b.clipped) {
            SDL_RenderSetClipRect(r, &b.clip);
            clipSet = true;
        } else if (clipSet) {
            SDL_RenderSetClipRect(r, nullptr);
            clipSet = false;
        }
        SDL_Texture* t = nullptr;
        if (b.picture >= 0) {
            t = static_cast<std::size_t>(b.picture) < textures.size() ? textures[b.picture]
                                                                      : nullptr;
            if (!t) continue;
            SDL_SetTextureBlendMode(t, b.mode);
        } else {
            SDL_SetRenderDrawBlendMode(r, b.mode);
        }
        SDL_RenderGeometry(r, t, frame.vertices.data() + b.firstVertex, b.vertexCount,
                           frame.indices.data() + b.firstIndex, b.indexCount);
    }
    if (clipSet) SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderPresent(r);
}

}  // namespace cragholm::bench
