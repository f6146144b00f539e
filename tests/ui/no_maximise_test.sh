#!/usr/bin/env bash
# The window under a real X server and openbox, a window manager that offers
# maximise whatever a window asks: maximised through the window manager, the
# window goes back to its own size; made smaller, it keeps its laid-out size.
#
#   tests/ui/no_maximise_test.sh PROGRAM
#
# Xvfb takes the first free display, or VANTREL_TEST_DISPLAY if set. Exits 77
# (skipped) where Xvfb, openbox, wmctrl or xprop is missing: scripts/install-deps
# --tests installs them.
set -euo pipefail

program=$1
title="Tessarine Vantrel using AES-128"

for tool in Xvfb openbox wmctrl xprop; do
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

fail() {
  echo "FAIL: $*"
  exit 1
}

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
  Xvfb ":$VANTREL_TEST_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 2> "$work/xvfb.log" &
  pids+=($!)
  echo "$VANTREL_TEST_DISPLAY" > "$work/display"
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
  pids+=($!)
  await test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
fi
export DISPLAY=":$(head -n 1 "$work/display")"
echo "on display $DISPLAY"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
await xprop -root || fail "no X server on $DISPLAY: $(cat "$work/xvfb.log")"

openbox --sm-disable > "$work/openbox.log" 2>&1 &
pids+=($!)
await wmctrl -m || fail "openbox did not start: $(cat "$work/openbox.log")"

"$program" > "$work/program.log" 2>&1 &
pids+=($!)
window_open() { wmctrl -l | grep -qF "$title"; }
await window_open || fail "the window did not open: $(cat "$work/program.log")"

# The window's client area as the window manager has it, and its state.
size() { wmctrl -lG | awk -v title="$title" 'index($0, title) { print $5 "x" $6 }'; }
state() { xprop -id "$(wmctrl -l | awk -v title="$title" 'index($0, title) { print $1 }')" _NET_WM_STATE; }
above() { state | grep -q _NET_WM_STATE_ABOVE; }
not_above() { ! above; }
# Openbox handles requests in order: once this one shows, those before it
# have been handled too.
settle() {
  if above; then
    wmctrl -r "$title" -b remove,above
    await not_above
  else
    wmctrl -r "$title" -b add,above
    await above
  fi
}
back_to_laid_out() { ! state | grep -q MAXIMIZED && [ "$(size)" = "$laid_out" ]; }

laid_out=$(size)
echo "laid out: $laid_out"

wmctrl -r "$title" -b add,maximized_vert,maximized_horz
settle
await back_to_laid_out || fail "still maximised: $(size), $(state)"
echo "maximised, and back to $(size)"

wmctrl -r "$title" -e "0,-1,-1,300,200"
settle
[ "$(size)" = "$laid_out" ] || fail "made smaller: $(size)"
echo "kept $laid_out when made smaller"

echo "1 passed, 0 failed"
