#!/usr/bin/env bash
# Runs a command on a real X server (Xvfb) with a window manager (openbox),
# for what exists only on X, such as the primary selection:
#
#   tests/ui/on_x11.sh COMMAND [ARGUMENT...]
#
# Xvfb takes a free display from :100 on, or VANTREL_TEST_DISPLAY. Exits 77
# (skipped) where Xvfb, openbox, xprop or wmctrl is missing: scripts/install-deps
# --tests installs them. Otherwise exits with the command's status.
set -euo pipefail

source "$(dirname "$0")/x_session.sh"
start_x_session

run_command "$@"
