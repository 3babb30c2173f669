#!/bin/bash
# The opening tree against a plain count: every position of every main line of the shared
# real games is listed by `moves --positions` (a FEN per position, no key or index), counted
# here per position and move (a game once each), and for 200 positions drawn from those
# games `tree --fen` must give the same rows and `find --fen --count` the same games. The
# index is built through small sorted runs and their merge, and must leave only its cache.
# Usage: tree_against_replay.sh VELTRANO_CLI [POSITIONS]
set -euo pipefail
cli=$1
positions=${2:-200}
here=$(cd "$(dirname "$0")" && pwd)
data=${VELTRANO_SHARED_DATA:-$here/../../shared/data}/corpus-sample
[ -d "$data" ] || { echo "skipped: no shared games"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/veltrano-tree-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
export VELTRANO_INDEX_RUN_POSTINGS=${VELTRANO_INDEX_RUN_POSTINGS:-40000}
find "$data" -name '*.pgn' -print0 | sort -z | while IFS= read -r -d '' f; do cat "$f"; printf '\n\n'; done >"$work/games.pgn"
"$cli" moves "$work/games.pgn" --positions >"$work/positions.tsv"
python3 - "$cli" "$work/games.pgn" "$work/positions.tsv" "$positions" <<'PY'
import collections, random, subprocess, sys
cli, games, listing, wanted = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"
moves = collections.defaultdict(lambda: collections.defaultdict(lambda: [0, 0, 0, 0]))
reaching = collections.defaultdict(set)
seen = set()
candidates, standard = [], set()
for line in open(listing, encoding="utf-8"):
    game, ply, result, fen, move = line.rstrip("\n").split("\t")
    if ply == "0" and fen == start:
        standard.add(game)
    reaching[fen].add(game)
    if game in standard:
        candidates.append((int(ply), fen))
    if move and (game, fen, move) not in seen:
        seen.add((game, fen, move))
        totals = moves[fen][move]
        totals[0] += 1
        totals[1] += result == "1-0"
        totals[2] += result == "1/2-1/2"
        totals[3] += result == "0-1"
random.seed(38)
early = [fen for ply, fen in candidates if ply < 12]
chosen = random.sample(early, wanted // 2) + random.sample([fen for _, fen in candidates], wanted - wanted // 2)
failures = 0
for fen in chosen:
    out = subprocess.run([cli, "tree", games, "--fen", fen], capture_output=True, text=True, check=True).stdout
    rows = {}
    for row in out.splitlines()[1:]:
        move, g, w, d, b = row.split("\t")[:5]
        rows[move] = [int(g), int(w), int(d), int(b)]
    expected = {move: totals for move, totals in moves[fen].items()}
    count = subprocess.run([cli, "find", games, "--fen", fen, "--count"], capture_output=True, text=True, check=True).stdout
    if rows != expected or int(count) != len(reaching[fen]):
        failures += 1
        print(f"differs at {fen}: tree {rows} plain {expected}; find {count.strip()} plain {len(reaching[fen])}")
print(f"{len(chosen)} positions, {failures} differ")
sys.exit(1 if failures else 0)
PY
left=$(find "$work/cache" -type f ! -name '*.positions' ! -path '*/headers/*')
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }
