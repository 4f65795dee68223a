#pragma once
// What every member of a group is: a display object, a text, a button or a
// group. Shared objects; the group link back is weak.
#include <memory>
#include <string>

namespace cragholm {

namespace host {
class Prop;
}
class TLGroup;

class TLNode : public std::enable_shared_from_this<TLNode> {
  public:
    virtual ~TLNode() = default;
    TLNode(const TLNode&) = delete;
    TLNode& operator=(const TLNode&) = delete;

    // "TLObject", "TLText", "TLButton" or "TLGroup".
    virtual std::string getType() const = 0;
    bool isGroup() const { return getType() == "TLGroup"; }

    // The location fields: reads and writes follow the kind's own rules.
    virtual double x() = 0;
    virtual double y() = 0;
    virtual void assignX(double v) = 0;
    virtual void assignY(double v) = 0;
    // The `visible` field written.
    virtual void assignVisible(bool v) = 0;
    virtual void setVisible(bool v) = 0;
    virtual void setAlpha(double a) = 0;
    virtual void setLevel(int level) = 0;
    virtual void remove() = 0;
    // The engine drawable (none once removed).
    virtual host::Prop* getProp() const = 0;

    std::shared_ptr<TLGroup> getParentGroup() const { return parentGroup_.lock(); }
    // A button also records the group on its images and label.
    virtual void setParentGroup(const std::shared_ptr<TLGroup>& g) { parentGroup_ = g; }
    int getIDInGroup() const { return idInGroup; }
    void setIDInGroup(int id) { idInGroup = id; }

    std::string name;
    int idInGroup = 0;  // position in the parent group, from 1; 0: none

  protected:
    TLNode() = default;
    std::weak_ptr<TLGroup> parentGroup_;
};

}  // namespace cragholm
