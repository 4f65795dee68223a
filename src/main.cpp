// Cragholm: hands control to the start-up sequence and its frame loop.
#include "app/start_up.hpp"

int main() {
    return cragholm::runGame();
}
