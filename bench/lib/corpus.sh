# Sourced by the benchmark scripts that time the CLI on a large real file.

# require_tools FILE...: exits the script (as skipped) unless each exists.
require_tools() {
  for need in "$@"; do
    [ -e "$need" ] || { echo "skipped: $need is missing"; exit 0; }
  done
}

# make_large_corpus PREFIX REPEATS: sets $work (a private folder, removed at exit) and
# $big (the shared corpus sample repeated REPEATS times in it, read once so that every
# run starts from a warm page cache).
make_large_corpus() {
  local data=${VELTRANO_SHARED_DATA:-"$here/../../shared/data"}/corpus-sample i
  local -a files
  require_tools "$data"
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  big=$work/corpus.pgn
  mapfile -d '' files < <(find "$data" -name '*.pgn' -print0 | sort -z)
  for ((i = 0; i < $2; i++)); do cat "${files[@]}"; done >"$big"
  cat "$big" >/dev/null
}

# best_of_three COMMAND...: prints "wall cpu" in seconds, the best of three runs each.
best_of_three() {
  local best_wall="" best_cpu="" wall user sys cpu
  for _ in 1 2 3; do
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1 || true
    read -r wall user sys <"$work/time"
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    best_wall=$(awk -v t="$wall" -v b="$best_wall" 'BEGIN { print (b == "" || t < b) ? t : b }')
    best_cpu=$(awk -v t="$cpu" -v b="$best_cpu" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best_wall $best_cpu"
}

# make_sized_corpus PREFIX GIB: sets $work (a private folder under ${TMPDIR:-/tmp}, removed
# at exit) and $big (the shared sample's games repeated up to GIB GiB in it, each file
# ended so that the next file's first tag starts a line), read once to warm the cache.
make_sized_corpus() {
  local data=${VELTRANO_SHARED_DATA:-"$here/../../shared/data"}/corpus-sample seed target
  require_tools "$data"
  work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  big=$work/large.pgn
  seed=$work/seed.pgn
  find "$data" -name '*.pgn' -print0 | sort -z | while IFS= read -r -d '' f; do
    cat "$f"; printf '\r\n\r\n'
  done > "$seed"
  target=$(awk -v g="$2" 'BEGIN { printf "%.0f", g * 2^30 }')
  : > "$big"
  while [ "$(stat -c %s "$big")" -lt "$target" ]; do cat "$seed" >> "$big"; done
  rm "$seed"
  cat "$big" > /dev/null
}

# The peak resident memory in MiB of COMMAND... (needs /usr/bin/time).
peak_mib() {
  /usr/bin/time -f "%M" -o "$work/mem" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.0f", $1 / 1024 }' "$work/mem"
}

# NAME COMMAND...: best-of-three wall and CPU seconds and the peak memory, on one line.
run() {
  local name=$1 times
  shift
  times=$(best_of_three "$@")
  printf '  %-44s %7s s wall %7s s cpu %6s MiB\n' "$name" ${times} "$(peak_mib "$@")"
}
