#!/usr/bin/env bash
# Compares the main lines read by "veltrano-cli moves" with those pgn-extract reads, game
# by game, for every PGN file of the shared data folder. Games pgn-extract rejects are
# left out. Skips (exit 0) when the data, the tool or the CLI is missing.
# usage: tests/compare_pgn_extract.sh [BUILD_DIR] [DATA_DIR]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build}/cli/veltrano-cli
data=${2:-$here/../shared/data}
extract=/usr/games/pgn-extract
for need in "$cli" "$extract"; do
  [ -x "$need" ] || { echo "skipped: $need is missing"; exit 0; }
done
[ -d "$data" ] || { echo "skipped: $data is missing"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total_games=0 total_compared=0 total_agreed=0 total_rejected=0 failed_files=0

while IFS= read -r -d '' file; do
  "$cli" moves "$file" >"$work/ours" 2>/dev/null
  # Number the games as the index does (a game starts at an "[Event " line) with a tag
  # pgn-extract carries through, then collect its main lines by that number.
  awk '{print} /^(\xEF\xBB\xBF)?\[Event /{n++; print "[VeltranoGame \"" n "\"]"}' "$file" |
    "$extract" -Wuci -C -N -V -s 2>/dev/null |
    awk '
      /^\[VeltranoGame "/ { split($0, q, "\""); game = q[2]; next }
      /^\[/ { next }
      /^[[:space:]]*$/ { if (moves != "" && game != "") print game "\t" moves; if (moves != "") game = ""; moves = ""; next }
      { sub(/\r$/, ""); moves = moves (moves == "" ? "" : " ") $0 }
      END { if (moves != "" && game != "") print game "\t" moves }' |
    sed -E 's/ ?(1-0|0-1|1\/2-1\/2|\*)$//; s/([a-h][1-8][a-h][1-8])([QRBN])/\1\L\2/g' >"$work/theirs"
  games=$(wc -l <"$work/ours")
  read -r compared agreed < <(awk -F'\t' '
      NR == FNR { ours[FNR] = $0; next }
      $2 == "" && ours[$1] != "" { next }  # pgn-extract kept the game but none of its moves
      { compared++; if (ours[$1] == $2) { agreed++; next }
        if (shown++ >= 3) next
        n = split(ours[$1], a, " "); m = split($2, b, " ")
        for (i = 1; i <= n && i <= m && a[i] == b[i]; i++) ;
        print "  differs: game " $1 " at ply " i ": ours " a[i] " " a[i+1] " (of " n "), theirs " b[i] " " b[i+1] " (of " m ")" > "/dev/stderr" }
      END { print compared + 0, agreed + 0 }' "$work/ours" "$work/theirs")
  rejected=$((games - compared))
  ((rejected < 0)) && rejected=0
  printf '%-60s games %5d  compared %5d  agree %5d  rejected by pgn-extract %4d\n' \
    "${file#$data/}" "$games" "$compared" "$agreed" "$rejected"
  ((compared != agreed)) && failed_files=$((failed_files + 1))
  total_games=$((total_games + games)); total_compared=$((total_compared + compared))
  total_agreed=$((total_agreed + agreed)); total_rejected=$((total_rejected + rejected))
done < <(find "$data" -name '*.pgn' -print0 | sort -z)

echo "total: games $total_games, compared $total_compared, agree $total_agreed, rejected by pgn-extract $total_rejected"
((failed_files == 0))
