# The two set-up commands of the README, and a few conveniences.
#   make run   - install what is missing, build a release build, start the game
#   make test  - install what is missing, build with sanitizers, run every test
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test deps release test-build bench format clean

run: deps release
	./$(RELEASE_DIR)/cragholm

test: deps test-build
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

deps:
	bash scripts/install-deps

release:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRAGHOLM_TESTS=OFF -DCRAGHOLM_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target cragholm

test-build:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCRAGHOLM_SANITIZE=ON -DCRAGHOLM_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRAGHOLM_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench

format:
	find src tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
