#!/usr/bin/env bash
# The Debian package through lintian: no error and no warning. Each tag lintian gives is one
# failure record. Skipped (status 77) where lintian is not installed.
set -u
command -v lintian >/dev/null || { echo "skip (lintian): lintian is not installed"; exit 77; }
source "$(dirname "$0")/make_deb.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$(make_deb "$work/deb") || { echo "FAIL (lintian): the package could not be made" >&2; exit 1; }
# Overrides the package carries are honoured, as they are for any package lintian checks.
lintian --fail-on none "$deb" >"$work/tags" 2>"$work/stderr"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL (lintian): lintian ended with $status: $(cat "$work/stderr")" >&2; exit 1; }
failed=0
while IFS= read -r tag; do
  case $tag in
    E:* | W:*)
      echo "FAIL (lintian): $tag" >&2
      failed=1
      ;;
  esac
done <"$work/tags"
[ "$failed" -eq 0 ] || exit 1
echo "ok (lintian)"
