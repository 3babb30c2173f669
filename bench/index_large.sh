#!/usr/bin/env bash
# Indexing a PGN file of several GiB against grep -c and cat on a warm page cache, and the
# index's memory per game. The file is built by repeating real games and removed at the end.
# usage: bench/index_large.sh [path/to/veltrano-cli] [GiB, default 3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrano-cli"}
gib=${2:-3}
data=${VELTRANO_SHARED_DATA:-"$here/../../shared/data"}/corpus-sample
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-index-large.XXXXXX")
trap 'rm -rf "$work"' EXIT
big=$work/large.pgn

# One seed of every sample file, each ended so that the next file's first tag starts a line.
seed=$work/seed.pgn
find "$data" -name '*.pgn' -print0 | sort -z | while IFS= read -r -d '' f; do
  cat "$f"; printf '\r\n\r\n'
done > "$seed"
target=$((gib * 1024 * 1024 * 1024))
: > "$big"
while [ "$(stat -c %s "$big")" -lt "$target" ]; do cat "$seed" >> "$big"; done
rm "$seed"
size=$(stat -c %s "$big")
cat "$big" > /dev/null  # warm the page cache

# Best wall time of three runs, in seconds.
best_of_three() {
  local best=
  for _ in 1 2 3; do
    local start end
    start=$(date +%s.%N)
    "$@" > "$work/out"  # not /dev/null: grep stops at the first match when it writes there
    end=$(date +%s.%N)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}

t_index=$(best_of_three "$cli" index "$big")
t_grep=$(best_of_three grep -c '^\[Event ' "$big")
t_cat=$(best_of_three sh -c 'cat "$1" > /dev/null' sh "$big")

games=$("$cli" index "$big" | awk '{ print $2 }')
grep_games=$(grep -c '^\[Event ' "$big")
rss_kib=$(/usr/bin/time -f %M "$cli" index "$big" 2>&1 >/dev/null | tail -1)
empty=$work/empty.pgn
: > "$empty"
base_kib=$(/usr/bin/time -f %M "$cli" index "$empty" 2>&1 >/dev/null | tail -1)

awk -v size="$size" -v games="$games" -v gg="$grep_games" -v ti="$t_index" -v tg="$t_grep" -v tc="$t_cat" \
    -v rss="$rss_kib" -v base="$base_kib" 'BEGIN {
  printf "file            %.2f GiB, %d games (grep -c: %d)\n", size / 2^30, games, gg
  printf "veltrano-cli    %6.2f s  %6.2f GiB/s\n", ti, size / 2^30 / ti
  printf "grep -c         %6.2f s  %6.2f GiB/s\n", tg, size / 2^30 / tg
  printf "cat > /dev/null %6.2f s  %6.2f GiB/s\n", tc, size / 2^30 / tc
  printf "index / grep    %6.2f   index / cat %6.2f\n", ti / tg, ti / tc
  printf "max RSS         %d KiB = %.1f bytes/game (%.1f bytes/game above the %d KiB of an empty index)\n",
         rss, rss * 1024 / games, (rss - base) * 1024 / games, base
}'
