#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop and a user find
# there: the desktop entry, the AppStream metadata, the PGN type, the icons, the manual
# pages, the bash completion, the shipped data and the installed programs. The manual
# pages and the completion are compared with what `veltrano-cli help` prints, so that
# none of them can fall behind the commands.
#
# install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
set -euo pipefail
build=$1 source=$2 version=$3 id=$4

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
prefix=$work/prefix
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=
mkdir -p "$HOME"

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
# Both sides as sorted, space-separated word lists.
same_words() {  # WHAT EXPECTED ACTUAL
    local expected actual
    expected=$(tr -s ' \n' '\n\n' <<<"$2" | sed '/^$/d' | sort -u | paste -sd' ')
    actual=$(tr -s ' \n' '\n\n' <<<"$3" | sed '/^$/d' | sort -u | paste -sd' ')
    [ "$expected" = "$actual" ] || fail "$1: expected \"$expected\", got \"$actual\""
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
share=$prefix/share
cli=$prefix/bin/veltrano-cli
program=$prefix/bin/veltrano

# The desktop entry and the AppStream metadata, as the desktop's own tools judge them.
entry=$share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
grep -qx 'MimeType=application/x-chess-pgn;.*' "$entry" || fail "the desktop entry does not open application/x-chess-pgn"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not name the icon $id"
report=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli validate: $report"
grep -q '<screenshot type="default">' "$share/metainfo/$id.metainfo.xml" || fail "the metadata has no screenshot"

# The PGN type: *.pgn, under both of its names, once the MIME database is built.
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
grep -qx 'application/x-chess-pgn application/vnd.chess-pgn' "$work/mime/aliases" || fail "no alias application/x-chess-pgn"
grep -q '^[0-9]*:application/vnd.chess-pgn:\*\.pgn$' "$work/mime/globs2" || fail "no *.pgn glob"

# The icon: the drawing and each bitmap at its size (the PNG header's width and height).
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ "$(head -c 8 "$png" 2>/dev/null | od -An -c | tr -d ' ')" = '211PNG\r\n032\n' ] || { fail "icon $size: no PNG"; continue; }
    read -r -a b < <(od -An -tu1 -j16 -N8 "$png")
    dimensions=$(((b[0] << 24) + (b[1] << 16) + (b[2] << 8) + b[3]))x$(((b[4] << 24) + (b[5] << 16) + (b[6] << 8) + b[7]))
    [ "$dimensions" = "${size}x$size" ] || fail "icon $size: a PNG of $dimensions"
done

# The shipped data, and both programs finding it: installed in the prefix, from the build
# tree in the sources.
for file in veltrano/help/Veltrano-es.html veltrano/help/Veltrano-en.html veltrano/help/Veltrano-it.html \
    veltrano/sample.pgn doc/veltrano/copyright bash-completion/completions/veltrano-cli; do
    [ -f "$share/$file" ] || fail "not installed: share/$file"
done
latest=$(gzip -dc "$share/doc/veltrano/changelog.gz" | sed -n 1p)
[[ $latest == "veltrano ($version) "* ]] || fail "the package's changelog begins with \"$latest\", not version $version"
same_words "installed veltrano-cli --version" "veltrano-cli $version" "$("$cli" --version)"
same_words "installed veltrano --version" "veltrano $version" "$("$program" --version)"
same_words "installed veltrano-cli index" "games: 7" "$("$cli" index "$share/veltrano/sample.pgn")"
usage=$("$program" --help)
grep -qxF "Manual: $share/veltrano/help/Veltrano-en.html" <<<"$usage" || fail "installed veltrano --help: $usage"
grep -qxF "Sample games: $share/veltrano/sample.pgn" <<<"$usage" || fail "installed veltrano --help: $usage"
usage=$("$build/app/veltrano" --help)
grep -qxF "Manual: $source/help/Veltrano-en.html" <<<"$usage" || fail "veltrano --help in the build tree: $usage"
if grep -rlF -e "$build" -e "$source" "$share"; then fail "installed files name the build or source tree"; fi

# What veltrano-cli help says: one "  USAGE" line per command, then its summary.
help=$("$cli" help)
mapfile -t usages < <(sed -n 's/^  \([a-z].*\)$/\1/p' <<<"$help")
[ ${#usages[@]} -ge 20 ] || fail "veltrano-cli help lists ${#usages[@]} commands"
keys=$(sed -n 's/.*(KEY: \([^)]*\)).*/\1/p' <<<"$help")
kinds=$(sed -n 's/.*KIND: 0-8 or \(.*\)$/\1/p' <<<"$help" | tr -d ',')
[ -n "$keys" ] && [ -n "$kinds" ] || fail "veltrano-cli help names no sort keys or kinds"
values_of() {  # OPTION USAGE: the values an option's usage lists as a|b|c
    sed -n "s/.*$1 \([a-z|]*\)\].*/\1/p" <<<"$2" | tr '|' ' '
}

# The manual pages render without warnings and hold every usage line, key and kind.
render() {  # PAGE: its text on one line
    local text
    text=$(MANWIDTH=1000 man --warnings -l "$1" 2>"$work/man.log" | col -bx) || fail "man -l $1"
    [ ! -s "$work/man.log" ] || fail "man -l $1: $(cat "$work/man.log")"
    tr -s ' \t\n' '   ' <<<"$text"
}
cli_page=$(LC_ALL=C render "$share/man/man1/veltrano-cli.1.gz")
for usage in "${usages[@]}" "--help" "--version"; do
    [[ $cli_page == *" $usage "* ]] || fail "veltrano-cli(1) lacks \"$usage\""
done
for word in $keys $kinds; do
    [[ $cli_page == *" $word "* ]] || fail "veltrano-cli(1) lacks \"$word\""
done
program_page=$(LC_ALL=C render "$share/man/man1/veltrano.1.gz")
for option in $(LC_ALL=C "$program" --help | grep -E '^ +-' | grep -o -- '-[-a-z]*[a-z]'); do
    [[ $program_page == *"$option"* ]] || fail "veltrano(1) lacks \"$option\""
done

# The completion loads in bash and offers what the help lists.
completion=$share/bash-completion/completions/veltrano-cli
complete_line() {  # WORDS...: the offers for the last word, one per line
    bash --norc --noprofile -c '
        source "$1" || exit 1
        function=$(complete -p veltrano-cli | sed -n "s/.* -F \([^ ]*\) .*/\1/p")
        shift
        COMP_WORDS=("$@") COMP_CWORD=$(($# - 1))
        "$function"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" veltrano-cli "$@"
}
same_words "veltrano-cli so" "sort" "$(complete_line so)"
commands=
for usage in "${usages[@]}"; do
    command=${usage%% *}
    commands+=" $command"
    same_words "options of $command" "$(grep -o -- '--[a-z][a-z-]*' <<<"$usage" || true)" "$(complete_line "$command" -)"
    for option in lang protocol; do
        values=$(values_of "--$option" "$usage")
        [ -z "$values" ] || same_words "$command --$option" "$values" "$(complete_line "$command" "--$option" "")"
    done
done
same_words "commands" "$commands help --help --version" "$(complete_line "")"
same_words "games --sort" "$keys" "$(complete_line games x.pgn --sort "")"
same_words "sort KEY" "$keys" "$(complete_line sort "")"
same_words "classify KIND" "$kinds" "$(complete_line classify "")"

[ "$failures" -eq 0 ] || exit 1
echo "installed into a temporary prefix: all checks passed"
