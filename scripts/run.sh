#!/usr/bin/env bash
# Builds Trambel and starts it on its default database (embedded engine). On the first
# start the database is created with demo data and a fresh administrator password,
# which is shown once here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

baza=$(build/tools/trambel-initdb --print-default-path)
if [ ! -e "$baza" ]; then
  haslo=$(head -c 12 /dev/urandom | base64 | tr -d '/+=' | cut -c1-12)
  printf '%s\n' "$haslo" | build/tools/trambel-initdb --demo --login admin --password-stdin "$baza"
  echo
  echo "Pierwsze uruchomienie: zaloguj się jako 'admin' z hasłem: $haslo"
  echo "(Ustawienia » Zmiana hasła pozwala je zmienić; pracownicy przykładowi"
  echo " - szef, manager, pracownik - mają to samo hasło.)"
  echo
fi

if [ -x build/app/trambel ]; then
  exec build/app/trambel
else
  echo "Baza danych jest gotowa: $baza."
  echo "Okno programu (build/app/trambel) jeszcze nie istnieje w tej wersji."
fi
