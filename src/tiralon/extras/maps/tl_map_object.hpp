#pragma once
// The objects of a tiled map's object groups, and the groups.
#include <memory>
#include <string>
#include <vector>

#include "tiralon/extras/maps/tl_map_value.hpp"

namespace cragholm {

class TLMapObject {
  public:
    // `name`, `type`, `x`, `y`, `width`, `height`, `gid` and the rest.
    TLMapRecord attributes;
    TLMapRecord properties;
    int propertiesSize = 0;

    std::string getName() const;
    std::string getType() const;
    double getX() const;
    double getY() const;
    double getWidth() const;
    double getHeight() const;
    double getGid() const;
    const TLMapRecord& getProperties() const { return properties; }
    int getPropertiesSize() const { return propertiesSize; }
    // "" when the object has no such property.
    std::string getProperty(const std::string& key) const;
};

class TLMapObjectGroup {
  public:
    TLMapRecord attributes;
    TLMapRecord properties;
    int propertiesSize = 0;
    std::vector<std::shared_ptr<TLMapObject>> objects;

    std::string getName() const;
    const std::vector<std::shared_ptr<TLMapObject>>& getObjects() const { return objects; }
    std::shared_ptr<TLMapObject> getObject(int index) const;
    int getObjectsSize() const { return static_cast<int>(objects.size()); }
    // Null when none has the name.
    std::shared_ptr<TLMapObject> getFirstObjectByName(const std::string& name) const;
    const TLMapRecord& getProperties() const { return properties; }
    int getPropertiesSize() const { return propertiesSize; }
    // "" when the group has no such property.
    std::string getProperty(const std::string& key) const;
};

}  // namespace cragholm
