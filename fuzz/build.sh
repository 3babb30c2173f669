#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan.
# usage: fuzz/build.sh [OUT_DIR, default build-fuzz]; then e.g.
#   build-fuzz/fuzz_pgn_reader -max_total_time=60 -dict=fuzz/fen_castling.dict CORPUS_DIR
# The dictionary gives the mutations FEN placements, castling fields and set-up tags.
# Targets: fuzz_pgn_reader (the PGN reader and writer), fuzz_record_store (a record
# store's index and data files), fuzz_game_writes (a game text written into a PGN file),
# fuzz_packed_reader (any bytes as a compressed game file of each format).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" -I/usr/include/minizip)
sources=("$root"/rules/*.cpp)
# The store's and the notation's parts, each a folder; gui/ is Qt and stays out.
for dir in "$root"/store/*/ "$root"/notation/*/; do
  [ "$(basename "$dir")" = gui ] || sources+=("$dir"*.cpp)
done
for target in fuzz_pgn_reader fuzz_record_store fuzz_game_writes fuzz_packed_reader; do
  clang++ "${flags[@]}" "$root/fuzz/$target.cpp" "${sources[@]}" -lz -lbz2 -lzstd -llzma -lminizip -licuuc -o "$out/$target"
done
