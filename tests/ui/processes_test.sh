#!/usr/bin/env bash
# What tests/ui/processes.sh promises the display tests: a test returns once
# its command is done, even where the command left a child behind that
# ignores TERM and holds the test's output open; one past its deadline fails
# by that deadline; and nothing that either started is left running.
#
#   tests/ui/processes_test.sh
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A wrapper as the display tests are, with a short deadline and stop bound.
printf '%s\n' '#!/usr/bin/env bash' \
  'export VANTREL_TEST_DEADLINE=4 VANTREL_TEST_STOP_SECONDS=2' \
  "source '$here/processes.sh'" \
  'run_command "$@"' > "$work/wrapper"
chmod +x "$work/wrapper"

# Whether the process is there other than as a zombie that its new parent
# has yet to reap.
alive() {
  local stat
  read -r stat 2> /dev/null < "/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

# expect CASE STATUS OUTPUT COMMAND...: the wrapper, read through a pipe as
# CTest reads it, ends within 15 seconds with STATUS and OUTPUT in what it
# wrote, and the child that COMMAND left (its ID in $work/child) is gone.
expect() {
  local case=$1 status=$2 output=$3
  shift 3
  rm -f "$work/child"
  local start=$SECONDS got=0
  # cat ends only once every holder of the pipe has let it go.
  timeout 30 bash -o pipefail -c '"$@" 2>&1 | cat > "$0"' "$work/out" "$work/wrapper" "$@" || got=$?
  local took=$((SECONDS - start))
  [ "$got" = "$status" ] || fail "$case: status $got, not $status"
  grep -q "$output" "$work/out" || fail "$case: no \"$output\" in: $(cat "$work/out")"
  [ $took -le 15 ] || fail "$case: took $took seconds"
  if [ -s "$work/child" ] && alive "$(cat "$work/child")"; then
    fail "$case: its child is still running"
    kill -KILL "$(cat "$work/child")"
  fi
  echo "$case: status $got after $took s"
}

# A child that ignores TERM, keeps the output open and outlives its parent.
leave_child='trap "" TERM; sleep 60 & echo $! > "$1/child"'
expect "done, a child left behind" 3 "command done" \
  bash -c "$leave_child; echo command done; exit 3" command "$work"
expect "past the deadline" 143 "not done within its deadline" \
  bash -c "$leave_child; sleep 60" command "$work"

exit $((failures > 0))
