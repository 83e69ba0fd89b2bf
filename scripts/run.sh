#!/usr/bin/env bash
# Builds Trambel and starts it on its default database (embedded engine). On the first
# start the program creates that database with demo data and a fresh administrator
# password, which it shows once.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/app/trambel
