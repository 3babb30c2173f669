#!/usr/bin/env bash
# Compares the games "veltrano-cli find" finds with those pgn-extract's tag matching
# (-T criteria, a -t tag file, --tagsubstr for substrings) finds, for a player, a White
# player, an event, a year and an ECO range taken from each PGN file of the shared
# corpus. Games pgn-extract does not read are left out of the comparison. Exits 77
# (skipped) when the data, the tool or the CLI is missing.
# usage: tests/compare_find_pgn_extract.sh [CLI] [DATA_DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/cli/veltrano-cli}
data=${2:-${VELTRANO_SHARED_DATA:-$here/../shared/data}}/corpus-sample
extract=/usr/games/pgn-extract
for need in "$cli" "$extract"; do
  [ -x "$need" ] || { echo "skipped: $need is missing"; exit 77; }
done
[ -d "$data" ] || { echo "skipped: $data is missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0 comparisons=0

# The game numbers pgn-extract writes out of the numbered copy, one a line.
extract_numbers() {
  "$extract" -s "$@" "$work/numbered.pgn" 2>/dev/null | sed -n 's/^\[VeltranoGame "\([0-9]*\)"\]\r\{0,1\}$/\1/p' | sort
}

# The most frequent value of a tag in the file (values with a quote or a backslash are
# written escaped, and pgn-extract compares them otherwise: left out).
most_frequent() {
  sed -n "s/^\[$1 \"\([^\"\\\\]*\)\"\]\r\{0,1\}\$/\1/p" "$file" | grep -v -x -e '' -e '?' |
    sort | uniq -c | sort -k1,1nr -k2 | head -1 | sed 's/^ *[0-9]* //'
}

compare() {  # WHAT, then our options, "--", pgn-extract's arguments
  local what=$1 ours=() theirs=()
  shift
  while [ "$1" != "--" ]; do ours+=("$1"); shift; done
  shift
  theirs=("$@")
  "$cli" find "$file" "${ours[@]}" | cut -f1 | sort >"$work/ours.all"
  comm -12 "$work/ours.all" "$work/read" >"$work/ours"
  extract_numbers "${theirs[@]}" >"$work/theirs"
  comparisons=$((comparisons + 1))
  if cmp -s "$work/ours" "$work/theirs"; then
    printf '  %-44s %5d games, agreed\n' "$what" "$(wc -l <"$work/ours")"
  else
    failures=$((failures + 1))
    printf '  %-44s DIFFERS: ours %d, pgn-extract %d; first differences:\n' "$what" \
      "$(wc -l <"$work/ours")" "$(wc -l <"$work/theirs")"
    diff "$work/ours" "$work/theirs" | head -5
  fi
}

while IFS= read -r -d '' file; do
  echo "${file#$data/}"
  # Number the games as the index does (a game starts at an "[Event " line) with a tag
  # pgn-extract carries through.
  awk '{print} /^(\xEF\xBB\xBF)?\[Event /{n++; print "[VeltranoGame \"" n "\"]"}' "$file" >"$work/numbered.pgn"
  extract_numbers >"$work/read"
  player=$(most_frequent White)
  black=$(most_frequent Black)
  event=$(most_frequent Event)
  year=$(most_frequent Date | cut -c1-4)
  eco=$(most_frequent ECO | cut -c1-2)
  [ -n "$player" ] && compare "player \"$player\"" --player "$player" -- --tagsubstr "-Tp$player"
  [ -n "$black" ] && compare "White \"${black% *}\" (part of a name)" --white "${black% *}" -- --tagsubstr "-Tw${black% *}"
  if [ -n "$event" ]; then
    printf 'Event "%s"\n' "$event" >"$work/tags"
    compare "event \"$event\"" --event "$event" -- --tagsubstr -t "$work/tags"
  fi
  [[ $year =~ ^[0-9]{4}$ ]] && compare "year $year" --date-from "$year" --date-to "$year" -- "-Td$year"
  [[ $eco =~ ^[A-E][0-9]$ ]] && compare "ECO ${eco}0..${eco}9" --eco "${eco}0..${eco}9" -- "-Te$eco"
done < <(find "$data" -name '*.pgn' -print0 | sort -z)

echo "comparisons: $comparisons, differing: $failures"
((failures == 0))
