#!/usr/bin/env bash
# Builds the Debian package from a build tree, checks its files and dependencies, unpacks
# it into a scratch root (dpkg -x) and starts the program found there, as the menu entry
# would, on a fresh home folder under Xvfb: the first-start message must come with a new
# demo database, and after it the login.
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
cleanup() {
  [ -f "$tmp/program.pid" ] && kill -KILL "$(cat "$tmp/program.pid")" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/pakiet" > "$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/pakiet/trambel_*_amd64.deb)
echo "pakiet: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' | sort > "$tmp/pliki"
oczekiwane=(/usr/bin/trambel /usr/bin/trambel-initdb
  /usr/share/applications/pl.velmora.trambel.desktop /usr/share/metainfo/pl.velmora.trambel.metainfo.xml
  /usr/share/trambel/schema.sql /usr/share/trambel/zrzut-ekranu.png /usr/share/trambel/translations/qtbase_pl.qm)
for r in 16 22 24 32 48 64 128 256; do oczekiwane+=("/usr/share/icons/hicolor/${r}x${r}/apps/trambel.png"); done
for plik in "${oczekiwane[@]}"; do
  grep -qxF "$plik" "$tmp/pliki" || fail "brak $plik w pakiecie"
done
nadmiarowe=$(grep -vxF -f <(printf '%s\n' "${oczekiwane[@]}") "$tmp/pliki" | grep -v '^/usr/share/doc/' || true)
[ -z "$nadmiarowe" ] || fail "nieoczekiwane pliki w pakiecie: $nadmiarowe"

zaleznosci=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $zaleznosci"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libfbclient2 firebird3.0-server-core libgsf-1-114 'libc6 '; do
  grep -qF "$p" <<<"$zaleznosci, " || fail "brak zależności $p"
done
! grep -qE -- '-dev\b|cmake|ninja|g\+\+|clang|benchmark|libreoffice|xvfb' <<<"$zaleznosci" || fail "zależność z budowania: $zaleznosci"

desktop="$tmp/root/usr/share/applications/pl.velmora.trambel.desktop"
dpkg -x "$deb" "$tmp/root"
for wpis in 'Name=Trambel' 'Exec=trambel' 'Icon=trambel' 'Categories=Office;' 'Type=Application'; do
  grep -qxF "$wpis" "$desktop" || fail "w pliku .desktop brak '$wpis'"
done
grep -q '^Comment=.*ó' "$desktop" || fail "komentarz .desktop nie jest po polsku"
metainfo="$tmp/root/usr/share/metainfo/pl.velmora.trambel.metainfo.xml"
for wpis in '<id>pl.velmora.trambel</id>' '<launchable type="desktop-id">pl.velmora.trambel.desktop</launchable>' \
            '<image>file:///usr/share/trambel/zrzut-ekranu.png</image>' '<release version="'"$(dpkg-deb -f "$deb" Version)"'"'; do
  grep -qF "$wpis" "$metainfo" || fail "w metainfo brak '$wpis'"
done

# The program as the menu starts it: the Exec line, run from the scratch root's bin folder.
exec_linia=$(sed -n 's/^Exec=//p' "$desktop")
mkdir -p "$tmp/home"
cat > "$tmp/start.sh" <<SKRYPT
set -euo pipefail
unset QT_QPA_PLATFORM TRAMBEL_DATA_DIR XDG_DATA_HOME
export HOME="$tmp/home" PATH="$tmp/root/usr/bin:\$PATH"
$exec_linia > "$tmp/program.log" 2>&1 &
echo \$! > "$tmp/program.pid"
czekaj() { # window name, seconds
  for _ in \$(seq \$((\$2 * 4))); do
    okno=\$(xdotool search --onlyvisible --name "\$1" 2>/dev/null | head -1) && [ -n "\$okno" ] && { echo "\$okno"; return 0; }
    kill -0 \$(cat "$tmp/program.pid") 2>/dev/null || { echo "program zakończył się" >&2; cat "$tmp/program.log" >&2; return 1; }
    sleep 0.25
  done
  echo "brak okna \$1" >&2; return 1
}
komunikat=\$(czekaj '^Trambel\$' 120)
echo "komunikat pokazany"
baza="$tmp/home/.local/share/Velmora/Trambel/TRAMBEL.FDB"
test -s "\$baza" || { echo "brak bazy \$baza" >&2; exit 1; }
echo "select 'pracownikow=' || count(*) from PRACOWNICY where LOGIN = 'admin';" | isql-fb -q -user SYSDBA "\$baza" > "$tmp/isql.txt" 2>&1 || true
grep -q 'pracownikow=1' "$tmp/isql.txt" || { echo "w bazie brak administratora:" >&2; cat "$tmp/isql.txt" >&2; exit 1; }
xdotool windowfocus --sync "\$komunikat" key Return
czekaj '^Logowanie\$' 60 > /dev/null
echo "logowanie pokazane"
# Closed while its display is still there, as a logout closes it: a program whose display
# goes first exits from inside the event loop, and the engine's shutdown there can spin for
# good, holding the engine's start-up lock that every later embedded process waits for.
kill -TERM \$(cat "$tmp/program.pid")
for _ in \$(seq 120); do
  kill -0 \$(cat "$tmp/program.pid") 2>/dev/null || { echo "zamknięty sygnałem"; exit 0; }
  sleep 0.25
done
echo "program nie zakończył się po SIGTERM" >&2; exit 1
SKRYPT
xvfb-run -a -s "-screen 0 1280x800x24" bash "$tmp/start.sh" || { cat "$tmp/program.log" >&2 || true; fail "program z pakietu nie doszedł do logowania albo nie zamknął się"; }
echo "OK"
