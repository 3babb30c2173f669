#!/usr/bin/env bash
# The main window deleting the games a player search found from about 100,000 games made
# from the shared files (bench_delete_latency, offscreen, on a copy): the deletion's wall
# time and the longest gap of the window's event loop meanwhile, beside the time of
# cp FILE on a warm page cache. Home, settings and caches go to a scratch folder.
# usage: bench/delete_filtered_large.sh [build dir, default build] [repeats, default 17]
#        [player, default kasparov]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
source "$here/lib/corpus.sh"
require_tools "$build/bench/bench_delete_latency"
make_large_corpus delete "${2:-17}"
echo "$(($(stat -c %s "$big") >> 20)) MiB; load average $(cut -d' ' -f1-3 /proc/loadavg)"
start=$EPOCHREALTIME
cp "$big" "$work/copy.pgn"
awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "cp of the file %9.1f ms\n", (b - a) * 1000 }'
mkdir -p "$work/home/run" && chmod 700 "$work/home/run"
HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/home/run \
  "$build/bench/bench_delete_latency" "$work/copy.pgn" "${3:-kasparov}" 2>/dev/null
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
