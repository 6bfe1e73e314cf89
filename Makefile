# The two commands of the README: `make run` builds and starts the game, `make test` builds and
# runs every test. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CHECK_SECONDS ?= 20
# Inputs each harness executes in the check at least, however slow the machine.
FUZZ_CHECK_RUNS ?= 3000
# Debug (assertions on) at -O1: the sanitizers' own advice, and the tests and the fuzzing harnesses
# of the same build run several times faster than at -O0.
SANITIZE_FLAGS = -DSANDBOX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSANDBOX_BENCH=OFF '-DCMAKE_C_FLAGS_DEBUG=-O1 -g' '-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g'
SOAK_FRAMES ?= 100000

WEB_BUILD ?= build-web
# Debian packages the browser build needs on top of the desktop ones, and its test on top of those.
WEB_PACKAGES = emscripten googletest dpkg-dev fonttools
WEB_TEST_PACKAGES = chromium
export NODE_PATH = /usr/share/nodejs

.PHONY: run test build deps configure sanitize fuzz-check bench fuzz soak clean web web-deps serve-web test-web pictures

deps:
	@bash tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/sandbox $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test under clang's address and undefined-behaviour sanitizers, debug assertions on. The same
# build holds the fuzzing harnesses (coverage-instrumented), for a quick check of each.
sanitize:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="$(SANITIZE_FLAGS)"

# Each fuzzing harness of the sanitizer build for FUZZ_CHECK_SECONDS and at least FUZZ_CHECK_RUNS
# inputs, all at once: a regression on hostile input shows.
fuzz-check:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="$(SANITIZE_FLAGS)"
	bash tools/fuzz.sh build-asan $(FUZZ_CHECK_SECONDS) --parallel --min-runs $(FUZZ_CHECK_RUNS)

# The fuzzing harnesses of tests/fuzz, built with clang, libFuzzer and the sanitizers in their own
# folder, each run for FUZZ_SECONDS.
fuzz:
	@bash tools/install-deps.sh clang-14 libclang-rt-14-dev
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DSANDBOX_FUZZ=ON -DSANDBOX_TESTS=OFF \
	  -DSANDBOX_BENCH=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -gline-tables-only"
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The monkey scenario for SOAK_FRAMES frames per control scheme under the sanitizers, with the
# resident memory of the run sampled as it goes.
soak:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="$(SANITIZE_FLAGS)"
	bash tools/soak.sh build-asan $(SOAK_FRAMES)

# The pictures the game shows of itself, drawn by its own renderer: the spawn menu's (from the
# templates, content/pictures/spawn/) and the map choice's (from each map's card viewpoint,
# content/pictures/<Map>.png); run it after changing a spawnable template, the menu's entries or a
# map, and commit the PNGs.
pictures: build
	@bash tools/install-deps.sh jq
	bash tools/spawn-pictures.sh $(BUILD)
	bash tools/map-pictures.sh $(BUILD)

# The benchmarks are built here only (the default build and the tests leave them out).
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@if [ -z "$$DISPLAY" ] && [ -z "$$SDL_VIDEODRIVER" ]; then export SDL_VIDEODRIVER=offscreen; fi; \
	  for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bash bench/startup.sh $(BUILD)

# The browser build: the page in $(WEB_BUILD)/page/ (Emscripten, WebGL 2). The wasm libraries are
# built once into build-web-deps/ and reused.
web-deps:
	@bash tools/install-deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null || bash tools/install-deps.sh npm
	@JOBS=$(JOBS) bash tools/build-web-deps.sh

$(WEB_BUILD)/build.ninja: | web-deps
	cmake --preset web -B $(WEB_BUILD)

web: web-deps $(WEB_BUILD)/build.ninja
	cmake --build $(WEB_BUILD) -j $(JOBS) --target sandbox_page

# Serves the page on this machine and prints its address.
serve-web: web
	node web/serve.mjs $(WEB_BUILD)/page $(or $(PORT),8080)

# The unit and scene tests under node, then the page in headless Chromium.
test-web: web
	@bash tools/install-deps.sh $(WEB_TEST_PACKAGES)
	cmake --build $(WEB_BUILD) -j $(JOBS)
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	SANDBOX_PAGE=$(WEB_BUILD)/page node --test tests/web/browser.test.mjs

clean:
	rm -rf $(BUILD) build-asan $(FUZZ_BUILD) $(WEB_BUILD)
