#!/usr/bin/env bash
# korbalo-serve after the exit (no clipboard manager) serving a restored 256 MB format, read by
# `xclip -o` into memory, vs. one xclip serving the same bytes on PRIMARY read the same way: the
# rounds alternate between the two, so that both meet the same states of memory and the X server.
# Beside the medians, the processor time each server spent on all its rounds: on a shared machine
# it varies far less than the time of a read.
# Usage: bench/desktop_serve_exit.sh [build directory]   (default build-bench, built if missing)
# KORBALO_BENCH_MB sets the size, KORBALO_BENCH_ROUNDS the rounds (the medians of them; 7).
# With KORBALO_BENCH_RESULTS set, the figure is appended there as for bench/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"

MB=${KORBALO_BENCH_MB:-256}
ROUNDS=${KORBALO_BENCH_ROUNDS:-7}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
timing() { /usr/bin/python3 "$root/bench/tools/clipboard_timing.py" "$@"; }  # the system's python3-xlib
served="$(mktemp -p /dev/shm korbalo-bench.XXXXXX 2>/dev/null || mktemp)"
trap 'rm -f "$served"; cleanup' EXIT
# As in desktop_clipboard.sh: memory about as large as the read is touched and freed first.
read_served() { # SELECTION
    sync
    timing warm $(((size >> 20) * 2 + 64))
    timing read application/x-bench "$served" "$1"
}

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
head -c $((MB << 20)) /dev/urandom >"$work/bench.bin"
size=$(stat -c %s "$work/bench.bin")
timing capture "$profile" "$work/bench.bin" application/x-bench "$size" >/dev/null
restore_newest_clip
wait_until 20 'xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -q application/x-bench' ||
    fail "the clip was not put on the clipboard"
kill -TERM "$korbalo_pid"
wait "$korbalo_pid" 2>/dev/null || true
wait_until 30 '[ -n "$(serving_on DISPLAY)" ] && xclip -selection clipboard -o -t TARGETS | grep -q application/x-bench' ||
    fail "korbalo-serve does not serve the clip"
serve_pid=$(serving_on DISPLAY)
pids+=($serve_pid)
xclip -quiet -selection primary -t application/x-bench -i "$work/bench.bin" >/dev/null 2>&1 &
xclip_pid=$!
pids+=($xclip_pid)
wait_until 10 'xclip -selection primary -o -t TARGETS 2>/dev/null | grep -q application/x-bench' ||
    fail "xclip does not serve the bytes"
cpu_ms() { awk '{ printf "%d", ($14 + $15) * 1000 / '"$(getconf CLK_TCK)"' }' "/proc/$1/stat"; }

ours=() bases=() cpu_ours=0 cpu_base=0
for round in $(seq "$ROUNDS"); do
    before=$(cpu_ms "$xclip_pid")
    bases+=("$(read_served primary)")
    cpu_base=$((cpu_base + $(cpu_ms "$xclip_pid") - before))
    before=$(cpu_ms "$serve_pid")
    ours+=("$(read_served clipboard)")
    cpu_ours=$((cpu_ours + $(cpu_ms "$serve_pid") - before))
    cmp -s "$served" "$work/bench.bin" || fail "korbalo-serve served other bytes"
done
t_ours=$(median "${ours[@]}") t_base=$(median "${bases[@]}")
printf '\n%-52s %9s %9s %6s\n' "" "program" "xclip" "ratio"
printf '%-52s %6d ms %6d ms %6s\n' "${MB} MB after the exit read by xclip -o (korbalo-serve)" "$t_ours" "$t_base" "$(ratio "$t_ours" "$t_base")"
printf '%-52s %6d ms %6d ms %6s\n' "  processor time of the server, all ${ROUNDS} reads" "$cpu_ours" "$cpu_base" "$(ratio "$cpu_ours" "$cpu_base")"
printf '  rounds: ours %s, xclip %s\n' "${ours[*]}" "${bases[*]}"
result "${MB} MB served by korbalo-serve after the exit, read by xclip -o [ms]" "$t_ours" "$t_base" "xclip serving" ms "<=1.0"
result "  processor time of the server, ${ROUNDS} reads [ms]" "$cpu_ours" "$cpu_base" "xclip serving" ms "<=1.0"
