#pragma once
// The hero fixture of the world tests (the hero and item classes over
// tests/fixtures/world/hero/resources), for the targets that read heroes.
#include "support/world/hero_fixture.hpp"
