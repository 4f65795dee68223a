# The two set-up commands of the README, and a few conveniences.
#   make run   - install what is missing, build a release build, start the game
#   make test  - install what is missing, build with sanitizers, run every test
#   make install - the release build installed under PREFIX (and DESTDIR)
#   make package - the .deb package, checked by starting the game from it
#                  (its own release build, with Debian's folders for games)
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
PACKAGE_DIR := build/package

PREFIX ?= /usr/local
DESTDIR ?=

FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1

.PHONY: run test deps release test-build install package bench fuzz format clean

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

install: deps release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target cragholm_copyright
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_DIR) --prefix "$(PREFIX)"

# The package is built with Debian's flags for a package, hardening included
# (stack protector, fortified calls, relocations read-only and bound at start).
DEB_FLAG = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get

package: deps
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRAGHOLM_TESTS=OFF -DCRAGHOLM_BENCH=OFF \
		-DCRAGHOLM_INSTALL_BINDIR=games -DCRAGHOLM_INSTALL_DATADIR=share/games/cragholm \
		-DCMAKE_CXX_FLAGS="$$($(DEB_FLAG) CPPFLAGS) $$($(DEB_FLAG) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAG) LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target cragholm cragholm_copyright
	cd $(PACKAGE_DIR) && cpack -G DEB
	bash tests/install/check_package.sh "$(PACKAGE_DIR)/cragholm_$$(tr -d '[:space:]' < version.txt)_amd64.deb"

bench: deps
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRAGHOLM_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench

# Every fuzz target with clang (libFuzzer, ASan, UBSan), FUZZ_SECONDS each
# over its seed corpus, FUZZ_JOBS at a time (see tests/fuzz/README.md).
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCRAGHOLM_SANITIZE=ON -DCRAGHOLM_FUZZ=ON -DCRAGHOLM_WERROR=ON -DCRAGHOLM_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	bash scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

format:
	find src tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
