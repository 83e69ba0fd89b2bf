#!/usr/bin/env bash
# Builds and runs every test; fails on any failing test and ends with ctest's summary.
#   --sanitize   the same in build-asan/, built with AddressSanitizer and
#                UndefinedBehaviorSanitizer: any finding fails the test that meets it
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --sanitize ]; then
  bash scripts/install-deps.sh
  # -O1 with line tables only: quicker to build, still exact stack traces.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DTRAMBEL_SANITIZE=ON
  cmake --build build-asan -j"$(nproc)"
  drzewo=build-asan
else
  bash scripts/build.sh
  # A short bounded run of every fuzz target; scripts/fuzz.sh SECONDS runs them longer.
  bash scripts/fuzz.sh 5
  drzewo=build
fi

# The remote tests' Firebird server, stopped at the end only when this run started it.
if ! bash scripts/firebird-server.sh status; then
  trap "bash '$PWD/scripts/firebird-server.sh' stop" EXIT
fi
serwer=$(bash scripts/firebird-server.sh start)
eval "$serwer"

cd "$drzewo"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 900
