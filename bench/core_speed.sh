#!/usr/bin/env bash
# The core against its peers and its own index, in one run on files built by repeating
# the shared real games:
#   check against pgn-extract -r -s (reading with every move checked), pgn against check,
#   on a file of about 160 MB;
#   games --sort white and --sort whiteelo against index, on a file of a million games;
#   a delete near the start of a 3 GiB file against cp + sync of the same file;
#   the index's memory per game (max RSS of index on the 3 GiB file beyond that on the
#   sample, per game more).
# Times are CPU seconds (user + sys) where the machine is shared, and wall seconds beside
# them: the best of seven rounds, and each ratio the median of its rounds, the commands
# compared taking turns (in reverse order every other round); the delete and the copy
# are timed by the wall clock, once.
# usage: bench/core_speed.sh [path/to/veltrano-cli] [copies for the reading file, default 11]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrano-cli"}
copies=${2:-11}
rounds=7
data=${VELTRANO_SHARED_DATA:-"$here/../../shared/data"}/corpus-sample
extract=/usr/games/pgn-extract
for need in "$cli" "$extract"; do
  [ -x "$need" ] || { echo "skipped: $need is missing"; exit 0; }
done
[ -d "$data" ] || { echo "skipped: $data is missing"; exit 0; }
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-core-speed.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One copy of every sample file, each ended so that the next file's first tag starts a line.
seed=$work/seed.pgn
find "$data" -name '*.pgn' -print0 | sort -z | while IFS= read -r -d '' f; do
  cat "$f"; printf '\r\n\r\n'
done >"$seed"
repeat() {  # repeat COPIES > FILE
  for ((i = 0; i < $1; i++)); do cat "$seed"; done
}

# The machine is shared and its speed drifts within a minute, so commands that are
# compared run in turns: timed ROUND NAME COMMAND... appends "ROUND NAME wall cpu" to the
# times file; best NAME prints "wall cpu", the best of its rounds; ratio A B prints the
# median over the rounds of A's cpu time over B's.
times=$work/times
: >"$times"
timed() {
  local round=$1 name=$2; shift 2
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
  read -r wall user sys <"$work/time"
  awk -v r="$round" -v n="${name// /_}" -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { print r, n, w, u + s }' >>"$times"
}
# in_turn ROUND NAME COMMAND... [-- NAME COMMAND...]...: times each command, in the
# order given in odd rounds and in the reverse order in even ones, so that what runs
# first or after what does not favour one command.
in_turn() {
  local round=$1 word i; shift
  local -a runs=() current=()
  for word in "$@" --; do
    if [ "$word" = -- ]; then
      runs+=("$(printf '%q ' "${current[@]}")")
      current=()
    else
      current+=("$word")
    fi
  done
  local order=("${!runs[@]}")
  if ((round % 2 == 0)); then
    local -a reversed=()
    for ((i = ${#order[@]} - 1; i >= 0; i--)); do reversed+=("${order[i]}"); done
    order=("${reversed[@]}")
  fi
  for i in "${order[@]}"; do
    eval "timed $round ${runs[i]}"
  done
}
best() {
  awk -v n="${1// /_}" '$2 == n { if (w == "" || $3 < w) w = $3; if (c == "" || $4 < c) c = $4 } END { print w, c }' "$times"
}
ratio() {
  awk -v a="${1// /_}" -v b="${2// /_}" '$2 == a { ta[$1] = $4 } $2 == b { tb[$1] = $4 }
    END { for (r in ta) if (r in tb && tb[r] > 0) v[++n] = ta[r] / tb[r]
          for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
          print (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2 }' "$times"
}

line() {  # line NAME [BASE_NAME]: best times, and the median ratio to the base's
  read -r wall cpu < <(best "$1")
  if [ $# -gt 1 ]; then
    awk -v n="$1" -v w="$wall" -v c="$cpu" -v q="$(ratio "$1" "$2")" -v bn="$2" 'BEGIN {
      printf "  %-26s %7.2f s wall %7.2f s cpu   %5.3f x %s (cpu, median of the rounds)\n", n, w, c, q, bn }'
  else
    awk -v n="$1" -v w="$wall" -v c="$cpu" 'BEGIN { printf "  %-26s %7.2f s wall %7.2f s cpu\n", n, w, c }'
  fi
}

echo "== reading and writing"
reading=$work/reading.pgn
repeat "$copies" >"$reading"
# Written out and read once before the timing, so that no write-back of the new file
# runs beside the commands timed.
sync
cat "$reading" >/dev/null
size=$(stat -c %s "$reading")
echo "  file: $(awk -v s="$size" 'BEGIN { printf "%.1f MB", s / 1e6 }'), $("$cli" check "$reading" | tail -1)"
for ((round = 1; round <= rounds; round++)); do
  in_turn $round "pgn-extract -r -s" "$extract" -r -s "$reading" -- "veltrano-cli check" "$cli" check "$reading" \
    -- "veltrano-cli pgn" "$cli" pgn "$reading"
done
line "pgn-extract -r -s"
line "veltrano-cli check" "pgn-extract -r -s"
line "veltrano-cli pgn" "veltrano-cli check"
read -r _ check_cpu < <(best "veltrano-cli check")
read -r _ pgn_cpu < <(best "veltrano-cli pgn")
read -r _ pe_cpu < <(best "pgn-extract -r -s")
awk -v s="$size" -v c="$check_cpu" -v p="$pgn_cpu" -v e="$pe_cpu" 'BEGIN {
  printf "  MB/s (best cpu): check %.0f, pgn %.0f, pgn-extract -r -s %.0f\n", s / 1e6 / c, s / 1e6 / p, s / 1e6 / e }'
rm "$reading"

echo "== a million games"
per_copy=$("$cli" index "$seed" | awk '{ print $2 }')
million=$work/million.pgn
repeat $(((1000000 + per_copy - 1) / per_copy)) >"$million"
sync
cat "$million" >/dev/null
echo "  file: $(awk -v s="$(stat -c %s "$million")" 'BEGIN { printf "%.2f GiB", s / 2^30 }'), $("$cli" index "$million")"
for ((round = 1; round <= rounds; round++)); do
  in_turn $round index "$cli" index "$million" -- "games --sort white" "$cli" games "$million" --sort white \
    -- "games --sort whiteelo" "$cli" games "$million" --sort whiteelo
done
line index
line "games --sort white" index
line "games --sort whiteelo" index

echo "== a delete near the start of a 3 GiB file"
big=$million
while [ "$(stat -c %s "$big")" -lt $((3 << 30)) ]; do cat "$seed" >>"$big"; done
games=$("$cli" index "$big" | awk '{ print $2 }')
echo "  file: $(awk -v s="$(stat -c %s "$big")" 'BEGIN { printf "%.2f GiB", s / 2^30 }'), $games games"
# Memory per game is what a game more costs: the big file's max RSS against the sample's,
# so that the reading buffers, the same for both, are not counted as the games'.
rss_kib=$(/usr/bin/time -f %M "$cli" index "$big" 2>&1 >/dev/null | tail -1)
base_kib=$(/usr/bin/time -f %M "$cli" index "$seed" 2>&1 >/dev/null | tail -1)
sync
start=$(date +%s.%N)
cp "$big" "$work/copy.pgn" && sync
cp_wall=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
rm "$work/copy.pgn"
sync
start=$(date +%s.%N)
"$cli" delete "$big" 2 >/dev/null
delete_wall=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
awk -v c="$cp_wall" -v d="$delete_wall" 'BEGIN {
  printf "  %-26s %7.2f s wall\n  %-26s %7.2f s wall   %5.3f x cp + sync\n", "cp + sync", c, "veltrano-cli delete FILE 2", d, d / c }'

echo "== index memory"
awk -v rss="$rss_kib" -v base="$base_kib" -v games="$games" -v few="$per_copy" 'BEGIN {
  printf "  max RSS of index %d KiB for %d games, %d KiB for %d: %.1f bytes per game more\n",
         rss, games, base, few, (rss - base) * 1024 / (games - few) }'
