#pragma once
// The texture cache (TLGraphicsManager) as the memory housekeeping sees it;
// the start-up sequence installs it as the TextureCacheHousekeeping port.
#include "core/memory.hpp"

namespace cragholm {

class TLTextureHousekeeping final : public TextureCacheHousekeeping {
  public:
    void cleanOrphans() override;
    std::vector<Entry> entries() const override;
};

}  // namespace cragholm
