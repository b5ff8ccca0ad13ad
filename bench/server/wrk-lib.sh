# wrk helpers shared by the server load benchmarks (sourced, not run).

# Writes rank.lua and update.lua into $1 for players p1 .. p$2 of chapter 0.
write_wrk_scripts() {
  cat >"$1/rank.lua" <<LUA
local players = $2
request = function()
  return wrk.format("GET", "/getPlayerRank?username=p" .. math.random(1, players) .. "&chapterId=0")
end
LUA
  cat >"$1/update.lua" <<LUA
local players = $2
request = function()
  local best = math.random(0, 6000)
  return wrk.format("GET", "/v2/updateData?username=p" .. math.random(1, players) ..
    "&newScore=" .. best .. "&newTotalScore=" .. (best + 20000) .. "&newRespawns=10&chapterId=0")
end
LUA
}

# Runs wrk with a title and prints its throughput, latency percentiles and errors.
run_wrk() {
  local title="$1"
  shift
  local out
  out=$(wrk "$@" --latency)
  echo "== $title"
  echo "$out" | grep -E "Requests/sec|50%|99%|Non-2xx|Socket errors" | sed 's/^/   /'
}

# Rank, scoreboard and upload at $3 connections each, then ranks at 16 connections while
# 16 more upload. Arguments: url, work folder with the wrk scripts, connections, duration.
run_standard_set() {
  local url="$1" work="$2" connections="$3" duration="$4"
  run_wrk "/getPlayerRank, $connections connections" -t2 -c"$connections" -d"$duration" -s "$work/rank.lua" "$url"
  run_wrk "/v2/getScoreboard/0, $connections connections" -t2 -c"$connections" -d"$duration" "$url/v2/getScoreboard/0"
  run_wrk "/v2/updateData, $connections connections" -t2 -c"$connections" -d"$duration" -s "$work/update.lua" "$url"
  run_wrk "/v2/updateData, 16 connections, beside the ranks below" -t1 -c16 -d"$duration" -s "$work/update.lua" \
    "$url" >"$work/mixed-upload.txt" &
  local uploader=$!
  run_wrk "/getPlayerRank, 16 connections, while 16 connections upload" -t1 -c16 -d"$duration" -s "$work/rank.lua" "$url"
  wait "$uploader"
  cat "$work/mixed-upload.txt"
}

# Runs the same wrk load against two instances at once, each with half the connections, and
# prints each instance's figures and the summed throughput. Arguments: title, url1, url2, then
# the wrk arguments without the url.
run_wrk_pair() {
  local title="$1" first="$2" second="$3"
  shift 3
  local a b
  a=$(mktemp)
  b=$(mktemp)
  wrk "$@" --latency "$first" >"$a" &
  local one=$!
  wrk "$@" --latency "$second" >"$b"
  wait "$one"
  echo "== $title"
  for out in "$a" "$b"; do
    grep -E "Requests/sec|50%|99%|Non-2xx|Socket errors" "$out" | sed 's/^/   /'
  done
  awk '/Requests\/sec/ {sum += $2} END {printf "   total Requests/sec: %.0f\n", sum}' "$a" "$b"
  rm -f "$a" "$b"
}

# The public board pages: the plain top 100, and a random player's own row (mostly far below
# the top 100). Arguments: url, work folder, number of players, connections, duration.
run_page_set() {
  local url="$1" work="$2" players="$3" connections="$4" duration="$5"
  cat >"$work/page.lua" <<LUA
local players = $players
request = function()
  return wrk.format("GET", "/board/0?player=p" .. math.random(1, players))
end
LUA
  run_wrk "/board/0 page, $connections connections" -t2 -c"$connections" -d"$duration" "$url/board/0"
  run_wrk "/board/0?player= page, $connections connections" -t2 -c"$connections" -d"$duration" -s "$work/page.lua" "$url"
  run_wrk "/board/0?player= page, 1 connection" -t1 -c1 -d"$duration" -s "$work/page.lua" "$url"
}
