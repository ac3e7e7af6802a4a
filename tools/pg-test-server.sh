#!/usr/bin/env bash
# A throw-away PostgreSQL for the tests: a cluster in a temporary folder, reached only through
# a Unix socket in that folder (no TCP), fsync off, gone when stopped.
#   eval "$(tools/pg-test-server.sh start)"    sets SOLVANTA_TEST_SERVER and SOLVANTA_TEST_SERVER_DIR
#   tools/pg-test-server.sh stop FOLDER         stops it and removes the folder
# The superuser `postgres` connects without a password; every other role needs its password
# (SCRAM), as on a real server. initdb refuses root: as root the cluster runs as `postgres`.
set -euo pipefail

bin=""
for candidate in /usr/lib/postgresql/*/bin; do
  [ -x "$candidate/initdb" ] && bin=$candidate
done
if [ -z "$bin" ]; then
  bin=$(dirname "$(command -v initdb 2>/dev/null || echo /nonexistent/initdb)")
  [ -x "$bin/initdb" ] || { echo "pg-test-server: PostgreSQL non è installato (pacchetto postgresql)" >&2; exit 1; }
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/solvanta-pg.XXXXXX)
  chmod 755 "$dir"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir"
  if ! as_owner "$bin/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 --no-sync \
      >"$dir/initdb.log" 2>&1; then
    cat "$dir/initdb.log" >&2
    rm -rf "$dir"
    exit 1
  fi
  printf '%s\n' 'local all postgres trust' 'local all all scram-sha-256' >"$dir/data/pg_hba.conf"
  # Keepalives as docs/SERVER.md asks of a real server; no effect on a socket, kept alike.
  if ! as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-k $dir -c listen_addresses= -F -c max_connections=200 -c tcp_keepalives_idle=60" start >/dev/null; then
    cat "$dir/server.log" >&2
    rm -rf "$dir"
    exit 1
  fi
  echo "export SOLVANTA_TEST_SERVER_DIR='$dir'"
  echo "export SOLVANTA_TEST_SERVER='postgresql:///postgres?host=$dir&user=postgres'"
  ;;
stop)
  dir=${2:-${SOLVANTA_TEST_SERVER_DIR:-}}
  case "$dir" in
  /tmp/solvanta-pg.*) ;;
  *) echo "pg-test-server: cartella sconosciuta: '$dir'" >&2; exit 1 ;;
  esac
  [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  ;;
*)
  echo "Uso: $0 start | stop CARTELLA" >&2
  exit 2
  ;;
esac
