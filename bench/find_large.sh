#!/usr/bin/env bash
# The header search on about 100,000 and 1,000,000 games made from the shared files:
# "find" (a player, and ECO with an Elo bound) end to end beside "games --sort white" and
# "index" on the same file, best of three, wall and CPU seconds and peak memory: first
# without a cache (each run removes it: the first search of a file), then from the header
# cache the first run left; then the header index itself (bench_find): its build during
# the scan, the cache written and read, searches from memory as the window runs them, its
# bytes a game. The caches go to a scratch folder, never the user's.
# usage: bench/find_large.sh [build dir, default build] [repeats of the shared files...]
# (default: 17 and 166, about 100,000 and 1,000,000 games)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
cli=$build/cli/veltrano-cli
source "$here/lib/corpus.sh"
require_tools "$cli" /usr/bin/time

# Put in front of a command: runs it with no header cache, as the first search of a file.
# (A program, not a function: the timing runs it through /usr/bin/time.)
cold=(bash -c 'rm -rf "$XDG_CACHE_HOME"; exec "$@"' cold)

# best_ms NAME COMMAND...: the best wall time of 20 runs in milliseconds, for the runs that
# take a few milliseconds, below what /usr/bin/time shows.
best_ms() {
  local name=$1 best="" start took
  shift
  for _ in $(seq 20); do
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    took=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", (b - a) * 1000 }')
    best=$(awk -v t="$took" -v b="$best" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  printf '  %-44s %7s ms wall (best of 20)\n' "$name" "$best"
}

sizes=("${@:2}")
[ ${#sizes[@]} -gt 0 ] || sizes=(17 166)
for repeats in "${sizes[@]}"; do
  make_large_corpus find "$repeats"
  export XDG_CACHE_HOME=$work/cache
  games=$("$cli" index "$big" | sed 's/games: //')
  echo "$games games, $(($(stat -c %s "$big") >> 20)) MiB; load average $(cut -d' ' -f1-3 /proc/loadavg)"
  run "index" "$cli" index "$big"
  run "games --sort white" "$cli" games "$big" --sort white
  run "find --player kasparov (no cache)" "${cold[@]}" "$cli" find "$big" --player kasparov
  run "find --eco B90..B99 --avg-elo-min 2600 (no cache)" "${cold[@]}" "$cli" find "$big" --eco B90..B99 --avg-elo-min 2600 --count
  run "find --moves-min 40 --count (no cache)" "${cold[@]}" "$cli" find "$big" --moves-min 40 --count
  "$cli" find "$big" --player nobody >/dev/null  # leaves the cache
  echo "  header cache: $(($(du -sk "$XDG_CACHE_HOME" | cut -f1) >> 10)) MiB"
  run "find --player kasparov (cache)" "$cli" find "$big" --player kasparov
  run "find --player kasparov --ignore-accents (cache)" "$cli" find "$big" --player kasparov --ignore-accents
  run "find --player kasparov --count (cache)" "$cli" find "$big" --player kasparov --count
  run "find --eco B90..B99 --avg-elo-min 2600 --count (cache)" "$cli" find "$big" --eco B90..B99 --avg-elo-min 2600 --count
  best_ms "index" "$cli" index "$big"
  best_ms "find --player kasparov --count (cache)" "$cli" find "$big" --player kasparov --count
  best_ms "find --player kasparov (cache)" "$cli" find "$big" --player kasparov
  best_ms "find --eco B90..B99 --avg-elo-min 2600 --count (cache)" "$cli" find "$big" --eco B90..B99 --avg-elo-min 2600 --count
  echo "  load average $(cut -d' ' -f1-3 /proc/loadavg)"
  if [ -x "$build/bench/bench_find" ]; then
    VELTRANO_FIND_FILE=$big "$build/bench/bench_find" --benchmark_counters_tabular=true 2>/dev/null | grep -E '^(BM_|Benchmark|-)'
  fi
  rm -rf "$work"
  trap - EXIT
done
