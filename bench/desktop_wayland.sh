#!/usr/bin/env bash
# The Wayland clipboard through data control (a headless sway) with large formats, side by side
# with wl-clipboard on its own, in one run:
#   capture  - a 64 MB format (application/x-bench, random bytes) copied with wl-copy reaches its
#              clip file vs. `wl-paste` reading the same selection into a file (the median of
#              three each; both from the start of the copying or reading process);
#   serve    - the same clip restored is read by `wl-paste`, the first read after the restore and
#              a second one, vs. wl-copy serving the same bytes to another (on the primary
#              selection, which the program leaves alone): eleven rounds of a restore and the
#              reads, the median of each kind;
#   memory   - the program's peak resident memory (VmHWM, restarted through clear_refs before
#              each phase) over its resident memory when idle: while a 256 MB format is captured
#              and once the capture is done, while its restored clip is read (the rounds of serve)
#              and after; the reads of the restored 256 MB clip vs. wl-copy serving it.
# Usage: bench/desktop_wayland.sh [build directory]   (default build-bench, built if missing)
# With KORBALO_BENCH_RESULTS set, the figures are appended there as
# "figure<TAB>ours<TAB>baseline<TAB>baseline name<TAB>unit<TAB>target" for bench/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"
source "$root/tests/desktop/wayland_lib.sh"

MB=${KORBALO_BENCH_MB:-64}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
timing() { /usr/bin/python3 "$root/bench/tools/clipboard_timing.py" "$@"; }
# As in desktop_clipboard.sh: memory as large as what a step fills is touched first, and what
# earlier steps wrote is on disk.
warm_for() {
    sync
    timing warm $((($1 >> 20) * 2 + 64))
}
capture() { # FILE TYPE BYTES
    warm_for "$3"
    timing wl-capture "$profile" "$1" "$2" "$3"
}
read_back() { # TYPE SIZE: into a file beside the profile, as a capture writes there
    warm_for "$2"
    timing wl-read "$1" "$work/out.bin"
}
# Reads of a served clip and their baseline go into memory, not onto the disk.
served="$(mktemp -p /dev/shm korbalo-bench.XXXXXX 2>/dev/null || mktemp)"
trap 'rm -f "$served"; cleanup; rm -rf "$wl_runtime"' EXIT
read_served() { # TYPE SIZE [primary]
    warm_for "$2"
    timing wl-read "$1" "$served" "${3:-clipboard}"
}
median3() {
    local a b c
    a=$("$@") b=$("$@") c=$("$@")
    printf '%s\n' "$a" "$b" "$c" | sort -n | sed -n 2p
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# The newest clip back on the clipboard from the main window. The clipboard is cleared first, so
# that the program's new source is told from the one of the restore before.
restore_newest() {
    wl-copy --clear
    wait_until 20 '! wl-paste -l' || fail "the clipboard was not cleared"
    focus_x_window '^Korbalo$'
    xdotool key End Up Down alt+b k
    wait_until 20 'wl-paste -l | grep -qx application/x-zorvex' || fail "the clip was not restored"
}

# serve_rounds TYPE FILE: eleven rounds of a restore of the newest clip (holding FILE under
# TYPE) and two reads of it, each beside wl-copy serving FILE on the primary selection (read
# before and after the clip's reads); sets serve_base, serve_first and serve_again (medians, ms).
serve_rounds() {
    local type=$1 file=$2 size round bases=() firsts=() agains=()
    size=$(stat -c %s "$file")
    wl-copy --primary -t "$type" <"$file"
    for round in $(seq 11); do
        bases+=("$(read_served "$type" "$size" primary)")
        restore_newest
        firsts+=("$(read_served "$type" "$size")")
        cmp -s "$served" "$file" || fail "the restored clip served other bytes"
        agains+=("$(read_served "$type" "$size")")
        bases+=("$(read_served "$type" "$size" primary)")
    done
    serve_base=$(median "${bases[@]}") serve_first=$(median "${firsts[@]}") serve_again=$(median "${agains[@]}")
}

start_sway
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$korbalo_pid/status"; }
restart_peak() { echo 5 >"/proc/$korbalo_pid/clear_refs"; }
# The capture runs with the main window behind another window, as it would be.
start_wayland_window
idle=$(kb VmRSS) # before the first clip: what the program needs for itself
bound_kb=$((32 << 10))

head -c $((MB << 20)) /dev/urandom >"$work/bench.bin"
size=$(stat -c %s "$work/bench.bin")

# ---- capture and serve ----
t_capture=$(median3 capture "$work/bench.bin" application/x-bench "$size")
t_paste=$(median3 read_back application/x-bench "$size") # the same selection, still served by wl-copy
cmp -s "$work/out.bin" "$work/bench.bin" || fail "wl-paste read other bytes"
records=$(python3 "$root/tests/desktop/clipfiles.py" records "$(ls -t "$profile"/C*.zvc | head -n1)")
[ "$(cut -f2 <<<"$records")" = application/x-bench ] || fail "clip formats: $records"

serve_rounds application/x-bench "$work/bench.bin"
t_base=$serve_base t_serve=$serve_first t_serve_again=$serve_again

printf '\n%-52s %8s %8s %6s\n' "Wayland clipboard (sway), ${MB} MB" "program" "wl-clip" "ratio"
printf '%-52s %6d ms %6d ms %6s\n' "capture application/x-bench (wl-paste into a file)" "$t_capture" "$t_paste" "$(ratio "$t_capture" "$t_paste")"
printf '%-52s %6d ms %6d ms %6s\n' "restored clip read by wl-paste (wl-copy serving)" "$t_serve" "$t_base" "$(ratio "$t_serve" "$t_base")"
printf '%-52s %6d ms %6d ms %6s\n' "  the same read again" "$t_serve_again" "$t_base" "$(ratio "$t_serve_again" "$t_base")"
result "Wayland: capture ${MB} MB application/x-bench [ms]" "$t_capture" "$t_paste" "wl-paste" ms "info"
result "Wayland: restored ${MB} MB clip read by wl-paste [ms]" "$t_serve" "$t_base" "wl-copy serving" ms "<=1.1"
result "  the same read again [ms]" "$t_serve_again" "$t_base" "wl-copy serving" ms "<=1.1"

# ---- memory (over the idle size at start) ----
LARGE=${KORBALO_BENCH_LARGE_MB:-256}
head -c $((LARGE << 20)) /dev/urandom >"$work/large.bin"
large_size=$(stat -c %s "$work/large.bin")
focus_wayland_window
restart_peak
t_large=$(capture "$work/large.bin" application/x-bench-large "$large_size")
peak_capture=$(kb VmHWM)
sleep 1 # the capture's last records are written; what stays is what the content keeps
after_capture=$(kb VmRSS)
t_large_paste=$(median3 read_back application/x-bench-large "$large_size")
restart_peak
serve_rounds application/x-bench-large "$work/large.bin"
t_large_base=$serve_base t_large_serve=$serve_first t_large_again=$serve_again
peak_serve=$(kb VmHWM)
after_serve=$(kb VmRSS)
printf '%-52s %6d ms %6d ms %6s\n' "capture ${LARGE} MB (wl-paste into a file)" "$t_large" "$t_large_paste" "$(ratio "$t_large" "$t_large_paste")"
printf '%-52s %6d ms %6d ms %6s\n' "restored ${LARGE} MB read by wl-paste, first" "$t_large_serve" "$t_large_base" "$(ratio "$t_large_serve" "$t_large_base")"
printf '%-52s %6d ms %6d ms %6s\n' "  second read" "$t_large_again" "$t_large_base" "$(ratio "$t_large_again" "$t_large_base")"
printf '%-52s %6d kB capturing, %d kB after; %d kB serving, %d kB after\n' "peak over idle ${idle} kB" \
    "$((peak_capture - idle))" "$((after_capture - idle))" "$((peak_serve - idle))" "$((after_serve - idle))"
result "Wayland: peak over idle capturing ${LARGE} MB [kB]" "$((peak_capture - idle))" "$bound_kb" "32 MB" kB "<=1"
result "  resident after the capture, over idle [kB]" "$((after_capture - idle))" "$bound_kb" "32 MB" kB "<=1"
result "Wayland: peak over idle serving a restored ${LARGE} MB [kB]" "$((peak_serve - idle))" "$bound_kb" "32 MB" kB "<=1"
result "  resident after, over idle [kB]" "$((after_serve - idle))" "$bound_kb" "32 MB" kB "<=1"
result "Wayland: restored ${LARGE} MB read by wl-paste [ms]" "$t_large_serve" "$t_large_base" "wl-copy serving" ms "<=1.1"
result "  second read [ms]" "$t_large_again" "$t_large_base" "wl-copy serving" ms "<=1.1"
