#!/bin/sh
# Stands in for a program in the runner's own checks: runs the shell commands
# of RUNNER_CHECK_ACTIONS (from the case's env file) at the scratch root.
cd "$WINEPREFIX" || exit 1
sh -c "$RUNNER_CHECK_ACTIONS"
