# Front door: `make play` builds and starts the game, `make test` builds and runs every test
# (the plain build, then the AddressSanitizer + UndefinedBehaviorSanitizer build).
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps build build-asan play test test-plain test-asan bench format clean

all: build

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTOVRAK_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j$(JOBS)

play: build
	./$(BUILD)/tovrak

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS)

test: test-plain test-asan

bench: build
	for b in $(BUILD)/bench/bench_*; do "$$b"; done

# What the game's window costs the machine, screen by screen, on an Xvfb display (a
# measurement, not a test): bench/measure_window.sh, which also takes other builds to compare.
.PHONY: measure-window
measure-window: build
	bench/measure_window.sh $(BUILD)/tovrak

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# Each libFuzzer program (clang) for FUZZ_SECONDS over its corpus; finds go to build-fuzz/fuzz-finds.
.PHONY: fuzz
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRAK_FUZZ=ON -DTOVRAK_BENCH=OFF
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)
