#!/usr/bin/env bash
# Runs the mate-in-2 and mate-in-3 puzzles of the shared data through
# "veltrano-cli search" at 2N-1 plies and checks that each search reports "Matt in N"
# with the puzzle's N and a mating first move: the solution's move, or another one the
# engine proves to mate in N. Prints found/total and the time per suite.
#   bench/mate_suite.sh [path/to/veltrano-cli] [data folder]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$here/build/cli/veltrano-cli}
data=${2:-$here/../shared/data/mate}
if [ ! -d "$data" ]; then echo "mate data not present ($data): skipped"; exit 0; fi
if [ ! -x "$cli" ]; then echo "no veltrano-cli at $cli" >&2; exit 2; fi

# Piece letter (upper case, P for pawns) standing on SQUARE of the FEN placement.
piece_on() {
    awk -v placement="$1" -v square="$2" 'BEGIN {
        file = index("abcdefgh", substr(square, 1, 1)); rank = substr(square, 2, 1) + 0
        split(placement, rows, "/"); row = rows[9 - rank]; col = 0
        for (i = 1; i <= length(row); i++) {
            c = substr(row, i, 1)
            if (c ~ /[1-8]/) { col += c; continue }
            col++
            if (col == file) { print toupper(c); exit }
        }
    }'
}

# From-to squares of a SAN move (castling by the side to move), as "e2-e4".
san_squares() {
    local san=$1 side=$2
    san=${san%%[+#!?]*}
    case $san in
        O-O-O) [ "$side" = w ] && echo "e1-c1" || echo "e8-c8"; return ;;
        O-O)   [ "$side" = w ] && echo "e1-g1" || echo "e8-g8"; return ;;
    esac
    local piece=P; [[ $san =~ ^[KQRBN] ]] && piece=${san:0:1}
    local target; target=$(grep -o '[a-h][1-8]' <<<"${san%%=*}" | tail -1)
    echo "?-$target:$piece"
}

run_suite() {
    local file=$1 moves=$2
    local plies=$((2 * moves - 1)) total=0 found=0 as_given=0 other=0 missed=()
    local start; start=$(date +%s.%N)
    while IFS= read -r line; do
        [ -z "$line" ] && continue
        local fen; fen=$(cut -d' ' -f1-4 <<<"$line")
        local bm; bm=$(grep -o 'bm [^;]*' <<<"$line" | head -1 | cut -d' ' -f2)
        local id; id=$(grep -o 'id "[^"]*"' <<<"$line" | cut -d'"' -f2)
        local placement=${fen%% *} side; side=$(cut -d' ' -f2 <<<"$fen")
        total=$((total + 1))
        local out; out=$("$cli" search "$fen" "$plies" 2>&1)
        local move; move=$(sed -n 's/^move: //p' <<<"$out")
        local claim=no
        if [ "$moves" -eq 1 ]; then grep -qx 'Matt' <<<"$out" && claim=yes
        else grep -q "  Matt in $moves\$" <<<"$out" && claim=yes; fi
        if [ "$claim" != yes ]; then missed+=("$id"); continue; fi
        local want; want=$(san_squares "$bm" "$side")
        local mine_to=${move#*-}; mine_to=${mine_to%%=*}
        local mine_piece; mine_piece=$(piece_on "$placement" "${move%%-*}")
        found=$((found + 1))
        if [[ $want == ?-* && $want == *:* ]]; then
            [ "${want#?-}" = "$mine_to:$mine_piece" ] && as_given=$((as_given + 1)) || other=$((other + 1))
        else
            [ "$want" = "$move" ] && as_given=$((as_given + 1)) || other=$((other + 1))
        fi
    done <"$file"
    local seconds; seconds=$(echo "$(date +%s.%N) - $start" | bc)
    printf '%s: mate in %d found %d/%d (%d the solution move, %d another mating move) at %d plies in %.1f s\n' \
        "$(basename "$file")" "$moves" "$found" "$total" "$as_given" "$other" "$plies" "$seconds"
    [ ${#missed[@]} -gt 0 ] && echo "  missed: ${missed[*]}"
    [ "$found" -eq "$total" ]
}

status=0
run_suite "$data/pychess_mate_in_2.A.epd" 2 || status=1
run_suite "$data/pychess_mate_in_3.A.epd" 3 || status=1
exit $status
