#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with ASan and UBSan) and runs each for the given
# number of seconds (default 60), starting from its seeds in fuzz/corpus/TARGET. Inputs
# that find new paths collect in build/fuzz/corpus/TARGET; a crash stops the run, leaves
# its input in build/fuzz/crashes/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
sekundy=${1:-60}
bash scripts/install-deps.sh

zbior=build/fuzz
cmake -S fuzz -B "$zbior" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$zbior" -j2

mkdir -p "$zbior/crashes"
while read -r cel; do
  [ -n "$cel" ] || continue
  mkdir -p "$zbior/corpus/$cel"
  echo "fuzz: $cel for ${sekundy}s"
  "$zbior/$cel" -max_total_time="$sekundy" -print_final_stats=1 -artifact_prefix="$zbior/crashes/$cel-" \
    "$zbior/corpus/$cel" "fuzz/corpus/$cel" 2>"$zbior/$cel.log" || {
    tail -n 60 "$zbior/$cel.log" >&2
    echo "fuzz: $cel failed; the input is in $zbior/crashes/" >&2
    exit 1
  }
  grep -E '^stat::number_of_executed_units' "$zbior/$cel.log" | sed "s/^/fuzz: $cel /"
done <"$zbior/cele.txt"
