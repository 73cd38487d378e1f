# Quick start: `make demo` or `make test`. Both install missing packages,
# configure and build in build/ with every core, then run.
JOBS  := $(shell nproc 2>/dev/null || echo 4)
MAKEFLAGS += --no-print-directory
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
# recorder and results files, and each example's messages (<name>.log), are
# written to build/examples/. A failing example shows its messages.
demo: build
	@mkdir -p $(BUILD)/examples
	@cd $(BUILD)/examples && for f in ../../examples/*.tcl; do \
		name=$$(basename $$f .tcl); \
		echo; echo "=== examples/$$name.tcl"; \
		if ! ../tarvelin $$f 2>$$name.log; then \
			echo "--- examples/$$name.tcl failed; its messages ($(BUILD)/examples/$$name.log):"; \
			cat $$name.log; exit 1; \
		fi; \
	done
	@echo; echo "The examples' output files are in $(BUILD)/examples/."

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
debug: deps
	cmake -S . -B $(DEBUG_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTARVELIN_BUILD_BENCH=OFF
	cmake --build $(DEBUG_BUILD) -j$(JOBS)

test-debug: debug
	cd $(DEBUG_BUILD) && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(DEBUG_BUILD)
