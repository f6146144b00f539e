# Sourced by the tests that need a real X server (Xvfb) and a window manager
# (openbox, driven with xprop and wmctrl). Gives fail, await, need_tools and
# start_x_session, and what processes.sh gives: the session ends with the
# test, by its deadline at the latest. Skips (exit 77) where a tool is
# missing: scripts/install-deps --tests installs them.
#
# Xvfb takes a free display from :100 on, or VANTREL_TEST_DISPLAY if set.

source "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
x_work=$test_work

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

need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

no_server_on() { ! DISPLAY=":$1" xprop -root; }

# True once the X server with this process id serves display NUMBER: the
# display's lock file names it and a client gets through.
serves_display() {
  running "$1" &&
    [ "$(tr -d ' \n' 2> /dev/null < "/tmp/.X$2-lock")" = "$1" ] &&
    DISPLAY=":$2" xprop -root
}

# One try at a server and openbox on display NUMBER; false if either does not
# come up there, with what they said in the session's logs.
try_x_session() {
  local number=$1
  start "$x_work/xvfb.log" Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp
  local xvfb=$!
  # A server that has ended (another holds the display) is not waited for.
  serves_or_ended() { serves_display "$xvfb" "$number" || ! running "$xvfb"; }
  await serves_or_ended && serves_display "$xvfb" "$number" > /dev/null 2>&1 || return 1
  export DISPLAY=":$number"
  start "$x_work/openbox.log" openbox --sm-disable
  local openbox=$!
  # Openbox names itself (with its process id, which tells it from another
  # server's) before its event loop runs, and a window that maps in between
  # is never shown: a request that it answers shows that the loop runs. A
  # request sent too early is lost, so it is sent again until answered.
  ours() { xprop -root _OPENBOX_PID | grep -q "= $openbox\$"; }
  answers() {
    local tries
    wmctrl -k "$1"
    for tries in 1 2 3 4 5 6 7 8 9 10; do
      xprop -root _NET_SHOWING_DESKTOP | grep -q "= $2" && return 0
      sleep 0.1
    done
    return 1
  }
  # Nor is an openbox that has ended (it lost the display).
  ours_or_ended() { ours || ! running "$openbox"; }
  await ours_or_ended && ours && await answers on 1 && await answers off 0
}

# An X server of the test's own, with openbox managing its windows. Xvfb's
# own choice of a free display (-displayfd) takes no lock, and a server that
# loses a display to another, or one still on its way out, may take the other's
# socket with it; so the session is checked to be its own, and on any fault
# is started again on the next free display.
start_x_session() {
  need_tools Xvfb openbox xprop wmctrl
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  local numbers number
  if [ -n "${VANTREL_TEST_DISPLAY:-}" ]; then
    numbers="$VANTREL_TEST_DISPLAY $VANTREL_TEST_DISPLAY $VANTREL_TEST_DISPLAY"
  else
    numbers=$(seq 100 199)
  fi
  for number in $numbers; do
    [ -e "/tmp/.X$number-lock" ] && [ -z "${VANTREL_TEST_DISPLAY:-}" ] && continue
    # A server that answers there without a lock may be on its way out, or
    # one left running by a run that ended without it: the next display is
    # tried at once, and only the one display given is waited for.
    if [ -n "${VANTREL_TEST_DISPLAY:-}" ]; then
      await no_server_on "$number" || continue
    elif ! no_server_on "$number" > /dev/null 2>&1; then
      continue
    fi
    if try_x_session "$number"; then
      echo "on display $DISPLAY"
      return 0
    fi
    echo "no session of this test's own on :$number: $(cat "$x_work/xvfb.log" "$x_work/openbox.log" 2> /dev/null)" >&2
    stop_started
  done
  fail "no X session could be started"
}
