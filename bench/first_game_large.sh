#!/usr/bin/env bash
# Opening files of several GiB in the main window (offscreen): the time to the first game
# on the board and to the end of the scan (bench_first_game), beside the scan alone
# (veltrano-cli index), on a warm page cache. The files are built by repeating the shared
# games and removed at the end; set TMPDIR to a folder with room for the largest.
# usage: bench/first_game_large.sh [build dir, default build] [GiB..., default 3 10]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
shift || true
if [ $# -gt 0 ]; then sizes=("$@"); else sizes=(3 10); fi
source "$here/lib/corpus.sh"
require_tools "$build/bench/bench_first_game" "$build/cli/veltrano-cli"

for gib in "${sizes[@]}"; do
  make_sized_corpus first-game "$gib"
  mkdir -p "$work/home/run" && chmod 700 "$work/home/run"
  echo "file $(awk -v s="$(stat -c %s "$big")" 'BEGIN { printf "%.2f GiB", s / 2^30 }')"
  read -r wall _ < <(best_of_three "$build/cli/veltrano-cli" index "$big")
  printf 'veltrano-cli index %8.3f s\n' "$wall"
  HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_RUNTIME_DIR=$work/home/run \
    "$build/bench/bench_first_game" "$big" 5 2>/dev/null
  rm -rf "$work"
  echo
done
