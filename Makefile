# Thin wrapper over the CMake presets.
PRESET ?= default
BUILD_DIR ?= build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/app/ovix $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: deps
	@cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target ovix_bench
	build/release/bench/ovix_bench $(ARGS)

clean:
	rm -rf build
