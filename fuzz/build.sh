#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and UBSan.
# usage: fuzz/build.sh [OUT_DIR, default build-fuzz]; then e.g.
#   build-fuzz/fuzz_pgn_reader -max_total_time=60 CORPUS_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root")
sources=("$root"/rules/*.cpp "$root"/notation/*.cpp "$root"/store/event_data.cpp "$root"/store/tag_line.cpp
         "$root"/store/tag_section.cpp "$root"/store/text_trim.cpp)
clang++ "${flags[@]}" "$root/fuzz/fuzz_pgn_reader.cpp" "${sources[@]}" -o "$out/fuzz_pgn_reader"
