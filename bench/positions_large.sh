#!/usr/bin/env bash
# The position index on about 100,000 and 1,000,000 games made from the shared files:
# building it (`tree` with no cache) against `check` (which reads and replays every game)
# and `index` (the scan) on the same file; `tree` and `find --fen` from the cache against
# `index`, end to end; the cache's bytes a position; peak memory. Best of three, wall and
# CPU seconds. The window opening the file with no cache: its peak memory once the index's
# cache is written. Then bench_positions: the build from games in memory and tree queries for
# the start, 1.e4, 1.d4 Nf6 2.c4 e6 3.Nf3 and a position after ten moves; bench_tree_panel:
# the window from a move on the board to the tree shown.
# usage: bench/positions_large.sh [build dir, default build] [repeats..., default 17 166]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
shift || true
cli=$build/cli/veltrano-cli
source "$here/lib/corpus.sh"
require_tools "$cli" /usr/bin/time

# The build every time: the cache removed before each run.
build_tree() {
  rm -rf "$XDG_CACHE_HOME/Veltrano"
  "$cli" tree "$big"
}

# The window (offscreen) opening the file with no cache, until the index is cached: peak MiB.
window_peak() {
  local app=$build/app/veltrano pid peak
  [ -x "$app" ] || return 0
  rm -rf "$XDG_CACHE_HOME/Veltrano"
  XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen "$app" "$big" >/dev/null 2>&1 &
  pid=$!
  until compgen -G "$XDG_CACHE_HOME/Veltrano/positions/*.positions" >/dev/null; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  peak=$(awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status" 2>/dev/null || echo "?")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "  window opening the file, index built: peak $peak MiB"
}

for repeats in "${@:-17 166}"; do
  for r in $repeats; do
    make_large_corpus positions "$r"
    export XDG_CACHE_HOME=$work/cache
    export -f build_tree
    export cli big
    games=$("$cli" index "$big" | sed 's/games: //')
    echo "$games games, $(($(stat -c %s "$big") >> 20)) MiB"
    run "index" "$cli" index "$big"
    run "check" "$cli" check "$big"
    run "tree, building the cache" bash -c build_tree
    cache=$(find "$XDG_CACHE_HOME/Veltrano/positions" -name '*.positions')
    # One position before each ply and one after each game's last.
    positions=$({ "$cli" check "$big" || true; } | sed -n 's/^games: \([0-9]*\), errors: [0-9]*, plies: \([0-9]*\)$/\1 \2/p' |
      awk '{ print $1 + $2 }')
    echo "  cache: $(stat -c %s "$cache") bytes for $positions positions:" \
      "$(awk -v b="$(stat -c %s "$cache")" -v p="$positions" 'BEGIN { printf "%.2f", b / p }') bytes a position"
    run "tree from the cache (start)" "$cli" tree "$big"
    run "tree from the cache (1.e4)" "$cli" tree "$big" --moves e4
    run "tree from the cache (1.d4 Nf6 2.c4 e6 3.Nf3)" "$cli" tree "$big" --moves "d4 Nf6 c4 e6 Nf3"
    run "find --moves e4 --count (from the cache)" "$cli" find "$big" --moves e4 --count
    window_peak
    if [ -x "$build/bench/bench_positions" ]; then
      VELTRANO_POSITIONS_FILE=$big "$build/bench/bench_positions" --benchmark_counters_tabular=true 2>/dev/null |
        grep -E '^(BM_|Benchmark|-)'
    fi
    if [ -x "$build/bench/bench_tree_panel" ]; then
      VELTRANO_POSITIONS_FILE=$big "$build/bench/bench_tree_panel" 2>/dev/null | grep -E '^(BM_|Benchmark|-)'
    fi
    rm -rf "$work"
    trap - EXIT
  done
done
