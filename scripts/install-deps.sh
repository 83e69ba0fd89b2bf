#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Trambel needs.
# Idempotent: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  cmake g++ ninja-build pkg-config
  # Qt 6
  qt6-base-dev qt6-base-dev-tools
  # Qt's own texts in Polish (dialog buttons, context menus)
  qt6-translations-l10n
  # Firebird: client API, embedded engine, command-line tools; the server for the
  # remote tests (scripts/firebird-server.sh runs a private instance of it)
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  # .xls container; .xlsx writer
  libgsf-1-dev libxlsxwriter-dev
  # tests and benchmarks
  libbenchmark-dev libreoffice-calc-nogui poppler-utils xvfb xauth xdotool
  # the Debian package (scripts/package.sh): dpkg-shlibdeps finds its dependencies
  dpkg-dev
  # fuzzing (fuzz/, scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # certificates for the local registry service the tests start
  openssl
  # fonts, so that text is measured and drawn alike everywhere
  fonts-dejavu-core
)

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: run as root (apt-get needs it)" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
