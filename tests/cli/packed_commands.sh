#!/usr/bin/env bash
# Every command that reads games gives the same output for a compressed file as for the
# plain file it was packed from, in every format; the commands that write refuse it; a
# damaged file is refused with one line. Usage: packed_commands.sh VELTRANO_CLI GAMES.pgn
set -uo pipefail
cli=$1
games=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cp "$games" "$work/games.pgn"
cd "$work" || exit 1
gzip -c games.pgn > games.pgn.gz
bzip2 -c games.pgn > games.pgn.bz2
zstd -q -c games.pgn > games.pgn.zst
xz -c games.pgn > games.pgn.xz
zip -q games.zip games.pgn
cp games.pgn other.pgn
zip -q two.zip games.pgn other.pgn

# The output of a command over FILE, with FILE's name (and an output folder) made neutral.
run() {  # NAME FILE ARGS...: output of "cli ARGS" with FILE in place of @
    local file=$1; shift
    local args=() arg
    for arg in "$@"; do args+=("${arg//@/$file}"); done
    rm -rf out && mkdir out
    "$cli" "${args[@]}" 2>&1 | sed "s|$file|FILE|g"
    # What the file tools wrote, by name and content.
    (cd out && find . -type f | sort | while read -r f; do echo "== $f"; cat "$f"; done)
}

commands=(
    "index @"
    "index @ --offsets"
    "games @"
    "games @ --sort white"
    "get @ 3"
    "tags @ 2"
    "check @"
    "pgn @"
    "moves @"
    "eco @"
    "find @ --player Anderssen --pgn"
    "find @ --result 1-0 --count"
    "classify players @ --into out"
    "sort white @ out/sorted.pgn"
    "merge out/merged.pgn @"
    "duplicates @ @"
    "tree @"
    "tree @ --moves e4"
)
for packed in games.pgn.gz games.pgn.bz2 games.pgn.zst games.pgn.xz games.zip two.zip:games.pgn; do
    for command in "${commands[@]}"; do
        read -ra words <<<"$command"
        expected=$(run games.pgn "${words[@]}")
        actual=$(run "$packed" "${words[@]}")
        [ "$expected" == "$actual" ] || fail "$command on $packed differs:
$(diff <(echo "$expected") <(echo "$actual") | head -10)"
    done
done

one_line_failure() {  # WHAT ARGS...: the command fails with one "veltrano-cli:" line
    local what=$1; shift
    local output
    if output=$("$cli" "$@" 2>&1); then fail "$what succeeded"; return; fi
    [[ $output =~ ^veltrano-cli:\ [^$'\n']+$ ]] || fail "$what: not one line: $output"
}
one_line_failure "delete from a compressed file" delete games.pgn.gz 1
one_line_failure "append to a compressed file" append games.pgn.zst games.pgn
one_line_failure "merge into a compressed file" merge games.pgn.xz other.pgn
one_line_failure "a zip with two game files and no name" games two.zip
one_line_failure "an entry the zip lacks" games two.zip:third.pgn
head -c 1000 games.pgn.bz2 > cut.pgn.bz2
one_line_failure "a truncated file" check cut.pgn.bz2
echo "not packed" > fake.pgn.gz
one_line_failure "a file that is not what its name says" games fake.pgn.gz
[[ $("$cli" games two.zip 2>&1) == *"games.pgn, other.pgn"* ]] || fail "the missing name's error does not list the entries"
# Nothing of the refused files is left in the cache but the copies of the good ones.
leftovers=$(find "$XDG_CACHE_HOME" -name '*.tmp-*' | wc -l)
[ "$leftovers" -eq 0 ] || fail "$leftovers temporary files left in the cache"

[ "$failures" -eq 0 ] || exit 1
echo "compressed files: every reading command agrees with the plain file"
