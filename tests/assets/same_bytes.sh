#!/bin/sh
# The generator writes the same bytes on every run: a fresh run matches what the build made.
set -eu
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$FLARNEX_BUILD_DIR/tools/flarnex-assets" "$fresh"
count=0
for made in "$fresh"/*; do
  name=$(basename "$made")
  cmp "$made" "$FLARNEX_BUILD_DIR/assets/$name" || { echo "$name differs from the build's" >&2; exit 1; }
  count=$((count + 1))
done
[ "$count" -ge 40 ] || { echo "only $count files written" >&2; exit 1; }
