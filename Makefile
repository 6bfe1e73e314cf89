# The two commands of the README: `make run` builds and starts the game, `make test` builds and
# runs every test. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WEB_BUILD ?= build-web
# Debian packages the browser build needs on top of the desktop ones, and its test on top of those.
WEB_PACKAGES = emscripten googletest dpkg-dev fonttools
WEB_TEST_PACKAGES = chromium
export NODE_PATH = /usr/share/nodejs

.PHONY: run test build deps configure sanitize bench clean web web-deps serve-web test-web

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

# Every test under clang's address and undefined-behaviour sanitizers, debug assertions on.
sanitize:
	@bash tools/install-deps.sh clang libclang-rt-14-dev
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSANDBOX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSANDBOX_BENCH=OFF"

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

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
	rm -rf $(BUILD) build-asan $(WEB_BUILD)
