#!/usr/bin/env bash
# run_fuzzer.sh TARGET SEEDS REGRESSIONS SECONDS
# Runs a fuzz target over its seed inputs and the inputs that once found a fault, then for
# SECONDS on new inputs. New inputs go to a scratch folder that goes afterwards; an input that
# makes the target fail is kept beside it in artifacts/ and the end of its report is shown.
set -euo pipefail
target=$1 seeds=$2 regressions=$3 seconds=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
artifacts="$(dirname "$target")/artifacts"
mkdir -p "$artifacts"
mkdir "$scratch/new"
corpora=("$scratch/new" "$seeds")
[ -d "$regressions" ] && corpora+=("$regressions")
if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$(basename "$target")-" "${corpora[@]}" >"$scratch/log" 2>&1; then
  tail -n 40 "$scratch/log"
  echo "$(basename "$target"): failed; the input is in $artifacts" >&2
  exit 1
fi
