// Cragholm: the start-up sequence.
#include "core/config.hpp"
#include "core/log.hpp"
#include "core/random.hpp"

int main() {
    using namespace cragholm;
    randomSeed();
    print("Cragholm> start-up: no further steps are built yet, exiting");
    return 0;
}
