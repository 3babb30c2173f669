#!/usr/bin/env bash
# Deeper perft runs of veltrano-cli against the published counts, with time and nodes/s.
# usage: bench/perft_deep.sh [path/to/veltrano-cli]
set -euo pipefail
cli=${1:-"$(dirname "$0")/../build/cli/veltrano-cli"}

while IFS='|' read -r name fen depth expected; do
  start=$(date +%s.%N)
  nodes=$("$cli" perft "$fen" "$depth")
  end=$(date +%s.%N)
  verdict=$([ "$nodes" = "$expected" ] && echo ok || echo "MISMATCH (expected $expected)")
  awk -v n="$name" -v d="$depth" -v nodes="$nodes" -v s="$start" -v e="$end" -v v="$verdict" \
    'BEGIN { t = e - s; printf "%-10s d%-2s %12s nodes %7.2f s %6.2f Mnodes/s  %s\n", n, d, nodes, t, nodes / t / 1e6, v }' 
done <<'TABLE'
initial|rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1|5|4865609
kiwipete|r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1|4|4085603
position3|8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1|6|11030083
position4|r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1|5|15833292
position5|rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8|4|2103487
position6|r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10|4|3894594
TABLE
