#!/usr/bin/env bash
# Runs a command on a real X server (Xvfb) with a window manager (openbox),
# for what exists only on X, such as the primary selection:
#
#   tests/ui/on_x11.sh COMMAND [ARGUMENT...]
#
# Xvfb takes the first free display, or VANTREL_TEST_DISPLAY if set. Exits 77
# (skipped) where Xvfb, openbox or xprop is missing: scripts/install-deps
# --tests installs them. Otherwise exits with the command's status.
set -euo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" > /dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Runs the command until it succeeds, for at most 30 seconds: a bound for a
# loaded machine, never a measure of speed.
await() {
  local tries=300
  until "$@" > /dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

if [ -n "${VANTREL_TEST_DISPLAY:-}" ]; then
  # A server that an earlier test started there may still be on its way out.
  no_server() { ! DISPLAY=":$VANTREL_TEST_DISPLAY" xprop -root; }
  await no_server || { echo "FAIL: display :$VANTREL_TEST_DISPLAY is taken"; exit 1; }
  Xvfb ":$VANTREL_TEST_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 2> "$work/xvfb.log" &
  pids+=($!)
  echo "$VANTREL_TEST_DISPLAY" > "$work/display"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  pids+=($!)
  await test -s "$work/display" || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
fi
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
await xprop -root || { echo "FAIL: no X server on $DISPLAY: $(cat "$work/xvfb.log")"; exit 1; }
kill -0 "${pids[0]}" || { echo "FAIL: Xvfb ended: $(cat "$work/xvfb.log")"; exit 1; }

openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
# Managing windows once it names itself on the root window.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
await wm_ready || { echo "FAIL: openbox did not start: $(cat "$work/openbox.log")"; exit 1; }

"$@"
