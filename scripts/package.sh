#!/usr/bin/env bash
# Builds the Debian package build/trambel_VERSION_amd64.deb (install: apt-get install ./build/trambel_*.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
cpack
ls -1 "$PWD"/trambel_*_amd64.deb
