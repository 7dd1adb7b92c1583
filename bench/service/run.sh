#!/usr/bin/env bash
# Load figures of corvane-service beside nginx on 127.0.0.1: requests per second for a document
# GET, a ReadRecords POST and a SubmitRecord POST, each for both servers, with the 99th percentile of the latency,
# and the ratio. Figures, not a test. A database other than the default SQLite file is given in
# CORVANE_BENCH_DATABASE (for example a postgresql:// URL).
# Usage: bench/service/run.sh PATH/TO/corvane-service [seconds per run, default 10]
# Needs wrk and nginx (apt-get install wrk nginx).
set -euo pipefail
service=${1:?path to corvane-service}
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
for tool in wrk nginx; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (apt-get install wrk nginx)"; exit 1; }
done

work=$(mktemp -d /tmp/corvane-bench.XXXXXX)
service_port=$((30000 + RANDOM % 10000))
nginx_port=$((service_port + 1))
cleanup() {
  [ -n "${service_pid:-}" ] && kill "$service_pid" 2>/dev/null || true
  [ -n "${nginx_pid:-}" ] && kill "$nginx_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$service" --port "$service_port" --tournament-port 0 --data "$work/data" --log-level error \
  ${CORVANE_BENCH_DATABASE:+--database "$CORVANE_BENCH_DATABASE"} &
service_pid=$!
sed "s/__PORT__/$nginx_port/" "$here/nginx.conf" >"$work/nginx.conf"
nginx -p "$work" -c "$work/nginx.conf" &
nginx_pid=$!
sleep 1

# Ten rows in the world table, so ReadRecords answers a full top ten.
for i in $(seq 1 10); do
  curl -s -o /dev/null --data "gid=45&nick=P$i&city=Kazan&country=1-001&score=$i&R7=W&R8=5.7f&R9=#&R10=#*" \
    "http://127.0.0.1:$service_port/service/records"
done

# Prints "requests-per-second p99" of one wrk run.
measure() {
  wrk -t2 -c32 -d"${seconds}s" --latency "$@" |
    awk '/Requests\/sec/ {rps = $2} $1 == "99%" {p99 = $2} END {print rps, p99}'
}
for what in get read submit; do
  if [ "$what" = get ]; then
    read -r s sp <<<"$(measure "http://127.0.0.1:$service_port/get_ip.php")"
    read -r n np <<<"$(measure "http://127.0.0.1:$nginx_port/get_ip.php")"
  else
    script="$here/read_records.lua"
    [ "$what" = submit ] && script="$here/submit_record.lua"
    read -r s sp <<<"$(measure -s "$script" "http://127.0.0.1:$service_port/service/records")"
    read -r n np <<<"$(measure -s "$script" "http://127.0.0.1:$nginx_port/service/records")"
  fi
  awk -v w="$what" -v s="$s" -v n="$n" -v sp="$sp" -v np="$np" 'BEGIN {
    printf "%-6s corvane-service %8.0f/s p99 %-8s  nginx %8.0f/s p99 %-8s  ratio %.2f\n", w, s, sp, n, np, s / n }'
done
