# Sourced by the tests that need a real X server (Xvfb) and a window manager
# (openbox). Gives fail, await and start_x_session; the caller's EXIT trap
# must call stop_x_session. Skips (exit 77) where a tool is missing:
# scripts/install-deps --tests installs them.
#
# Xvfb takes a free display from :100 on, or VANTREL_TEST_DISPLAY if set.

x_work=$(mktemp -d)
x_pids=()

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

stop_x_session() {
  local pid
  for pid in "${x_pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$x_work"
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

# Waits until the X server with this process id serves display NUMBER: the
# display's lock file names it and a client gets through. Fails at once if
# the server ends, as it does when another server holds the display.
await_own_server() {
  local pid=$1 number=$2 tries=300
  while kill -0 "$pid" 2> /dev/null; do
    if [ "$(tr -d ' \n' < "/tmp/.X$number-lock" 2> /dev/null)" = "$pid" ] &&
       DISPLAY=":$number" xprop -root > /dev/null 2>&1; then
      return 0
    fi
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
  return 1
}

# Xvfb on a display that it locks for itself. Xvfb's own choice of a free
# display (-displayfd) takes no lock: two servers started at the same moment
# may both report one display, and a client of the one that lost it reaches
# the other's server, which goes away with its own test.
start_x_server() {
  local numbers number pid
  if [ -n "${VANTREL_TEST_DISPLAY:-}" ]; then
    numbers=$VANTREL_TEST_DISPLAY
    # A server that an earlier test started there may still be on its way out.
    no_server() { ! DISPLAY=":$VANTREL_TEST_DISPLAY" xprop -root; }
    await no_server || fail "display :$VANTREL_TEST_DISPLAY is taken"
  else
    numbers=$(seq 100 199)
  fi
  for number in $numbers; do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp 2> "$x_work/xvfb.log" &
    pid=$!
    if await_own_server "$pid" "$number"; then
      x_pids+=("$pid")
      export DISPLAY=":$number"
      return 0
    fi
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
  done
  fail "no free display for Xvfb: $(cat "$x_work/xvfb.log")"
}

# An X server of the test's own, with openbox managing its windows.
start_x_session() {
  need_tools Xvfb openbox xprop
  start_x_server
  echo "on display $DISPLAY"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  openbox --sm-disable > "$x_work/openbox.log" 2>&1 &
  x_pids+=($!)
  # Managing windows once it names itself on the root window.
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }
  await wm_ready || fail "openbox did not start: $(cat "$x_work/openbox.log")"
}
