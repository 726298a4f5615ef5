#!/usr/bin/env bash
# Other programs stop a screen saver with a signal: `flarnex s` must then close its window and
# end with status 0, for SIGTERM, SIGINT and SIGHUP alike.
set -u
. "$(dirname "$0")/saver_process.sh"

for signal in TERM INT HUP; do
  start_saver
  kill -"$signal" "$pid"
  expect_clean_exit "SIG$signal"
done
echo "ok (termination signals)"
