#!/usr/bin/env bash
# Compressed files: opening a .pgn.zst, .pgn.gz and .pgn.bz2 until the list is complete
# ("index", which unpacks while it scans as the window does, from an empty cache) beside
# the format's own tool unpacking the same file to /dev/null (aim: within 1.3 times), and
# the second opening, which reuses the unpacked copy. Then "duplicates" beside "check" on
# the same games (aim: within 2 times). Best of three, wall and CPU seconds.
# usage: bench/packed_open.sh [build dir, default build] [corpus repeats, default 17
#        (about 100,000 games)] [duplicates repeats, default 166 (about 1,000,000 games)]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
cli=$build/cli/veltrano-cli
source "$here/lib/corpus.sh"
require_tools "$cli" /usr/bin/time /usr/bin/zstd /usr/bin/gzip /usr/bin/bzip2

run() {  # NAME COMMAND...: one line of best-of-three times
  local name=$1 times
  shift
  times=$(best_of_three "$@")
  printf '  %-34s %8s s wall %8s s cpu\n' "$name" ${times}
}

ratio() {  # NAME A-COMMAND... -- B-COMMAND...: both timed, and A's wall over B's
  local name=$1 a=() b=() ta tb
  shift
  while [ "$1" != -- ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  ta=$(best_of_three "${a[@]}")
  tb=$(best_of_three "${b[@]}")
  printf '  %-34s %8s s wall  vs %8s s wall: %s times\n' "$name" "${ta%% *}" "${tb%% *}" \
    "$(awk -v a="${ta%% *}" -v b="${tb%% *}" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
}

make_large_corpus packed "${2:-17}"
export XDG_CACHE_HOME=$work/cache
games=$("$cli" index "$big" | sed 's/games: //')
echo "$games games, $(($(stat -c %s "$big") >> 20)) MiB unpacked"
for format in zst gz bz2; do
  case $format in
  zst) tool=(zstd -q -T0) ;;
  gz) tool=(gzip) ;;
  bz2) tool=(bzip2) ;;
  esac
  packed=$work/corpus.pgn.$format
  "${tool[@]}" -c "$big" >"$packed"
  cat "$packed" >/dev/null
  echo "$format: $(($(stat -c %s "$packed") >> 20)) MiB packed"
  # Each run gets an empty cache folder of its own: removing the last run's copy would
  # time the file system freeing it.
  ratio "open ($format, empty cache) / ${tool[0]} -dc" \
    sh -c 'export XDG_CACHE_HOME=$(mktemp -d "$2/cache.XXXXXX"); exec "$0" index "$1"' "$cli" "$packed" "$work" -- \
    sh -c 'exec "$0" -dc "$1"' "${tool[0]}" "$packed"
  rm -rf "$work"/cache.*
  "$cli" index "$packed" >/dev/null
  run "open again (copy reused)" "$cli" index "$packed"
  rm -f "$packed"
done
rm -rf "$work"
trap - EXIT

make_large_corpus duplicates "${3:-166}"
games=$("$cli" index "$big" | sed 's/games: //')
echo "$games games, $(($(stat -c %s "$big") >> 20)) MiB"
ratio "duplicates / check" "$cli" duplicates "$big" -- "$cli" check "$big"
