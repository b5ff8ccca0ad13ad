#!/usr/bin/env bash
# Load benchmark of the shared store: a redis-server with appendonly yes and appendfsync always,
# seeded with PLAYERS players in chapter 0, and two zephyrun-server instances on it; wrk drives
# both instances at once (half the connections each) on the rank, scoreboard and upload endpoints,
# then ranks while 16 connections upload.
# Usage: bench/server/cluster-load.sh [build-dir]   (default build/release; needs redis-server,
# redis-cli, python3 and wrk). Environment: PLAYERS (1000000), DURATION (10s), CONNECTIONS (64),
# THREADS (2 per instance), REDIS_SEED (a file seed-redis.py wrote for PLAYERS, to skip writing it).
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
server="$build/zephyrun-server"
players="${PLAYERS:-1000000}"
duration="${DURATION:-10s}"
connections="${CONNECTIONS:-64}"
threads="${THREADS:-2}"
[ -x "$server" ] || { echo "cluster-load.sh: $server not built" >&2; exit 1; }
for tool in wrk redis-server redis-cli python3; do
  command -v "$tool" >/dev/null || { echo "cluster-load.sh: $tool not installed" >&2; exit 1; }
done
. "$root/bench/server/wrk-lib.sh"

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --dir "$work" --save "" --appendonly yes \
  --appendfsync always --daemonize no --logfile "$work/redis.log" &
pids+=($!)
until redis-cli -p "$redis_port" ping 2>/dev/null | grep -q PONG; do sleep 0.05; done

echo "seeding $players players ..."
seed_start=$(date +%s%N)
# The seed is one bulk load: its log is synced once at the end instead of per write.
redis-cli -p "$redis_port" config set appendfsync no >/dev/null
if [ -n "${REDIS_SEED:-}" ]; then
  redis-cli -p "$redis_port" --pipe <"$REDIS_SEED" >/dev/null
else
  python3 "$root/bench/server/seed-redis.py" "$players" | redis-cli -p "$redis_port" --pipe >/dev/null
fi
redis-cli -p "$redis_port" config set appendfsync always >/dev/null
echo "seeded in $(( ($(date +%s%N) - seed_start) / 1000000 )) ms; appendfsync $(redis-cli -p "$redis_port" config get appendfsync | tail -1)"

urls=()
for i in 1 2; do
  mkfifo "$work/out$i"
  "$server" --port 0 --store "redis://127.0.0.1:$redis_port" --threads "$threads" --rate-limit 0 \
    --max-connections-per-address 100000 \
    --strict-rate-limit 0 >"$work/out$i" 2>"$work/err$i" &
  pids+=($!)
  exec {fd}<"$work/out$i"
  read -r -t 60 line <&"$fd" || { echo "cluster-load.sh: instance $i did not start" >&2; cat "$work/err$i" >&2; exit 1; }
  urls+=("${line#listening on }")
done
echo "instances: ${urls[*]}; redis $(redis-cli -p "$redis_port" info memory | grep used_memory_human | tr -d '\r')"

write_wrk_scripts "$work" "$players"
half=$((connections / 2))
run_wrk_pair "/getPlayerRank, $connections connections" "${urls[0]}" "${urls[1]}" -t1 -c"$half" -d"$duration" \
  -s "$work/rank.lua"
run_wrk_pair "/v2/getScoreboard/0, $connections connections" "${urls[0]}/v2/getScoreboard/0" \
  "${urls[1]}/v2/getScoreboard/0" -t1 -c"$half" -d"$duration"
run_wrk_pair "/v2/updateData, $connections connections" "${urls[0]}" "${urls[1]}" -t1 -c"$half" -d"$duration" \
  -s "$work/update.lua"
run_wrk "/v2/updateData, 16 connections, beside the ranks below" -t1 -c16 -d"$duration" -s "$work/update.lua" \
  "${urls[0]}" >"$work/mixed-upload.txt" &
uploader=$!
run_wrk "/getPlayerRank, 16 connections on the other instance, while 16 connections upload" -t1 -c16 \
  -d"$duration" -s "$work/rank.lua" "${urls[1]}"
wait "$uploader"
cat "$work/mixed-upload.txt"
