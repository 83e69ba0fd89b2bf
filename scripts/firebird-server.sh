#!/usr/bin/env bash
# A private Firebird server on 127.0.0.1 for tests that need a real server (remote
# connection, services, several workstations). It has its own configuration, security
# database, SYSDBA password and lock folder, so it never touches the machine's own
# Firebird installation, and runs on 3050 or, when that port is taken, on a free one.
#
#   firebird-server.sh start    starts it unless it runs already; prints its variables
#   firebird-server.sh env      prints its variables (fails when it is not running)
#   firebird-server.sh status   succeeds when it is running
#   firebird-server.sh stop     stops it (only the server this script started)
#
# The variables, as "export NAME=value" lines for eval:
#   TRAMBEL_TEST_FB_HOST      127.0.0.1
#   TRAMBEL_TEST_FB_PORT      the port it listens on
#   TRAMBEL_TEST_FB_PASSWORD  SYSDBA's password, made up at the first start
# Its files live in $TRAMBEL_FB_SERVER_DIR, by default build/firebird-server.
set -euo pipefail
cd "$(dirname "$0")/.."

katalog=${TRAMBEL_FB_SERVER_DIR:-$PWD/build/firebird-server}
serwer=/usr/sbin/firebird
sql_bezpieczenstwa=/usr/share/firebird/3.0/security.sql

odpowiada() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

dziala() {
  [ -f "$katalog/pid" ] && [ -f "$katalog/port" ] || return 1
  local pid
  pid=$(cat "$katalog/pid")
  kill -0 "$pid" 2>/dev/null && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ] && odpowiada "$(cat "$katalog/port")"
}

zmienne() {
  echo "export TRAMBEL_TEST_FB_HOST=127.0.0.1"
  echo "export TRAMBEL_TEST_FB_PORT=$(cat "$katalog/port")"
  echo "export TRAMBEL_TEST_FB_PASSWORD=$(cat "$katalog/haslo")"
}

# The security database and SYSDBA's password, made once; the password stays for later starts.
przygotuj() {
  mkdir -p "$katalog/blokady"
  [ -f "$katalog/security3.fdb" ] && [ -f "$katalog/haslo" ] && return 0
  rm -f "$katalog/security3.fdb"
  (umask 077 && head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' >"$katalog/haslo")
  konfiguracja 3050
  (
    export FIREBIRD="$katalog" FIREBIRD_LOCK="$katalog/blokady" LANG=C
    echo "create database '$katalog/security3.fdb';" | isql-fb -q
    isql-fb -q -user SYSDBA -i "$sql_bezpieczenstwa" "$katalog/security3.fdb"
    printf "create or alter user SYSDBA password '%s' using plugin Srp;\ncommit;\n" "$(cat "$katalog/haslo")" |
      isql-fb -q -user SYSDBA "$katalog/security3.fdb"
  )
}

konfiguracja() {
  cat >"$katalog/firebird.conf" <<EOF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $katalog/security3.fdb
UdfAccess = None
EOF
}

start() {
  if dziala; then
    zmienne
    return 0
  fi
  [ -x "$serwer" ] || { echo "firebird-server: $serwer is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
  przygotuj
  local port
  for port in 3050 $(seq 3051 3150); do
    odpowiada "$port" && continue
    konfiguracja "$port"
    FIREBIRD="$katalog" FIREBIRD_LOCK="$katalog/blokady" setsid "$serwer" >"$katalog/serwer.log" 2>&1 </dev/null &
    local pid=$!
    echo "$pid" >"$katalog/pid"
    echo "$port" >"$katalog/port"
    for _ in $(seq 1 100); do
      dziala && { zmienne; return 0; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    # Another process took the port meanwhile, or the server did not come up in time.
    kill "$pid" 2>/dev/null || true
    rm -f "$katalog/pid"
  done
  echo "firebird-server: the server did not start (see $katalog/serwer.log)" >&2
  exit 1
}

stop() {
  [ -f "$katalog/pid" ] || return 0
  local pid
  pid=$(cat "$katalog/pid")
  if kill -0 "$pid" 2>/dev/null && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = firebird ]; then
    kill "$pid"
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$katalog/pid"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) dziala ;;
  env) dziala && zmienne ;;
  *)
    echo "usage: $0 start|stop|status|env" >&2
    exit 2
    ;;
esac
