#!/usr/bin/env bash
# Deleting and inserting a game near the start of a large file in place, against
# cp FILE X && sync of the same file in the same run: wall time and the bytes each wrote
# (the kernel's count of the bytes the process sent towards the disk). The edits include
# the scan of the file that veltrano-cli makes first; `veltrano-cli index` shows that part.
# usage: bench/edit_in_place.sh [path/to/veltrano-cli] [GiB, default 3]
# The file is built by repeating the shared games; set TMPDIR to a folder with room for
# three times its size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-"$here/../build/cli/veltrano-cli"}
gib=${2:-3}
source "$here/lib/corpus.sh"
require_tools "$cli"
make_sized_corpus edit-in-place "$gib"
"$cli" get "$big" 5 > "$work/game.pgn"
size=$(stat -c %s "$big")

# measure NAME COMMAND...: the best wall time of three runs and the bytes that run wrote.
# Every run starts with the dirty pages of earlier ones on disk.
measure() {
  local name=$1 best= best_blocks= wall blocks; shift
  for _ in 1 2 3; do
    sync
    /usr/bin/time -f "%e %O" -o "$work/time" "$@" > /dev/null
    read -r wall blocks < "$work/time"
    if [ -z "$best" ] || awk -v t="$wall" -v b="$best" 'BEGIN { exit !(t < b) }'; then
      best=$wall best_blocks=$blocks
    fi
  done
  printf '%-10s %7.2f s  %7.2f GiB written\n' "$name" "$best" "$(awk -v b="$best_blocks" 'BEGIN { print b * 512 / 2^30 }')"
  echo "$best" > "$work/$name.s"
}

printf 'file %.2f GiB, %s\n' "$(awk -v s="$size" 'BEGIN { print s / 2^30 }')" "$("$cli" index "$big")"
measure index "$cli" index "$big"
measure cp+sync sh -c 'cp "$1" "$2" && sync' sh "$big" "$work/copy.pgn"
rm "$work/copy.pgn"
measure delete "$cli" delete "$big" 2
measure insert "$cli" insert "$big" 2 "$work/game.pgn"
awk -v cp="$(cat "$work/cp+sync.s")" -v d="$(cat "$work/delete.s")" -v i="$(cat "$work/insert.s")" \
    -v scan="$(cat "$work/index.s")" 'BEGIN {
  printf "delete / cp+sync %.2f (without the scan %.2f); insert / cp+sync %.2f (without the scan %.2f)\n",
         d / cp, (d - scan) / cp, i / cp, (i - scan) / cp
}'
