#!/usr/bin/env bash
# Without a graphical session the program says so in one line and ends with
# status 1, rather than aborting with the toolkit's advice to reinstall it.
#
#   no_session_test.sh PROGRAM
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# expect_no_session CASE ENV...: runs the program with only ENV set.
expect_no_session() {
  local case=$1
  shift
  env -i PATH="$PATH" XDG_RUNTIME_DIR="$work" "$@" "$program" > "$work/out" 2> "$work/err"
  local status=$?
  [ $status -eq 1 ] || fail "$case: status $status, not 1"
  [ ! -s "$work/out" ] || fail "$case: wrote to standard output: $(cat "$work/out")"
  local line
  line=$(tail -n 1 "$work/err")
  [[ $line == "vantrel needs a graphical session (X11 or Wayland): "* ]] ||
    fail "$case: its last line is not the program's own:$(printf '\n'; cat "$work/err")"
  grep -q -i reinstall "$work/err" && fail "$case: the toolkit's advice to reinstall came through"
  echo "$case: $line"
}

expect_no_session "no display at all"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "no display at all: more than one line:$(printf '\n'; cat "$work/err")"
# A Wayland display that is not there: the program asks for Qt's Wayland
# platform, which cannot connect.
expect_no_session "a Wayland display that is not there" WAYLAND_DISPLAY="$work/no-compositor"
# Qt's own choice of platform stands, and still fails in the program's words.
expect_no_session "QT_QPA_PLATFORM=wayland without a compositor" QT_QPA_PLATFORM=wayland

exit $((failures > 0))
