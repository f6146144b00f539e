# A thin layer over CMake: `make run` opens the program, `make test` runs
# every test, `make bench` the benchmarks (BENCH_ARGS passes options on, as
# BENCH_ARGS=--benchmark_filter=Decrypt; the window's long presses once more
# with the AT-SPI bridge off and on) and `make bench-startup` the window's
# start-up against a bare Qt program. On a new machine run scripts/install-deps
# first, with --tests for the tests and --bench for the benchmarks.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
CMAKE_OPTIONS ?=
FUZZ_SECONDS ?= 60

# Any sanitizer report ends the test that made it, and so fails it.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all build run test test-sanitize fuzz build-bench bench bench-startup dist deb autopkgtest test-in-root clean

all: build

# Configures $(BUILD); the tests and benchmarks come when their frameworks
# are installed, and a target that needs them asks for them (ON), so that a
# missing one fails the configure instead of leaving them out.
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_OPTIONS)

build:
	$(CONFIGURE) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone.
run:
	$(CONFIGURE) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target vantrel
	$(BUILD)/ui/vantrel

test:
	$(CONFIGURE) -DVANTREL_BUILD_TESTS=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The benchmarks time what users run: a Release build of their own.
BENCH_BUILD ?= build-bench

build-bench:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_OPTIONS) \
	  -DVANTREL_BUILD_BENCHMARKS=ON -DVANTREL_BUILD_TESTS=OFF > /dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS)

# BENCH_BASE=REVISION also times the engine's message jobs of that revision
# beside this tree's, in the same run (bench/against-tree).
bench: build-bench
	$(BENCH_BUILD)/bench/vantrel_bench --benchmark_counters_tabular=true $(BENCH_ARGS)
	@if [ -n "$(BENCH_BASE)" ]; then bench/against-tree $(BENCH_BASE) $(BENCH_BUILD); fi
	@if [ -x $(BENCH_BUILD)/bench/vantrel_window_bench ]; then \
	  QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/vantrel_window_bench --benchmark_counters_tabular=true $(BENCH_ARGS); fi
	@if [ -x $(BENCH_BUILD)/bench/vantrel_window_bench ]; then \
	  QT_QPA_PLATFORM=offscreen $(BENCH_BUILD)/bench/vantrel_accessible_text_bench --benchmark_counters_tabular=true $(BENCH_ARGS); \
	  bench/accessible_presses.sh $(BENCH_BUILD); fi

bench-startup: build-bench
	bench/startup.sh $(BENCH_BUILD)

# Every test again, the whole tree built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the benchmarks left out: timings under them mean nothing).
test-sanitize:
	$(SANITIZER_ENV) $(MAKE) test BUILD=build-sanitize CMAKE_OPTIONS='-DVANTREL_SANITIZE=ON -DVANTREL_BUILD_BENCHMARKS=OFF'

# Each libFuzzer target for FUZZ_SECONDS, from the seed corpus, under ASan and UBSan.
fuzz:
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_CXX_COMPILER=clang++ \
	  -DVANTREL_SANITIZE=ON -DVANTREL_FUZZ=ON -DVANTREL_BUILD_APP=OFF > /dev/null
	cmake --build build-fuzz -j $(JOBS) --target vantrel_fuzzers
	$(SANITIZER_ENV) tests/fuzz/run-fuzzers build-fuzz/tests/fuzz $(FUZZ_SECONDS)

# The release tarball, dist/vantrel-<version>.tar.xz, and its SHA-256: the
# same bytes from the same tree, every time.
dist:
	scripts/make-dist

# The Debian package, dist/vantrel_<version>_<arch>.deb, checked by lintian;
# installs the packaging tools and the Build-Depends it lacks.
deb:
	scripts/install-deps --deb
	scripts/build-deb $(JOBS)

# The package's own tests (debian/tests) on that package, with autopkgtest,
# in a throwaway root of this machine's release, made and entered as the
# caller with its subordinate IDs (a plain user's, from useradd); run make
# deb first.
autopkgtest:
	scripts/install-deps --deb
	scripts/autopkgtest-deb

# The README's commands, make test-sanitize, make fuzz and make deb in a
# fresh root of the other Debian release (13 on a Debian 12 machine, 12 on a
# Debian 13 one), there as a plain user; needs root or sudo. .ci/run runs
# scripts/test-in-root --ci.
test-in-root:
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/test-in-root

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(BENCH_BUILD)-base build-sanitize build-fuzz build-deb build-autopkgtest dist
