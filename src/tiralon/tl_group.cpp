/*
 * Keeps display objects in an ordered list and passes position, level, alpha and visibility
 * changes on to them. A member's idInGroup is its place in displayObjects counted from 1, so code
 * that changes the list has to renumber and update numChildren, as insert and removeChild do. Draw
 * levels come from the `levels` set, which only grows: taking its highest plus one or lowest minus
 * one gives a level not yet recorded there. Several loops run over a copy of the list because the
 * member calls may change it.
 */
#include "tiralon/tl_group.hpp"

#include "tiralon/tl_object.hpp"

namespace cragholm {

namespace {
std::shared_ptr<TLGroup>& mainSlot() {
    // Holds a strong reference, so the main group lives until another is set or the program ends.
    static std::shared_ptr<TLGroup> group;
    return group;
}
}  // namespace

std::shared_ptr<TLGroup> TLGroup::mainGroup() {
    return mainSlot();
}
void TLGroup::setMainGroup(std::shared_ptr<TLGroup> group) {
    mainSlot() = std::move(group);
}

std::shared_ptr<TLGroup> TLGroup::create() {
    auto g = std::shared_ptr<TLGroup>(new TLGroup());
    // The group must already be owned by a shared_ptr here. With no main group set, as when the
    // main group itself is made, the new one has no parent.
    if (auto main = mainGroup()) main->insert(g);
    return g;
}

void TLGroup::insert(const std::shared_ptr<TLNode>& object, bool reset) {
    if (!object || object.get() == this) return;
    if (reset) {
        object->assignX(x());
        object->assignY(y());
    }
    auto* asGroup = dynamic_cast<TLGroup*>(object.get());
    const bool mapLayer = asGroup && asGroup->isMapLayer;
    // Must run before idInGroup is overwritten below, since it still names the place in the old
    // group. Inserting again into the same group therefore moves the object to the end.
    if (auto old = object->getParentGroup(); old && !mapLayer) old->removeChild(object->idInGroup);
    auto self = std::static_pointer_cast<TLGroup>(shared_from_this());
    object->setParentGroup(self);
    // `levels` starts as {1}, so the first object inserted gets level 2 and the next 3.
    const int level = getHighestLevel() + 1;
    object->setLevel(level);
    inserLevel(level);
    displayObjects.push_back(object);
    numChildren = static_cast<int>(displayObjects.size());
    object->idInGroup = numChildren;
}

void TLGroup::removeChild(int position) {
    if (position >= 1 && position <= static_cast<int>(displayObjects.size())) {
        // The member may be held only here: keep it until the renumbering is done.
        auto gone = displayObjects[position - 1];
        displayObjects.erase(displayObjects.begin() + (position - 1));
    }
    // Taking position 2 out of A, B, C leaves A as 1 and C as 2. The removed object keeps its old
    // idInGroup and parent link until insert or its own remove changes them.
    for (int i = 0; i < static_cast<int>(displayObjects.size()); ++i) {
        displayObjects[i]->idInGroup = i + 1;
    }
    numChildren = static_cast<int>(displayObjects.size());
}

void TLGroup::bringToFront(TLNode& object) {
    const int level = getHighestLevel() + 1;
    object.setLevel(level);
    inserLevel(level);
}

void TLGroup::sendToBottom(TLNode& object) {
    const int level = getLowestLevel() - 1;
    object.setLevel(level);
    inserLevel(level);
}

void TLGroup::setLevel(int level) {
    if (prop) setPriority(level);
}

void TLGroup::setPriority(int level) {
    int i = 0;
    // Nested members come before their group, and the group then renumbers them from its own
    // level. For A and a group H of B and C, level 10 gives A 11, B 12, C 13, H 14, and H's
    // setLevel moves B to 15 and C to 16.
    for (const auto& d : getAllChildren())
        d->setLevel(level + ++i);
}

void TLGroup::setAlpha(double a) {
    for (const auto& d : getAllNonGroupChildren())
        d->setAlpha(a);
}

void TLGroup::setVisible(bool v) {
    const auto members = displayObjects;
    for (const auto& m : members) {
        // Members without a prop are skipped. The group's own `visible` flag changes only through
        // assignVisible.
        if (m->getProp()) m->assignVisible(v);
    }
}

void TLGroup::assignVisible(bool v) {
    visible = v;
    setVisible(v);
}

std::vector<std::shared_ptr<TLNode>> TLGroup::getAllChildren() const {
    std::vector<std::shared_ptr<TLNode>> out;
    for (const auto& m : displayObjects) {
        if (auto* g = dynamic_cast<TLGroup*>(m.get()); g && m->isGroup()) {
            auto inner = g->getAllChildren();
            out.insert(out.end(), inner.begin(), inner.end());
        }
        out.push_back(m);
    }
    return out;
}

std::vector<std::shared_ptr<TLNode>> TLGroup::getAllNonGroupChildren() const {
    std::vector<std::shared_ptr<TLNode>> out;
    for (const auto& d : getAllChildren()) {
        if (!d->isGroup()) out.push_back(d);
    }
    return out;
}

std::shared_ptr<TLNode> TLGroup::getChild(const std::string& childName) {
    std::shared_ptr<TLNode> found;
    for (const auto& d : getAllChildren()) {
        // The search goes on after a match, so a group wins over its own descendant of the same
        // name, being listed after it.
        if (d->name == childName) found = d;
    }
    return found;
}

std::shared_ptr<TLNode> TLGroup::getChild(int position) {
    if (position < 1 || position > static_cast<int>(displayObjects.size())) return nullptr;
    return displayObjects[position - 1];
}

void TLGroup::remove() {
    // A nested group's remove calls removeChild on this group, which would upset a loop over the
    // live list.
    const auto members = displayObjects;
    for (const auto& m : members)
        m->remove();
    if (auto parent = getParentGroup()) parent->removeChild(idInGroup);
    parentGroup_.reset();
    // From here on x() and y() answer from lastx and lasty, and setLevel does nothing.
    prop.reset();
}

double TLGroup::x() {
    return prop ? prop->getLoc().x : lastx;
}
double TLGroup::y() {
    return prop ? prop->getLoc().y : lasty;
}

void TLGroup::assignX(double v) {
    if (prop) prop->setLoc(v, prop->getLoc().y);
    // Members hold absolute positions and move by the difference: with lastx 10 and v 25, a member
    // at 40 goes to 55. The difference is measured from lastx, not from the prop, so lastx must be
    // updated after the loop.
    const double dx = v - lastx;
    const auto members = displayObjects;
    for (const auto& m : members)
        m->assignX(m->x() + dx);
    lastx = v;
}

void TLGroup::assignY(double v) {
    if (prop) prop->setLoc(prop->getLoc().x, v);
    const double dy = v - lasty;
    const auto members = displayObjects;
    for (const auto& m : members)
        m->assignY(m->y() + dy);
    lasty = v;
}

void TLGroup::assignRotation(double v) {
    if (prop) prop->setRot(v);
}

}  // namespace cragholm
