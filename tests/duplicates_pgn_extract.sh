#!/usr/bin/env bash
# "duplicates --pgn" keeps the games pgn-extract -D keeps, on real files joined with
# themselves and with a shuffled half of themselves: the same count and the same main
# lines. Usage: duplicates_pgn_extract.sh VELTRANO_CLI FILE...
set -uo pipefail
cli=$1; shift
extract=/usr/games/pgn-extract
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The games of a file, NUL-separated, one record from each "[Event " line.
games_of() { awk '/^\[Event /{ if (n++) printf "%c", 0 } { print }' "$1"; }

for file in "$@"; do
    name=$(basename "$file")
    total=$(games_of "$file" | tr -cd '\0' | wc -c); total=$((total + 1))
    cat "$file" "$file" > "$work/twice.pgn"
    { cat "$file"; echo; games_of "$file" | shuf -z --random-source=<(yes) | head -z -n $((total / 2)) | tr '\0' '\n'; } \
        > "$work/half.pgn"
    for joined in twice half; do
        "$extract" -D -s -o "$work/theirs.pgn" "$work/$joined.pgn" 2>/dev/null
        "$cli" duplicates --pgn "$work/$joined.pgn" > "$work/ours.pgn" 2>/dev/null
        theirs=$("$cli" moves "$work/theirs.pgn" 2>/dev/null | sort)
        ours=$("$cli" moves "$work/ours.pgn" 2>/dev/null | sort)
        if [ "$theirs" != "$ours" ]; then
            echo "FAIL: $name $joined: pgn-extract keeps $(wc -l <<<"$theirs") games, duplicates $(wc -l <<<"$ours")"
            diff <(echo "$theirs") <(echo "$ours") | head -4
            failures=$((failures + 1))
        else
            echo "$name $joined: both keep $(wc -l <<<"$ours") games"
        fi
    done
done
[ "$failures" -eq 0 ]
