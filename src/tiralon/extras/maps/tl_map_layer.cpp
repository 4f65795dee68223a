#include "tiralon/extras/maps/tl_map_layer.hpp"

namespace cragholm {

std::string TLMapLayer::getName() const {
    auto v = field(attributes, "name");
    return v ? asText(*v) : std::string();
}

int TLMapLayer::getCols() const {
    auto v = field(attributes, "width");
    return v ? static_cast<int>(asNumber(*v)) : 0;
}

int TLMapLayer::getRows() const {
    auto v = field(attributes, "height");
    return v ? static_cast<int>(asNumber(*v)) : 0;
}

double TLMapLayer::getOpacity() const {
    auto v = field(attributes, "opacity");
    return v ? asNumber(*v) : 1.0;
}

std::uint32_t TLMapLayer::getTilesAt(int row, int col) const {
    const int cols = getCols();
    if (row < 0 || col < 0 || col >= cols) return 0;
    const auto i = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) +
                   static_cast<std::size_t>(col);
    return i < tiles.size() ? tiles[i] : 0;
}

std::optional<TLMapValue> TLMapLayer::getProperty(const std::string& key) const {
    return field(properties, key);
}

}  // namespace cragholm
