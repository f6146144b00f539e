#!/bin/sh
# Start-up of the window against a bare Qt program that shows one empty
# QWidget: whole processes, from their start to the window painted, timed by
# hyperfine under a virtual X server. Usage: bench/startup.sh [build folder]
set -eu
build=${1:-build}
for program in vantrel_startup_bare vantrel_startup; do
    [ -x "$build/bench/$program" ] || { echo "no $build/bench/$program: build the window first (make build)" >&2; exit 1; }
done
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb hyperfine --shell=none --warmup 5 --runs 40 \
    "$build/bench/vantrel_startup_bare" "$build/bench/vantrel_startup"
