#!/usr/bin/env bash
# Runs a command on a headless weston of its own, a Wayland compositor that
# leaves the windows' decorations to the programs, and exits as it does.
#
#   on_headless_weston.sh WESTON COMMAND...
set -uo pipefail
weston=$1
shift
work=$(mktemp -d)
chmod 700 "$work"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
unset DISPLAY XDG_SESSION_TYPE

"$weston" --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
  --socket="$WAYLAND_DISPLAY" --no-config --log="$work/weston.log" 2> /dev/null &
weston_pid=$!
# A minute at most: the bound only keeps a broken run from hanging.
for _ in $(seq 300); do
  [ -S "$work/$WAYLAND_DISPLAY" ] && break
  sleep 0.2
done
if [ ! -S "$work/$WAYLAND_DISPLAY" ]; then
  echo "FAIL: weston did not start"
  cat "$work/weston.log"
  exit 1
fi
"$@"
