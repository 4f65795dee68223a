// The atlas reader: a texture-packer descriptor of any content makes an
// atlas or is refused, and an atlas finds each named frame by its number.
#include "core/files.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/fuzz_target.hpp"
#include "support/fakes.hpp"
#include "tiralon/tl_graphics_manager.hpp"

namespace cragholm {

CRAGHOLM_FUZZ_TARGET(atlas) {
    test::HostFixture host;
    const std::string descriptor = host.home / "atlas.json";
    fuzz::writeFile(descriptor, fuzz::text(data, size));
    TLGraphicsManager cache;
    cache.allocateTexturePackerAtlas("tests/fixtures/ui/quadrants_16x16.png", descriptor);
    const auto decoded = parseJSON(fuzz::text(data, size));
    const bool framed = decoded && decoded->is_object() && decoded->contains("frames") &&
                        (*decoded)["frames"].is_array();
    fuzz::check(cache.gfx().size() == (framed ? 1u : 0u),
                "an atlas was made without a list of frames, or refused with one");
    if (cache.gfx().empty()) return;
    const auto atlas = cache.gfx()[0];
    fuzz::check(atlas->isInAtlas, "an atlas entry that is not an atlas");
    const auto* deck = dynamic_cast<host::QuadListDeck*>(atlas->deck.get());
    fuzz::check(deck && deck->entries().size() == atlas->sizes.size(),
                "the atlas's frames and sizes differ in number");
    for (const auto& [name, frame] : atlas->names) {
        fuzz::check(frame >= 1 && static_cast<std::size_t>(frame) <= atlas->sizes.size(),
                    "a frame name leads past the frames");
        std::optional<int> found;
        if (auto lookup = cache.getDeckByPath(name)) found = lookup->frame;
        // A name that is also the atlas picture's path finds the picture.
        if (name != atlas->path)
            fuzz::check(found == frame, "a frame name does not find its frame");
    }
}

}  // namespace cragholm
