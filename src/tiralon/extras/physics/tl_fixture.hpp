#pragma once
// One fixture of a physics body: its record (the description it was made
// from, with the defaults filled in) and the world fixture behind it. The
// setters act on the world fixture at once; before it is attached they only
// store the value.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class b2Fixture;

namespace cragholm {

class TLBody;

struct TLFixtureFilter {
    std::optional<int> categoryBits, maskBits, groupIndex;
};

// A fixture description for createBodyFromImage and createBodyFromMapObject.
// Absent fields take the defaults: density 1, friction 0.3, restitution 0,
// no sensor, category bits 1; a circle when `radius` is given, else the
// object's whole rectangle; a circle's radius half the object's height.
struct TLFixtureDef {
    std::optional<double> density, friction, restitution;
    std::optional<bool> sensor;
    std::optional<TLFixtureFilter> filter;
    std::optional<std::string> shape;  // "rectangle" or "circle"
    // A polygon instead: x1, y1, x2, y2, ... about the body origin.
    std::optional<std::vector<double>> polygon;
    std::optional<double> radius;
    std::optional<std::pair<double, double>> center;  // of a circle
    std::optional<std::string> pe_fixture_id;         // the fixture's name
};

// The contact phases, as bits of a filter.
namespace collision_phase {
inline constexpr int kBegin = 1, kEnd = 2, kPreSolve = 4, kPostSolve = 8;
inline constexpr int kAll = kBegin | kEnd | kPreSolve | kPostSolve;
}  // namespace collision_phase

class TLFixture {
  public:
    // --- the record ---
    std::string name, pe_fixture_id;
    double density = 0, friction = 0, restitution = 0;
    bool sensor = false;
    TLFixtureFilter filter;
    std::string shape;  // "rectangle", "circle", "polygon" or "chain"
    std::vector<double> polygon;
    double radius = 0;
    double centerX = 0, centerY = 0;
    std::any userdata;
    b2Fixture* fixture = nullptr;  // none before it is attached and after its body went
    std::weak_ptr<TLBody> parentBody;
    int indexinlist = 0;  // position in the body's fixture list, from 1

    // Which dispatcher the world calls for this fixture's contacts, and for
    // which phases (the filter in force when it was installed).
    enum class Dispatch { None, World, Body };
    Dispatch dispatch = Dispatch::None;
    int phases = 0;

    // --- property writes: store, then act ---
    void assignRestitution(double v);
    void assignDensity(double v);
    void assignFriction(double v);
    void assignSensor(bool v);
    void assignFilter(const TLFixtureFilter& f);
    // Also the fixture's pe_fixture_id.
    void assignName(const std::string& v);
    const std::string& readName();

    // --- operations ---
    const std::string& getName() const { return pe_fixture_id; }
    // A density change reaches the body's mass with its resetMassData.
    void setDensity(double v);
    void setFriction(double v);
    void setRestitution(double v);
    void setSensor(bool v);
    void setFilter(const TLFixtureFilter& f);
};

}  // namespace cragholm
