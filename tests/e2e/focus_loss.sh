#!/usr/bin/env bash
# Switching to another program while the show runs ends the saver: here the keyboard focus goes
# to the root window, as it does when the user turns to the desktop.
set -u
. "$(dirname "$0")/saver_process.sh"

start_saver
wait_for_the_show
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
expect_clean_exit "focus to the desktop"
echo "ok (focus loss)"
