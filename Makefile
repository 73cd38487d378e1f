# Quick start: `make demo` or `make test`. Both install missing packages,
# configure and build in build/ with every core, then run.
JOBS  := $(shell nproc 2>/dev/null || echo 4)
BUILD := build
DEBUG_BUILD := build-debug

.PHONY: all deps configure build test demo debug test-debug bench clean

all: build

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# Runs the example models in examples/ and prints their results; their
# recorder files are written to build/examples/.
demo: build
	mkdir -p $(BUILD)/examples
	cd $(BUILD)/examples && for f in ../../examples/*.tcl; do \
		echo; echo "=== $$f"; ../tarvelin $$f 2>/dev/null || exit 1; done

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
debug: deps
	cmake -S . -B $(DEBUG_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVELIN_BUILD_BENCH=OFF
	cmake --build $(DEBUG_BUILD) -j$(JOBS)

test-debug: debug
	cd $(DEBUG_BUILD) && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(DEBUG_BUILD)
