#!/usr/bin/env bash
# Deleting and inserting a game near the start of a large file in place, against
# cp FILE X && sync of the same file in the same run: wall time and the bytes each wrote
# (the kernel's count of the bytes the process sent towards the disk).
# An edit opens the file from its header cache when there is one of the file as it is
# (made by find or the window, kept current by every edit), reading the file only up to
# the game after the one it changes; without one it scans the whole file first, which
# `veltrano-cli index` times. Both are shown: the edits first without a cache, then the
# cache made by a header search (timed), then the edits with it.
# usage: bench/edit_in_place.sh [path/to/veltrano-cli] [GiB, default 3]
# The file is built by repeating the shared games; set TMPDIR to a folder with room for
# three times its size. The caches go to a folder beside it, removed at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrano-cli"}
gib=${2:-3}
source "$here/lib/corpus.sh"
require_tools "$cli"
make_sized_corpus edit-in-place "$gib"
export XDG_CACHE_HOME=$work/cache
"$cli" get "$big" 5 > "$work/game.pgn"
size=$(stat -c %s "$big")

# measure NAME COMMAND...: the best wall time of $RUNS runs (three unless set) and the
# bytes that run wrote. Every run starts with the dirty pages of earlier ones on disk.
measure() {
  local name=$1 best= best_blocks= wall blocks; shift
  for _ in $(seq "${RUNS:-3}"); do
    sync
    /usr/bin/time -f "%e %O" -o "$work/time" "$@" > /dev/null
    read -r wall blocks < "$work/time"
    if [ -z "$best" ] || awk -v t="$wall" -v b="$best" 'BEGIN { exit !(t < b) }'; then
      best=$wall best_blocks=$blocks
    fi
  done
  printf '%-14s %7.2f s  %7.2f GiB written\n' "$name" "$best" "$(awk -v b="$best_blocks" 'BEGIN { print b * 512 / 2^30 }')"
  echo "$best" > "$work/$name.s"
}

printf 'file %.2f GiB, %s\n' "$(awk -v s="$size" 'BEGIN { print s / 2^30 }')" "$("$cli" index "$big")"
measure index "$cli" index "$big"
measure cp+sync sh -c 'cp "$1" "$2" && sync' sh "$big" "$work/copy.pgn"
rm "$work/copy.pgn"
measure delete "$cli" delete "$big" 2
measure insert "$cli" insert "$big" 2 "$work/game.pgn"
# Once: the first search makes the cache, any later one reads it.
RUNS=1 measure find "$cli" find "$big" --white "nobody at all" --count
cache=$(find "$XDG_CACHE_HOME" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%.0f MiB", s / 2^20 }')
echo "the header cache made by find: $cache"
measure cached-delete "$cli" delete "$big" 2
measure cached-insert "$cli" insert "$big" 2 "$work/game.pgn"
# A search after the edits answers from the cache they kept: far quicker than the first.
measure find-after "$cli" find "$big" --white "nobody at all" --count
uptime
awk -v cp="$(cat "$work/cp+sync.s")" -v d="$(cat "$work/delete.s")" -v i="$(cat "$work/insert.s")" \
    -v cd="$(cat "$work/cached-delete.s")" -v ci="$(cat "$work/cached-insert.s")" 'BEGIN {
  printf "without a cache: delete / cp+sync %.2f, insert / cp+sync %.2f\n", d / cp, i / cp
  printf "with the cache:  delete / cp+sync %.2f, insert / cp+sync %.2f\n", cd / cp, ci / cp
}'
