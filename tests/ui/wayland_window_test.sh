#!/usr/bin/env bash
# The program opens its window on a Wayland compositor that has no XWayland:
# a headless weston, whose scene graph must come to hold the window, by its
# title and app ID, on the compositor's output. Only WAYLAND_DISPLAY tells
# the program where it runs; it picks Qt's Wayland platform itself.
#
# The screen is a laptop's, 1366 x 768, scaled to 175 %, on which the window
# is laid out taller than the screen: weston tells the window nothing of its
# panel, and the window must still stand whole between the panel and the
# screen's foot.
#
#   wayland_window_test.sh PROGRAM WESTON APP_ID
set -uo pipefail
program=$1 weston=$2 id=$3
# weston and the program end with the test, by its deadline at the latest.
source "$(dirname "$0")/processes.sh"
work=$test_work
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-test
unset DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

# wait_for WHAT COMMAND...: runs COMMAND while it fails with status 1, a
# minute at most; the bound only keeps a broken run from hanging.
wait_for() {
  local what=$1
  shift
  local status
  for _ in $(seq 300); do
    "$@"
    status=$?
    [ $status -eq 1 ] || return $status
    sleep 0.2
  done
  echo "FAIL: $what, still not after a minute" >&2
  return 1
}

# --debug lets weston-debug read the scene graph.
start "$work/weston.out" "$weston" --backend=headless-backend.so --use-pixman --width=1366 --height=768 \
  --socket="$WAYLAND_DISPLAY" --no-config --debug --log="$work/weston.log"
wait_for "weston listening" test -S "$work/$WAYLAND_DISPLAY" || { cat "$work/weston.log"; exit 1; }

start "$work/program.log" env QT_SCALE_FACTOR=1.75 "$program"
program_pid=$!

window_shown() {
  running "$program_pid" || { echo "FAIL: the program ended" >&2; return 2; }
  timeout 10 "$(dirname "$weston")/weston-debug" scene-graph > "$work/scene" 2> /dev/null
  # The view's line, then its details up to the next view.
  awk -v view="top-level window 'Tessarine Vantrel using AES-128' of $id," '
    index($0, view) { inside = 1; next }
    /View / { inside = 0 }
    inside' "$work/scene" | grep -q "outputs: 0 (headless)"
}
# The corners of a view of the scene graph, found by a text of its line:
# left top right bottom.
corners() {
  awk -v view="$1" 'index($0, view) { inside = 1; next } /View / { inside = 0 } inside && /position:/ { print; exit }' \
    "$work/scene" | sed -E 's/.*\(([-0-9]+), ([-0-9]+)\) -> \(([-0-9]+), ([-0-9]+)\).*/\1 \2 \3 \4/'
}
if wait_for "the window on weston's output" window_shown; then
  grep "top-level window" "$work/scene"
  read -r _ panel_top _ panel_bottom <<< "$(corners "panel for output")"
  read -r left top right bottom <<< "$(corners "top-level window 'Tessarine Vantrel using AES-128' of $id,")"
  echo "panel from $panel_top to $panel_bottom; window ($left, $top) to ($right, $bottom)"
  if [ "$top" -ge "$panel_bottom" ] && [ "$bottom" -le 768 ] && [ $((bottom - top)) -gt 600 ]; then exit 0; fi
  echo "FAIL: the window does not stand whole between the panel and the foot of the screen" >&2
fi
echo "--- the program's output:"; cat "$work/program.log"
echo "--- weston's scene graph:"; cat "$work/scene" 2> /dev/null
exit 1
