#!/usr/bin/env bash
# Runs a command on a headless weston of its own, a Wayland compositor that
# leaves the windows' decorations to the programs, and exits as it does;
# weston and what it started end with it, by the test's deadline at the
# latest (processes.sh).
#
#   on_headless_weston.sh WESTON COMMAND...
set -uo pipefail
weston=$1
shift
source "$(dirname "$0")/processes.sh"
work=$test_work
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
unset DISPLAY XDG_SESSION_TYPE

start "$work/weston.out" "$weston" --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$WAYLAND_DISPLAY" --no-config --log="$work/weston.log"
weston_pid=$!
# A minute at most: the bound only keeps a broken run from hanging.
for _ in $(seq 300); do
  [ -S "$work/$WAYLAND_DISPLAY" ] && break
  running "$weston_pid" || break
  sleep 0.2
done
if [ ! -S "$work/$WAYLAND_DISPLAY" ]; then
  echo "FAIL: weston did not start"
  cat "$work/weston.log"
  exit 1
fi
run_command "$@"
