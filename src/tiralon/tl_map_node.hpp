#pragma once
// What the framework knows of a tiled map (tiralon/extras/maps/tl_map.hpp):
// a display object of kind "TLMap" drawn through the props of its layers,
// placed at the map position it records. Transitions animate those props
// and then record where the map ended up.
#include <utility>
#include <vector>

#include "tiralon/tl_node.hpp"

namespace cragholm {

class TLMapNode : public TLNode {
  public:
    std::string getType() const override { return "TLMap"; }
    // The drawable of each layer that has one, in layer order.
    virtual std::vector<host::Prop*> getAllProps() const = 0;
    // Where the map was last placed (mapx, mapy).
    virtual std::pair<double, double> getLoc() const = 0;
    // Records a new map position without moving anything: for a caller
    // that has moved the layers' props itself.
    virtual void setMapLoc(double x, double y) = 0;

  protected:
    TLMapNode() = default;
};

}  // namespace cragholm
