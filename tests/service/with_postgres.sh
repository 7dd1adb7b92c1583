#!/usr/bin/env bash
# Runs a command against a throw-away PostgreSQL cluster on 127.0.0.1: a fresh data folder and a
# free port, stopped and removed at the end. initdb and pg_ctl refuse root, so when run as root
# they run as the postgres user. The command finds the cluster in CORVANE_TEST_POSTGRES.
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "PostgreSQL server programs not found (Debian package postgresql)" >&2
  exit 1
fi

run_as_owner=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  run_as_owner=(runuser -u postgres --)
  owner=postgres
fi

folder=$(mktemp -d /tmp/corvane-pg.XXXXXX)
chmod 755 "$folder"
[ "$owner" = postgres ] && chown postgres: "$folder"

stop() {
  "${run_as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT

"${run_as_owner[@]}" "$bin/initdb" -D "$folder/data" -U postgres -A trust --no-sync >"$folder/initdb.log" 2>&1 ||
  { cat "$folder/initdb.log" >&2; exit 1; }
# A free port: one that nothing answers on, and that the server then manages to bind.
started=
for attempt in 1 2 3 4 5 6 7 8 9 10; do
  port=$((20000 + RANDOM % 40000))
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then continue; fi
  if "${run_as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-p $port -k $folder -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null; then
    started=yes
    break
  fi
done
if [ -z "$started" ]; then
  cat "$folder/server.log" >&2
  exit 1
fi

export CORVANE_TEST_POSTGRES="postgresql://postgres@127.0.0.1:$port/postgres"
"$@"
