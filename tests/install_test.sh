#!/usr/bin/env bash
# Installs the build into a scratch prefix, runs both installed programs on the example, and
# renders both man pages with every groff warning enabled: any warning fails.
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mkdir "$scratch/run"
cp "$source"/examples/*.dat "$source"/examples/PROFILE.toml "$scratch/run/"

(cd "$scratch/run" && "$scratch/prefix/bin/tolvane" >"$scratch/stdout")
cmp "$scratch/stdout" "$source/examples/expected.stdout"
cmp "$scratch/run/loadrep.out" "$source/examples/expected.loadrep.out"
"$scratch/prefix/bin/tolvane-inspect" --svg "$scratch/chart.svg" "$scratch/run" >"$scratch/inspect"
sed "s|^Files read in SOURCE/examples\$|Files read in $scratch/run|" \
  "$source/tests/inspect/example.expected" | cmp "$scratch/inspect" -
test -s "$scratch/chart.svg"

for page in tolvane tolvane-inspect; do
  file="$scratch/prefix/share/man/man1/$page.1"
  warnings=$(groff -man -ww -z -Tutf8 "$file" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page.1: $warnings"
    exit 1
  fi
done
echo "install test passed"
