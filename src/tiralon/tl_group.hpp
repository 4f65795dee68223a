#pragma once
// Groups collect display objects, hand out their draw levels and apply some
// changes to all their members. The main group (the factory's) gives every
// object made its default stacking: one level above every level recorded.
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "host/sdl/prop.hpp"
#include "tiralon/tl_node.hpp"

namespace cragholm {

class TLObject;

class TLGroup : public TLNode {
  public:
    // A new group; made while the main group exists, it joins the main group.
    static std::shared_ptr<TLGroup> create();
    // The main group, once the factory has made it.
    static std::shared_ptr<TLGroup> mainGroup();
    static void setMainGroup(std::shared_ptr<TLGroup> group);

    std::string getType() const override { return "TLGroup"; }

    // Enters the object: out of its old group (unless it is a map layer), the
    // next level above the highest recorded, appended.
    void insert(const std::shared_ptr<TLNode>& object, bool reset = false);
    // Takes out the member at that position (from 1) and renumbers the rest.
    void removeChild(int position);
    void inserLevel(int level) { levels.insert(level); }
    int getHighestLevel() const { return levels.empty() ? -1 : *levels.rbegin(); }
    int getLowestLevel() const { return levels.empty() ? -1 : *levels.begin(); }
    void bringToFront(TLNode& object);
    void sendToBottom(TLNode& object);
    // Renumbers every descendant from `level` (acts only while the group has
    // its prop).
    void setLevel(int level) override;
    void setPriority(int level);
    void setAlpha(double a) override;
    void setVisible(bool v) override;
    // By name: the last descendant of that name (getAllChildren order); by
    // position: the member there. Null when none.
    std::shared_ptr<TLNode> getChild(const std::string& childName);
    std::shared_ptr<TLNode> getChild(int position);
    std::vector<std::shared_ptr<TLNode>> getAllChildren() const;
    std::vector<std::shared_ptr<TLNode>> getAllNonGroupChildren() const;
    int getSize() const { return numChildren; }
    void remove() override;

    double x() override;
    double y() override;
    void assignX(double v) override;
    void assignY(double v) override;
    void assignRotation(double v);
    void assignVisible(bool v) override;
    host::Prop* getProp() const override { return prop.get(); }

    // Map layers of tiled maps stay in their old group when inserted here.
    bool isMapLayer = false;

    bool visible = true;
    std::vector<std::shared_ptr<TLNode>> displayObjects;
    int numChildren = 0;
    std::set<int> levels{1};
    double lastx = 0, lasty = 0;
    std::shared_ptr<host::Prop> prop = std::make_shared<host::Prop>();

  protected:
    TLGroup() = default;
};

}  // namespace cragholm
