#!/usr/bin/env bash
# The window under a real X server and openbox, a window manager that offers
# maximise whatever a window asks: maximised through the window manager, the
# window goes back to its own size; made smaller, it keeps its laid-out size.
#
#   tests/ui/no_maximise_test.sh PROGRAM
#
# Xvfb takes a free display from :100 on, or VANTREL_TEST_DISPLAY. Exits 77
# (skipped) where Xvfb, openbox, wmctrl or xprop is missing: scripts/install-deps
# --tests installs them.
set -euo pipefail

program=$1
title="Tessarine Vantrel using AES-128"

source "$(dirname "$0")/x_session.sh"
need_tools wmctrl
start_x_session
work=$x_work

start "$work/program.log" "$program"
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
