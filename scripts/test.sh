#!/usr/bin/env bash
# Builds and runs every test; fails on any failing test and ends with ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

# A short bounded run of every fuzz target; scripts/fuzz.sh SECONDS runs them longer.
bash scripts/fuzz.sh 5

# The remote tests' Firebird server, stopped at the end only when this run started it.
if ! bash scripts/firebird-server.sh status; then
  trap "bash '$PWD/scripts/firebird-server.sh' stop" EXIT
fi
serwer=$(bash scripts/firebird-server.sh start)
eval "$serwer"

cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900
