#pragma once
// One tile layer of a tiled map: its tile numbers row by row, its
// attributes and properties.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tiralon/extras/maps/tl_map_value.hpp"

namespace cragholm {

class TLMapLayer {
  public:
    // `name`, `width`, `height`, `opacity` and the rest, as read.
    TLMapRecord attributes;
    // Index = row * width + column; 0 is an empty cell.
    std::vector<std::uint32_t> tiles;
    TLMapRecord properties;
    int propertiesSize = 0;

    std::string getName() const;
    const std::vector<std::uint32_t>& getTiles() const { return tiles; }
    int getTilesCount() const { return static_cast<int>(tiles.size()); }
    int getCols() const;
    int getRows() const;
    // 1 when the layer has none.
    double getOpacity() const;
    // The tile number at (row, col); 0 outside the layer.
    std::uint32_t getTilesAt(int row, int col) const;
    const TLMapRecord& getProperties() const { return properties; }
    // Nothing when the layer has no such property.
    std::optional<TLMapValue> getProperty(const std::string& key) const;
};

}  // namespace cragholm
