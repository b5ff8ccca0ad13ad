#!/usr/bin/env bash
# Load benchmark of zephyrun-server with the embedded store: seeds PLAYERS players in chapter 0,
# then for each binary to compare starts it on a copy of that database (free loopback port),
# reports its start-up time and runs wrk against the rank, scoreboard and upload endpoints,
# then ranks while 16 connections upload, then the public board pages.
# Usage: bench/server/load.sh [build-dir]   (default build/release; needs sqlite3 and wrk)
# Environment: PLAYERS (1000000), DURATION (10s), CONNECTIONS (64), THREADS (2),
#              SERVERS (binaries to compare one after the other, default build-dir/zephyrun-server).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
read -r -a servers <<<"${SERVERS:-$build/zephyrun-server}"
server="${servers[0]}"
players="${PLAYERS:-1000000}"
duration="${DURATION:-10s}"
connections="${CONNECTIONS:-64}"
threads="${THREADS:-2}"
for s in "${servers[@]}"; do [ -x "$s" ] || { echo "load.sh: $s not built" >&2; exit 1; }; done
command -v wrk >/dev/null || { echo "load.sh: wrk not installed" >&2; exit 1; }
command -v sqlite3 >/dev/null || { echo "load.sh: sqlite3 not installed" >&2; exit 1; }
. "$root/bench/server/wrk-lib.sh"

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
seeded="$work/seeded.db"
db="$seeded"

# Starts the server and sets $url from its listening line (read through a fifo, no polling).
start_server() {
  mkfifo "$work/out"
  local started
  started=$(date +%s%N)
  "$server" --port 0 --db "$db" --threads "$threads" --rate-limit 0 --strict-rate-limit 0 \
    --max-connections-per-address 100000 >"$work/out" 2>"$work/err" &
  pid=$!
  exec 3<"$work/out"
  read -r -t 120 line <&3 || { echo "load.sh: server did not start" >&2; cat "$work/err" >&2; exit 1; }
  url="${line#listening on }"
  ready_ms=$(( ($(date +%s%N) - started) / 1000000 ))
  rm -f "$work/out"
}

stop_server() {
  kill -TERM "$pid"; wait "$pid"; pid=""
  exec 3<&-
}

# The server creates the schema; the seed fills it directly in one transaction.
start_server
stop_server
echo "seeding $players players ..."
seed_start=$(date +%s%N)
sqlite3 "$db" <<SQL
PRAGMA synchronous=OFF;
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $players),
a(s) AS (SELECT '23456789ABCDEFGHJKMNPQRSTUVWXYZ')
INSERT INTO players(id, username, promo_code, redemptions, created_at)
SELECT i, 'p' || i,
       substr(s, i % 31 + 1, 1) || substr(s, i / 31 % 31 + 1, 1) || substr(s, i / 961 % 31 + 1, 1) ||
       substr(s, i / 29791 % 31 + 1, 1) || substr(s, i / 923521 % 31 + 1, 1) || substr(s, i / 28629151 % 31 + 1, 1),
       0, 0
FROM n, a;
INSERT INTO chapter_stats(chapter_id, player_id, best, total, respawns, best_at)
SELECT 0, id, (id * 7919) % 5000, (id * 7919) % 5000 * 3, 3, id FROM players;
COMMIT;
SQL
echo "seeded in $(( ($(date +%s%N) - seed_start) / 1000000 )) ms"

write_wrk_scripts "$work" "$players"
for server in "${servers[@]}"; do
  db="$work/run.db"
  rm -f "$db" "$db-wal" "$db-shm"
  cp "$seeded" "$db"
  sync
  start_server
  echo "### $server"
  echo "server: $url, listening after $ready_ms ms ($(cat "$work/err"))"
  run_standard_set "$url" "$work" "$connections" "$duration"
  run_page_set "$url" "$work" "$players" "$connections" "$duration"
  stop_server
done
