#!/usr/bin/env bash
# The window as a screen reader finds it: the program on a real X server
# (Xvfb, with openbox), its accessible tree read over AT-SPI on a D-Bus
# session of the test's own by accessible_tree.py.
#
#   accessible_tree_test.sh PROGRAM PYTHON
#
# Exits 77 (skipped) where Xvfb or openbox is missing: scripts/install-deps
# --tests installs them.
set -euo pipefail
program=$1 python=$2
here=$(dirname "$0")

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${VANTREL_OWN_BUS:-}" != 1 ]; then
  # A bus of the test's own, which starts the accessibility bus on demand,
  # its socket in the runtime folder that processes.sh gives this test.
  source "$here/processes.sh"
  export VANTREL_OWN_BUS=1
  run_command dbus-run-session -- "$0" "$@"
  exit
fi

source "$here/x_session.sh"
start_x_session

# The program's texts in English, and Qt's bridge on without a desktop that
# asks for it.
export LANGUAGE=C LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start "$x_work/program.log" "$program"
if ! run_command "$python" "$here/accessible_tree.py" "Tessarine Vantrel"; then
  echo "--- the program's output:"
  cat "$x_work/program.log"
  exit 1
fi
