#!/usr/bin/env bash
# The real program under Xvfb with 20 profiles of 32 000 nodes in all, started twice: once with
# clip files of 16 bytes, once with clip files of 4 KB (about 120 MB of clip data). Start-up until
# the debug protocol says "Main: End Show frmMain " and the resident memory at idle after it; the
# memory must not depend on the clip data (it is read only when a clip is shown or pasted).
# Usage: bench/desktop_scale.sh [build directory]; KORBALO_BENCH_RESULTS as in desktop_copyq.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"
NODES=${KORBALO_BENCH_NODES:-32000}
kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

start_display
prepare_profile
# The settings of the tests, kept aside: the program rewrites its settings file at exit (its
# sections sorted, [Profiles] first), and every start must begin from the same settings.
cp "$work/config/Zorvex/Zorvex.conf" "$work/settings.conf"
# Prints "milliseconds resident-kB" of one start with clip files of the given size.
run() {
    local bytes=$1 list start t pid
    rm -rf "$work/profiles" "$work/app/protokol.txt"
    list=$("$build/bench/korbalo_benchfiles" profiles "$work/profiles" 20 "$NODES" "$bytes" 2>/dev/null)
    bench_profiles "$work/settings.conf" "$list"
    sync
    start=$(now)
    "$KORBALO_BIN" DEBUG >"$work/korbalo.log" 2>&1 &
    pid=$!
    pids+=($pid)
    wait_until 60 'grep -q "Main: End Show frmMain" "$work/app/protokol.txt"' || fail "no first paint"
    t=$((($(now) - start) / 1000000))
    sleep 3
    echo "$t $(kb "$pid" VmRSS)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
read -r t_small rss_small < <(run 16)
read -r t_large rss_large < <(run 4096)
printf '\n%-55s %10s %10s\n' "20 profiles, $NODES nodes" "16 B clips" "4 KB clips"
printf '%-55s %7d ms %7d ms\n' "start-up until the first paint" "$t_small" "$t_large"
printf '%-55s %7d kB %7d kB\n' "resident memory at idle" "$rss_small" "$rss_large"
result "idle resident, $NODES nodes: 4 KB vs 16 B clip files [kB]" "$rss_large" "$rss_small" "16 B clips" kB "<=1.1"
result "start-up to first paint, $NODES nodes: 4 KB vs 16 B clips [ms]" "$t_large" "$t_small" "16 B clips" ms "<=1.5"
