/*
 * Gives typed access to the objects and groups of a map, whose attributes stay in generic records.
 * Each getter looks its key up and converts the value anew, so a change to a record shows at the
 * next call.
 */
#include "tiralon/extras/maps/tl_map_object.hpp"

namespace cragholm {

namespace {

// A missing field and one stored as empty text look the same here; search the record itself to
// tell them apart.
std::string textField(const TLMapRecord& r, const std::string& key) {
    auto v = field(r, key);
    return v ? asText(*v) : std::string();
}

// Likewise, a missing number reads as 0, so an object without a width cannot be told from one of
// width 0.
double numberField(const TLMapRecord& r, const std::string& key) {
    auto v = field(r, key);
    return v ? asNumber(*v) : 0;
}

}  // namespace

std::string TLMapObject::getName() const {
    return textField(attributes, "name");
}
std::string TLMapObject::getType() const {
    return textField(attributes, "type");
}
double TLMapObject::getX() const {
    return numberField(attributes, "x");
}
double TLMapObject::getY() const {
    return numberField(attributes, "y");
}
double TLMapObject::getWidth() const {
    return numberField(attributes, "width");
}
double TLMapObject::getHeight() const {
    return numberField(attributes, "height");
}
double TLMapObject::getGid() const {
    return numberField(attributes, "gid");
}
std::string TLMapObject::getProperty(const std::string& key) const {
    return textField(properties, key);
}

std::string TLMapObjectGroup::getName() const {
    return textField(attributes, "name");
}

std::shared_ptr<TLMapObject> TLMapObjectGroup::getObject(int index) const {
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= getObjectsSize()) return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

std::shared_ptr<TLMapObject> TLMapObjectGroup::getFirstObjectByName(const std::string& name) const {
    // With duplicate names, the object earliest in the group is returned.
    for (const auto& o : objects)
        if (o->getName() == name) return o;
    return nullptr;
}

std::string TLMapObjectGroup::getProperty(const std::string& key) const {
    return textField(properties, key);
}

}  // namespace cragholm
