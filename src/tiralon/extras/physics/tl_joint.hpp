#pragma once
// A joint of the physics world (made by TLPhysics's create...Joint): its
// record, its kind's properties (a write acts on the world joint at once, a
// read fetches the live value; a name the kind gives no action is a plain
// stored field) and its operations. Operations of one kind answer nothing
// (getters) or do nothing (setters) on another kind; the others act on any
// world joint that has such a value. Lengths are in design units, angles in
// degrees.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class b2Joint;

namespace cragholm {

class TLBody;

class TLJoint : public std::enable_shared_from_this<TLJoint> {
  public:
    // --- the record ---
    b2Joint* joint = nullptr;            // none once removed
    std::string type;                    // "revolute", "distance", ... "rope"
    std::weak_ptr<TLBody> bodyA, bodyB;  // none for a gear joint
    int indexingloballist = 0;           // from 1
    int indexinbodyAlist = 0, indexinbodyBlist = 0;
    std::any userdata;
    // A pulley's anchors and ratio as it was made.
    std::optional<double> anchorA_X, anchorA_Y, anchorB_X, anchorB_Y;
    // Values the world keeps in another form, kept here for reads: a
    // pulley's maximum lengths, a spring's frequency and damping ratio.
    std::optional<double> maxLengthA, maxLengthB;
    double springFrequency = 0, springDampingRatio = 0;
    // The joints a gear joint couples.
    std::weak_ptr<TLJoint> gearJointA, gearJointB;

    // --- properties ---
    void assign(const std::string& property, double value);
    double read(const std::string& property);
    // Ground anchors, joint A and B: two-number or joint answers.
    std::optional<std::pair<double, double>> groundAnchorA, groundAnchorB;

    // --- operations ---
    void remove();
    bool removed() const { return removed_; }
    std::optional<double> getJointAngle() const;   // revolute
    std::optional<double> getMotorTorque() const;  // revolute
    void setMaxMotorTorque(std::optional<double> v);
    void setRotationLimits(std::optional<double> lower, std::optional<double> upper);
    std::optional<std::pair<double, double>> getRotationLimits() const;
    std::optional<double> getLength() const;  // distance
    void setLength(std::optional<double> v);
    void setLimits(std::optional<double> lower, std::optional<double> upper);  // prismatic
    std::optional<std::pair<double, double>> getLimits() const;
    std::optional<double> getMaxTorque() const;  // friction
    void setMaxTorque(std::optional<double> v);
    std::optional<std::pair<double, double>> getGroundAnchorA() const;  // pulley
    std::optional<std::pair<double, double>> getGroundAnchorB() const;
    std::optional<double> getLength1() const;
    std::optional<double> getLength2() const;
    std::optional<double> getRatio() const;  // pulley, gear
    void setRatio(std::optional<double> v);  // gear
    std::shared_ptr<TLJoint> getJointA() const;
    std::shared_ptr<TLJoint> getJointB() const;
    std::optional<std::pair<double, double>> getTarget() const;  // mouse
    void setTarget(double x, double y);
    // Any kind.
    std::optional<double> getJointSpeed() const;
    std::optional<double> getMotorSpeed() const;
    std::optional<double> getLowerLimit() const;
    std::optional<double> getUpperLimit() const;
    std::optional<bool> isLimitEnabled() const;
    std::optional<bool> isMotorEnabled() const;
    void setLimit(std::optional<double> lower, std::optional<double> upper);
    void setLimitEnabled(bool v);
    void setMotorEnabled(bool v);
    void setMotor(std::optional<double> speed, double maximum = 1e15);
    std::optional<double> getDampingRatio() const;
    std::optional<double> getFrequency() const;
    void setDampingRatio(std::optional<double> v);
    void setFrequency(std::optional<double> v);
    std::optional<double> getJointTranslation() const;
    std::optional<double> getMotorForce() const;
    void setMaxMotorForce(std::optional<double> v);
    std::optional<double> getMaxForce() const;
    void setMaxForce(std::optional<double> v);

  private:
    friend class TLPhysics;
    void applySpring();
    std::map<std::string, double> fields_;
    bool removed_ = false;
};

}  // namespace cragholm
