#!/usr/bin/env bash
# Indexing a PGN file of several GiB against grep -c and cat on a warm page cache, and the
# index's memory per game. The file is built by repeating real games and removed at the end.
# usage: bench/index_large.sh [path/to/veltrano-cli] [GiB, default 3]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrano-cli"}
gib=${2:-3}
source "$here/lib/corpus.sh"
make_sized_corpus index-large "$gib"
size=$(stat -c %s "$big")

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
