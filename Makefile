# The two commands of the README: `make run` builds and starts the game, `make test` builds and
# runs every test. Both install missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure sanitize bench clean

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

sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSANDBOX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done
	@bash bench/startup.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan
