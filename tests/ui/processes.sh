# Sourced by the tests that start display servers and programs: gives start,
# run_command, stop_started and a private folder, test_work, with the
# session's runtime and cache folders in it, and puts the test under a
# deadline of its own. At its exit the test ends what it
# started, by an EXIT trap that this file sets.
#
# Each process that start or run_command starts gets a session (and process
# group) of its own, reads nothing and writes to a file, never to the test's
# own output: nothing it leaves behind keeps the pipe that CTest reads open.
# At the end stop_started sends each such session TERM, waits for them, and
# them alone, for a bounded time, then kills what is left by its process ID.
#
# The deadline is VANTREL_TEST_DEADLINE seconds (120 unless set) from the
# moment this file is sourced, far above a test's run on a busy machine; the
# time-out that CTest sets is above it, so that the test, not CTest, ends
# what it started. Past it, the test's own children, started or in the
# foreground, get TERM and the test fails.

started_pids=()
test_work=$(mktemp -d)
chmod 700 "$test_work"
# Folders of the test's own for what its programs keep while they run and in
# cache (such as the accessibility bus's socket and fontconfig's cache), so
# that tests run at the same time, by one user or by several, never meet there.
mkdir -m 700 "$test_work/runtime" "$test_work/cache"
export XDG_RUNTIME_DIR=$test_work/runtime XDG_CACHE_HOME=$test_work/cache
deadline_seconds=${VANTREL_TEST_DEADLINE:-120}
# How long a process may take to end once told, before it is killed.
stop_seconds=${VANTREL_TEST_STOP_SECONDS:-10}

# start LOG COMMAND...: COMMAND in the background, in a session of its own,
# writing to LOG; its process ID is $!. (A background child of a shell
# without job control leads no process group, so setsid makes the session
# in place and $! is the command's own ID.)
start() {
  local log=$1
  shift
  setsid "$@" < /dev/null > "$log" 2>&1 &
  started_pids+=($!)
}

# proc_stat PID: the process's state, parent, group and session, from
# /proc (which also serves a root without procps); false if it is gone.
proc_stat() {
  local stat
  read -r stat 2> /dev/null < "/proc/$1/stat" || return 1
  # After the command's name, which may hold spaces, in parentheses.
  stat=${stat##*) }
  read -r proc_state proc_parent proc_group proc_session _ <<< "$stat"
}

# Whether the process is there and not yet ended (an ended child of this
# shell stays a zombie until it is waited for).
running() { proc_stat "$1" && [ "$proc_state" != Z ]; }

# The running processes of the given sessions, which start made.
session_pids() {
  local entry pid sid
  for entry in /proc/[0-9]*; do
    pid=${entry#/proc/}
    running "$pid" || continue
    for sid in "$@"; do
      [ "$proc_session" = "$sid" ] && echo "$pid"
    done
  done
}

sessions_running() { [ -n "$(session_pids "$@")" ]; }

signal_sessions() {
  local signal=$1
  shift
  # shellcheck disable=SC2046
  kill -s "$signal" $(session_pids "$@") 2> /dev/null || true
}

# Ends every started process and whatever it started in its session: TERM,
# up to stop_seconds for all of them to end, then KILL; then reaps them.
stop_started() {
  [ ${#started_pids[@]} -gt 0 ] || return 0
  signal_sessions TERM "${started_pids[@]}"
  local until=$((SECONDS + stop_seconds))
  while sessions_running "${started_pids[@]}" && [ $SECONDS -lt $until ]; do sleep 0.1; done
  signal_sessions KILL "${started_pids[@]}"
  local pid
  for pid in "${started_pids[@]}"; do
    # Killed or ended by now, so this returns at once.
    running "$pid" && kill -KILL "$pid" 2> /dev/null
    wait "$pid" 2> /dev/null || true
  done
  started_pids=()
}

# run_command COMMAND...: the test's command, as start starts it, its output
# shown once it has ended; returns its status.
run_command() {
  start "$test_work/command.log" "$@"
  local pid=$! status=0
  wait "$pid" || status=$?
  cat "$test_work/command.log"
  return $status
}

# At the deadline: TERM to this shell, then to its children, the sessions
# that start made and any command in the foreground, whose end lets the
# shell take its TERM.
start "$test_work/deadline.log" bash -c '
  sleep "$1"
  touch "$2/past-deadline"
  kill -TERM "$3"
  for entry in /proc/[0-9]*/stat; do
    read -r stat < "$entry" && read -r _ parent _ <<< "${stat##*) }" &&
      [ "$parent" = "$3" ] && [ "${entry//[^0-9]/}" != $$ ] && kill -TERM "${entry//[^0-9]/}"
  done' deadline "$deadline_seconds" "$test_work" $$
deadline_pid=${started_pids[-1]}
started_pids=()

# Says so if the deadline passed, and removes the private folder.
end_started() {
  set +e
  stop_started
  started_pids=("$deadline_pid")
  stop_started
  if [ -e "$test_work/past-deadline" ]; then
    echo "FAIL: the test was not done within its deadline of $deadline_seconds seconds"
    [ -e "$test_work/command.log" ] && cat "$test_work/command.log"
  fi
  rm -rf "$test_work"
}
trap end_started EXIT
trap 'exit 143' TERM INT HUP
