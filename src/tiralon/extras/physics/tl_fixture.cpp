/*
 * Keeps a fixture's record and its Box2D fixture in step: an assign call stores the value, then
 * passes it to the matching set call, which changes only the world fixture and does nothing while
 * that pointer is null.
 */
#include "tiralon/extras/physics/tl_fixture.hpp"

#include <box2d/box2d.h>

namespace cragholm {

void TLFixture::assignRestitution(double v) {
    restitution = v;
    setRestitution(v);
}

void TLFixture::assignDensity(double v) {
    density = v;
    setDensity(v);
}

void TLFixture::assignFriction(double v) {
    friction = v;
    setFriction(v);
}

void TLFixture::assignSensor(bool v) {
    sensor = v;
    setSensor(v);
}

void TLFixture::assignFilter(const TLFixtureFilter& f) {
    filter = f;
    setFilter(f);
}

void TLFixture::assignName(const std::string& v) {
    name = v;
    pe_fixture_id = v;
}

const std::string& TLFixture::readName() {
    // pe_fixture_id decides: a different value left in name is overwritten on reading.
    name = getName();
    return name;
}

void TLFixture::setDensity(double v) {
    if (fixture) fixture->SetDensity(static_cast<float>(v));
}

void TLFixture::setFriction(double v) {
    if (fixture) fixture->SetFriction(static_cast<float>(v));
}

void TLFixture::setRestitution(double v) {
    if (fixture) fixture->SetRestitution(static_cast<float>(v));
}

void TLFixture::setSensor(bool v) {
    if (fixture) fixture->SetSensor(v);
}

void TLFixture::setFilter(const TLFixtureFilter& f) {
    if (!fixture) return;
    // The whole filter is replaced, so an absent field returns to its default: groupIndex -2 alone
    // gives 1, 65535, -2.
    b2Filter bf;  // category 1, mask all, group 0 where the record says nothing
    if (f.categoryBits) bf.categoryBits = static_cast<uint16>(*f.categoryBits);
    if (f.maskBits) bf.maskBits = static_cast<uint16>(*f.maskBits);
    if (f.groupIndex) bf.groupIndex = static_cast<int16>(*f.groupIndex);
    fixture->SetFilterData(bf);
}

}  // namespace cragholm
