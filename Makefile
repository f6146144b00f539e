# A thin layer over CMake: `make run` opens the program, `make test` runs
# every test, `make bench` the benchmarks (BENCH_ARGS passes options on, as
# BENCH_ARGS=--benchmark_filter=Decrypt) and `make bench-startup` the window's
# start-up against a bare Qt program. Run scripts/install-deps first on a new
# machine.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all build run test bench bench-startup clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/ui/vantrel ]; then $(BUILD)/ui/vantrel; \
	else echo "Built the engine; the window is not part of this build yet."; fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/vantrel_bench --benchmark_counters_tabular=true $(BENCH_ARGS)
	@if [ -x $(BUILD)/bench/vantrel_window_bench ]; then \
	  QT_QPA_PLATFORM=offscreen $(BUILD)/bench/vantrel_window_bench --benchmark_counters_tabular=true $(BENCH_ARGS); fi

bench-startup: build
	bench/startup.sh $(BUILD)

clean:
	rm -rf $(BUILD)
