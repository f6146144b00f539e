#!/bin/sh
# A 16 MiB Encrypt and Decrypt press in the real window under a virtual X
# server, three ways: Qt's AT-SPI bridge off; on with no client listening;
# and on with a client that listens for the events a screen reader takes
# (text changes, caret moves, state changes and focus), as on a desktop
# where one runs. Each on a D-Bus session of its own.
# Usage: bench/accessible_presses.sh [build folder]
set -eu
build=${1:-build}
bench=$build/bench/vantrel_window_bench
[ -x "$bench" ] || { echo "no $bench: build the benchmarks first (make build-bench)" >&2; exit 1; }
python=/usr/bin/python3
"$python" -c "import pyatspi" 2> /dev/null || { echo "no pyatspi for $python (scripts/install-deps --tests)" >&2; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
presses="--benchmark_filter=^(EncryptPress|DecryptPress)/16777216 --benchmark_counters_tabular=true"

# Runs the presses in a D-Bus session of their own, under the given
# environment; with "listening", a screen reader's listener runs beside them.
run() {
    label=$1 listener=$2
    shift 2
    echo "== $label"
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" \
        dbus-run-session -- env QT_QPA_PLATFORM=xcb "$@" \
        sh -c 'if [ "$1" = listening ]; then
                   "$2" "$3/screen_reader_listener.py" & listener=$!
                   sleep 2
               fi
               shift 3
               "$@"
               status=$?
               [ -z "${listener:-}" ] || kill "$listener"
               exit $status' run "$listener" "$python" "$here" "$bench" $presses
}

run "bridge off" none env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON
run "bridge on, no client" none QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
run "bridge on, a screen reader's listener" listening QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
