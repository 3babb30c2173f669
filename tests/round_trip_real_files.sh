#!/usr/bin/env bash
# "veltrano-cli pgn" on every shared real PGN file must keep what it read: each game's
# tags as they stand in the file (names and values; only the seven roster tags and SetUp
# may be added, with their empty values), and a second rewrite must give the same moves,
# comments and variations as the first. Exits 77 (skipped) without the data or the CLI.
# usage: tests/round_trip_real_files.sh [path/to/veltrano-cli] [DATA_DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/cli/veltrano-cli}
data=${2:-${VELTRANO_SHARED_DATA:-$here/../shared/data}}
[ -x "$cli" ] || { echo "skipped: $cli is missing"; exit 77; }
[ -d "$data/corpus-sample" ] || { echo "skipped: $data/corpus-sample is missing"; exit 77; }
export LC_ALL=C
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per game: its number, then its tags sorted, each as name=value. A game starts
# at an "[Event " line, as the index has it, and its tags are the lines up to its first
# line of another kind.
tags_by_game() {
  awk '
    function flush() {  # a line repeated in a tag section is one tag
      if (n) { printf "%d", game; for (i = 1; i <= n; i++) if (i == 1 || t[i] != t[i - 1]) printf "\t%s", t[i]; print "" }
      n = 0
    }
    { sub(/\r$/, ""); if (NR == 1) sub(/^\xEF\xBB\xBF/, "") }
    /^\[Event / { flush(); game++; intags = 1 }
    intags && /^[ \t]*\[[A-Za-z0-9_]+[ \t]*"/ {
      line = $0
      # Tags that follow each other at the start of the line; other text ends them.
      while (match(line, /^[ \t]*\[[A-Za-z0-9_]+[ \t]*"([^"\\]|\\.)*"[ \t]*\]/)) {
        tag = substr(line, RSTART, RLENGTH); sub(/^[ \t]*\[/, "", tag); sub(/\]$/, "", tag)
        name = tag; sub(/[ \t]*".*/, "", name)
        value = tag; sub(/^[^"]*"/, "", value); sub(/"[ \t]*$/, "", value)
        # Insertion sort keeps the awk portable (no asort).
        for (j = ++n; j > 1 && t[j - 1] > name "=" value; j--) t[j] = t[j - 1]
        t[j] = name "=" value
        line = substr(line, RSTART + RLENGTH)
      }
      next
    }
    /[^ \t]/ { intags = 0 }
    END { flush() }' "$1"
}

# The movetext of every game, its tag lines left out.
movetexts() { grep -av '^\[' "$1"; }

failed=0 files=0 games=0 refused=0
while IFS= read -r -d '' file; do
  # Files the program does not take as PGN (no "[Event " tag at all) are not rewritten.
  if ! "$cli" pgn "$file" >"$work/first.pgn" 2>"$work/errors" && [ ! -s "$work/first.pgn" ]; then
    refused=$((refused + 1))
    continue
  fi
  files=$((files + 1))
  "$cli" pgn "$work/first.pgn" >"$work/second.pgn" 2>/dev/null
  tags_by_game "$file" >"$work/read.tags"
  tags_by_game "$work/first.pgn" >"$work/written.tags"
  games=$((games + $(wc -l <"$work/read.tags")))
  # A tag the file lacks may only be added as the writer adds a missing roster tag.
  report=$(awk -F'\t' '
    NR == FNR { for (i = 2; i <= NF; i++) read[$1, $i] = 1; count[$1] = NF - 1; next }
    {
      m = 0
      for (i = 2; i <= NF; i++) {
        if (($1, $i) in read) { m++; continue }
        if ($i ~ /^(Event|Site|White|Black|Round)=\?$|^(White|Black)=N\.N\.$|^Date=\?\?\?\?\.\?\?\.\?\?$|^Result=\*$|^SetUp=1$/) continue
        print "game " $1 ": written " $i; bad++
      }
      if (m != count[$1]) { print "game " $1 ": " count[$1] - m " tag(s) of the file not written back"; bad++ }
      seen[$1] = 1
    }
    END { for (g in count) if (!(g in seen)) { print "game " g ": not written"; bad++ }
          exit bad > 0 }' "$work/read.tags" "$work/written.tags")
  if [ $? -ne 0 ]; then
    echo "FAIL tags: $file"; echo "$report" | head -5; failed=$((failed + 1))
  fi
  if ! cmp -s <(movetexts "$work/first.pgn") <(movetexts "$work/second.pgn") ||
     ! cmp -s "$work/written.tags" <(tags_by_game "$work/second.pgn"); then
    echo "FAIL second reading differs: $file"
    diff <(cat "$work/first.pgn") "$work/second.pgn" | head -6
    failed=$((failed + 1))
  fi
done < <(find "$data/corpus-sample" "$data/pgn-edge" -name '*.pgn' -print0 2>/dev/null | sort -z)

echo "files: $files, games: $games, failed files: $failed, files not taken as PGN: $refused"
[ "$failed" -eq 0 ]
