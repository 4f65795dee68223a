// The factory's maker of page swipes.
#include "tiralon/extras/page_swipe/tl_page_swipe.hpp"
#include "tiralon/tl_factory.hpp"

namespace cragholm {

std::shared_ptr<TLPageSwipe> TLFactory::createPageSwipe(const std::string& name,
                                                        const TLPageSwipeParams& params) {
    (void)name;
    auto swipe = TLPageSwipe::create();
    swipe->options = params.options;
    swipe->elements = params.elements;
    // init comes last because it counts and lays out pages from the options and elements just
    // stored. It also clears observers, so register them afterwards.
    swipe->init();
    return swipe;
}

}  // namespace cragholm
