#!/usr/bin/env bash
# The main window's memory once the opening of about 1,000,000 games made from the shared
# files has settled (bench_window_memory, offscreen, fresh home and cache folders): with the
# position index built, and with it stopped at once (Esc in the opening tree). Given the
# program of an earlier build, its VmRSS and VmHWM on the same file beside them, read from
# /proc once its work has settled (its CPU time still for five seconds).
# usage: bench/window_memory.sh [build dir, default build] [earlier veltrano program]
#        [repeats of the shared files, default 166]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
earlier=${2:-}
source "$here/lib/corpus.sh"
require_tools "$build/bench/bench_window_memory"
make_large_corpus window-memory "${3:-166}"
echo "$(($(stat -c %s "$big") >> 20)) MiB; load average $(cut -d' ' -f1-3 /proc/loadavg)"

# new_home: sets home_env, the environment of a run whose home, settings and caches are
# in a new scratch folder.
new_home() {
  local home
  home=$(mktemp -d "$work/home.XXXXXX")
  mkdir -p "$home/run" && chmod 700 "$home/run"
  home_env=(HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/run"
    QT_QPA_PLATFORM=offscreen)
}

new_home
env "${home_env[@]}" "$build/bench/bench_window_memory" "$big" --no-positions 2>/dev/null
new_home
env "${home_env[@]}" "$build/bench/bench_window_memory" "$big" 2>/dev/null | tail -n 1

if [ -n "$earlier" ]; then
  new_home
  env "${home_env[@]}" "$earlier" "$big" >/dev/null 2>&1 &
  pid=$!
  last=-1 still=0
  for second in $(seq 900); do
    sleep 1
    cpu=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    if [ "$last" -ge 0 ] && [ $((cpu - last)) -le 2 ]; then still=$((still + 1)); else still=0; fi
    last=$cpu
    [ "$still" -ge 5 ] && [ "$second" -ge 10 ] && break
  done
  printf '%-34s' "earlier program, settled"
  awk '/^(VmRSS|VmHWM|RssAnon|RssFile):/ { printf " %s %6.1f MiB", $1, $2 / 1024 } END { print "" }' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
fi
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"
