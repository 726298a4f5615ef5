#!/bin/sh
# The Windows program's resources as windres reads them back from it: every one in a form windres
# knows, the program's icon a group of its seven pictures, the saver's name string 1, and the
# version resource and the manifest.
#   module_resources.sh WINDRES PROGRAM
set -eu
script=$(mktemp)
trap 'rm -f "$script"' EXIT
"$1" -i "$2" -O rc -o "$script"
fail=0
expect() {
  grep -q -- "$1" "$script" || { echo "$2: not in the resources windres reads from $2" >&2; fail=1; }
}
expect '^128 14 /\* RT_GROUP_ICON \*/' "icon group 128"
expect 'Has 7 elements' "the icon's seven pictures"
expect '^  1, "Flarnex Screen Saver"' "string 1"
expect 'VALUE "ProductName", "Flarnex Screen Saver"' "the version resource"
expect '^1 24 /\* RT_MANIFEST \*/' "the manifest"
exit $fail
