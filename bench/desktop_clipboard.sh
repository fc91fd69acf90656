#!/usr/bin/env bash
# The desktop clipboard with large formats, side by side with xclip on its own, in one run:
#   capture  - a 64 MB format (application/x-bench, random bytes) copied with xclip reaches its
#              clip file ("Alles sichern", automatic capture) vs. `xclip -o` reading the same
#              selection into a file (the median of three each);
#   serve    - the same clip restored is read by `xclip -o`, the first read after the restore
#              and a second one, vs. one xclip serving the same bytes to another (on PRIMARY, so
#              that the program captures nothing meanwhile): eleven rounds of a restore and the
#              reads, the median of each kind;
#   png      - a 64 MB PNG captured (image/png, "DIB" and "Bitmap" made from it) vs. the same
#              bytes under a type that is no image: the difference is what the DIB costs; and
#              8 and 64 MB PNGs captured vs. `xclip -o` reading the PNG into a file (the median
#              of three each);
#   memory   - the program's peak resident memory (the kernel's VmHWM, restarted through
#              clear_refs before each phase) over its resident memory when idle: while a 256 MB
#              format is captured, while its restored clip is read (the rounds of serve)
#              and after, while a 64 MB PNG is captured (bound: its pixels + 32 MB) and after;
#              the reads of the restored 256 MB clip vs. xclip serving it, as for 64 MB;
#   hostile  - the peak over the resident size just before, of the program and then of
#              korbalo-serve (the program quit with the restored 64 MB clip on the clipboard):
#              one MULTIPLE request naming the 64 MB format twenty times, 3 000 incremental
#              transfers of it opened at once and never read (bound: 64 MB each).
# Usage: bench/desktop_clipboard.sh [build directory]   (default build-bench, built if missing)
# With KORBALO_BENCH_RESULTS set, the figures are appended there as
# "figure<TAB>ours<TAB>baseline<TAB>baseline name<TAB>unit<TAB>target" for bench/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"

MB=${KORBALO_BENCH_MB:-64}
ms() { echo $((($2 - $1) / 1000000)); }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
newest_clip() { ls -t "$profile"/C*.zvc 2>/dev/null | head -n1; }

timing() { /usr/bin/python3 "$root/bench/tools/clipboard_timing.py" "$@"; }  # the system's python3-xlib
# Memory about as large as what a step fills (the data, its file, a reader's buffer) is touched
# and freed before it is timed, for both sides alike (see clipboard_timing.py); and what earlier
# steps wrote is on disk first, so that its write-back does not slow whichever step comes next.
warm_for() {
    sync
    timing warm $((($1 >> 20) * 2 + 64))
}

# Copies the file under the type with xclip and waits until a new clip file holds at least
# the given number of bytes; prints the milliseconds from the copy to the complete file.
capture() {
    warm_for "$3"
    timing capture "$profile" "$1" "$2" "$3"
}

# Milliseconds `xclip -o` needs to read the type from the clipboard into a file beside the
# profile (the baseline of a capture, which writes there too).
read_back() {
    warm_for "${2:-$((64 << 20))}"
    timing read "$1" "$work/out.bin"
}
# The same into memory, for reads of a served clip and their baseline: the disk's write-back of
# an earlier read's file would otherwise slow whichever read came next.
served="$(mktemp -p /dev/shm korbalo-bench.XXXXXX 2>/dev/null || mktemp)"
trap 'rm -f "$served"; cleanup' EXIT
read_served() { # TYPE SIZE [SELECTION]
    warm_for "${2:-$((64 << 20))}"
    timing read "$1" "$served" "${3:-clipboard}"
}
# The median of three runs of a command that prints milliseconds: one run alone varies by half
# on a shared machine.
median3() {
    local a b c
    a=$("$@") b=$("$@") c=$("$@")
    printf '%s\n' "$a" "$b" "$c" | sort -n | sed -n 2p
}
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# serve_rounds TYPE FILE: the newest clip (holding FILE under TYPE) restored and read by xclip
# in eleven rounds, each read beside one xclip serving FILE on PRIMARY (read before and after
# the clip's reads, so that both sides meet the same states of memory and the X server); sets
# serve_base, serve_first and serve_again (medians, ms). Every round puts the clip on the
# clipboard anew (the selection's time stamp tells when it is ours again), so every first read
# is one.
serve_rounds() {
    local type=$1 file=$2 size round stamp bases=() firsts=() agains=()
    size=$(stat -c %s "$file")
    xclip -selection primary -t "$type" -i "$file"
    # At the pace of xclip, one read varies by a tenth on this machine: eleven rounds keep the
    # medians' ratio within a few hundredths.
    for round in $(seq 11); do
        bases+=("$(read_served "$type" "$size" primary)")
        stamp=$(xclip -selection clipboard -o -t TIMESTAMP 2>/dev/null | od -An -tx1 || true)
        restore_newest_clip
        wait_until 20 '[ "$(xclip -selection clipboard -o -t TIMESTAMP 2>/dev/null | od -An -tx1)" != "$stamp" ]' ||
            fail "the clip was not put on the clipboard again"
        firsts+=("$(read_served "$type" "$size")")
        cmp -s "$served" "$file" || fail "the restored clip served other bytes"
        agains+=("$(read_served "$type" "$size")")
        bases+=("$(read_served "$type" "$size" primary)")
    done
    serve_base=$(median "${bases[@]}") serve_first=$(median "${firsts[@]}") serve_again=$(median "${agains[@]}")
}

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$korbalo_pid/status"; }
idle=$(kb VmRSS) # before the first clip: what the program needs for itself

head -c $((MB << 20)) /dev/urandom >"$work/bench.bin"
size=$(stat -c %s "$work/bench.bin")

# ---- capture and serve ----
t_capture=$(median3 capture "$work/bench.bin" application/x-bench "$size")
t_xclip=$(median3 read_back application/x-bench "$size") # the same selection, still served by xclip
cmp -s "$work/out.bin" "$work/bench.bin" || fail "xclip read other bytes"
records=$(python3 "$root/tests/desktop/clipfiles.py" records "$(newest_clip)")
[ "$(cut -f2 <<<"$records")" = application/x-bench ] || fail "clip formats: $records"

serve_rounds application/x-bench "$work/bench.bin"
t_base=$serve_base t_serve=$serve_first t_serve_again=$serve_again

# ---- a 64 MB PNG ----
python3 "$root/bench/tools/make_png.py" "$work/bench.png" "$MB"
png_size=$(stat -c %s "$work/bench.png")
side=$(python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); f.seek(16); print(struct.unpack('>I', f.read(4))[0])" "$work/bench.png")
dib_size=$((40 + side * side * 4))
t_png_raw=$(capture "$work/bench.png" application/x-bench-png "$png_size")
sleep 1
# The image clip is complete when its PNG and both packed DIBs are in the file.
t_png=$(capture "$work/bench.png" image/png $((png_size + 2 * dib_size)))

printf '\n%-52s %8s %8s %6s\n' "desktop clipboard, ${MB} MB" "program" "xclip" "ratio"
printf '%-52s %6d ms %6d ms %6s\n' "capture application/x-bench (xclip -o into a file)" "$t_capture" "$t_xclip" "$(ratio "$t_capture" "$t_xclip")"
printf '%-52s %6d ms %6d ms %6s\n' "restored clip read by xclip -o (xclip serving)" "$t_serve" "$t_base" "$(ratio "$t_serve" "$t_base")"
printf '%-52s %6d ms %6d ms %6s\n' "  the same read again (from the clip file again)" "$t_serve_again" "$t_base" "$(ratio "$t_serve_again" "$t_base")"
printf '%-52s %6d ms %6d ms %6s\n' "capture ${side}x${side} PNG + DIB + Bitmap (PNG bytes alone)" "$t_png" "$t_png_raw" "$(ratio "$t_png" "$t_png_raw")"
printf '%-52s %6d ms\n' "  cost of decoding the PNG into the DIB" "$((t_png - t_png_raw))"

result "capture ${MB} MB application/x-bench [ms]" "$t_capture" "$t_xclip" "xclip -o" ms "info"
result "restored ${MB} MB clip read by xclip -o [ms]" "$t_serve" "$t_base" "xclip serving" ms "<=1.05"
result "  the same read again [ms]" "$t_serve_again" "$t_base" "xclip serving" ms "<=1.05"
result "capture ${MB} MB PNG + DIB + Bitmap [ms]" "$t_png" "$t_png_raw" "PNG bytes alone" ms "info"

# ---- memory (over the idle size at start), and the PNGs against xclip ----
restart_peak() { echo 5 >"/proc/$korbalo_pid/clear_refs"; }
bound_kb=$((32 << 10))

for png_mb in 8 "$MB"; do
    python3 "$root/bench/tools/make_png.py" "$work/png$png_mb.png" "$png_mb"
    png_bytes=$(stat -c %s "$work/png$png_mb.png")
    png_side=$(python3 -c "import struct,sys; f=open(sys.argv[1],'rb'); f.seek(16); print(struct.unpack('>I', f.read(4))[0])" "$work/png$png_mb.png")
    pixels=$((png_side * png_side * 4))
    restart_peak
    # Three captures, each into a clip of its own: the peak is the highest of them.
    t=$(median3 capture "$work/png$png_mb.png" image/png $((png_bytes + 2 * (40 + pixels))))
    peak=$(kb VmHWM)
    sleep 1 # the capture's last records are written; what stays is what the content keeps
    after=$(kb VmRSS)
    t_read=$(median3 read_back image/png "$png_bytes") # the same selection, still served by xclip
    printf '%-52s %6d ms %6d ms %6s\n' "capture ${png_mb} MB PNG + DIB + Bitmap (xclip -o)" "$t" "$t_read" "$(ratio "$t" "$t_read")"
    printf '%-52s %6d kB (pixels %d kB), %d kB after\n' "  peak over idle" "$((peak - idle))" "$((pixels >> 10))" "$((after - idle))"
    result "capture ${png_mb} MB PNG + DIB + Bitmap vs xclip -o [ms]" "$t" "$t_read" "xclip -o" ms "<=1.3"
    if [ "$png_mb" = "$MB" ]; then
        result "peak over idle capturing ${png_mb} MB PNG [kB]" "$((peak - idle))" "$(((pixels >> 10) + bound_kb))" "pixels + 32 MB" kB "<=1"
        result "  resident after, over idle [kB]" "$((after - idle))" "$bound_kb" "32 MB" kB "<=1"
    fi
done

LARGE=${KORBALO_BENCH_LARGE_MB:-256}
head -c $((LARGE << 20)) /dev/urandom >"$work/large.bin"
large_size=$(stat -c %s "$work/large.bin")
restart_peak
t_large=$(capture "$work/large.bin" application/x-bench-large "$large_size")
peak_capture=$(kb VmHWM)
t_large_xclip=$(median3 read_back application/x-bench-large "$large_size")
restart_peak
serve_rounds application/x-bench-large "$work/large.bin"
t_large_base=$serve_base t_large_serve=$serve_first t_large_again=$serve_again
peak_serve=$(kb VmHWM)
after_serve=$(kb VmRSS)
printf '%-52s %6d ms %6d ms %6s\n' "capture ${LARGE} MB (xclip -o into a file)" "$t_large" "$t_large_xclip" "$(ratio "$t_large" "$t_large_xclip")"
printf '%-52s %6d ms %6d ms %6s\n' "restored ${LARGE} MB read by xclip -o, first" "$t_large_serve" "$t_large_base" "$(ratio "$t_large_serve" "$t_large_base")"
printf '%-52s %6d ms %6d ms %6s\n' "  second read" "$t_large_again" "$t_large_base" "$(ratio "$t_large_again" "$t_large_base")"
printf '%-52s %6d kB capturing, %d kB serving, %d kB after\n' "peak over idle ${idle} kB" "$((peak_capture - idle))" "$((peak_serve - idle))" "$((after_serve - idle))"
result "peak over idle capturing ${LARGE} MB [kB]" "$((peak_capture - idle))" "$bound_kb" "32 MB" kB "<=1"
result "peak over idle serving a restored ${LARGE} MB [kB]" "$((peak_serve - idle))" "$bound_kb" "32 MB" kB "<=1"
result "  resident after, over idle [kB]" "$((after_serve - idle))" "$bound_kb" "32 MB" kB "<=1"
result "restored ${LARGE} MB read by xclip -o [ms]" "$t_large_serve" "$t_large_base" "xclip serving" ms "<=1.05"
result "  second read [ms]" "$t_large_again" "$t_large_base" "xclip serving" ms "<=1.05"

# ---- hostile requestors: memory of the program, then of korbalo-serve serving the same clip ----
# One MULTIPLE request naming the restored 64 MB format twenty times (all pairs read at once,
# chunk by chunk), then 3 000 incremental transfers of it opened at once and never read; each
# the peak over the process's resident size just before.
kb_of() { sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"; }
hostile() { # NAME PID
    local name=$1 pid=$2 before peak_multiple peak_flood flood
    before=$(kb_of "$pid" VmRSS)
    echo 5 >"/proc/$pid/clear_refs"
    /usr/bin/python3 "$root/tests/desktop/multiple_reader.py" application/x-bench 20 >"$work/pairs.txt" ||
        fail "$name: the MULTIPLE request failed: $(head -c 300 "$work/pairs.txt")"
    [ "$(cut -d' ' -f2,3 "$work/pairs.txt" | sort -u)" = "incr $size" ] ||
        fail "$name: the pairs came otherwise: $(cut -c1-60 "$work/pairs.txt" | sort | uniq -c)"
    peak_multiple=$(kb_of "$pid" VmHWM)
    before=$(kb_of "$pid" VmRSS)
    echo 5 >"/proc/$pid/clear_refs"
    /usr/bin/python3 "$root/tests/desktop/incr_flood.py" application/x-bench 3000 >"$work/flood.txt" & flood=$!
    wait_until 300 'grep -q "^incr" "$work/flood.txt"' || fail "$name: the flood was not answered"
    peak_flood=$(kb_of "$pid" VmHWM)
    kill "$flood"
    wait "$flood" 2>/dev/null || true
    printf '%-52s %6d kB\n' "$name: peak over idle, MULTIPLE 20 x ${MB} MB" "$((peak_multiple - before))"
    printf '%-52s %6d kB (%s)\n' "$name: peak over idle, 3000 parallel INCR" "$((peak_flood - before))" "$(head -n1 "$work/flood.txt")"
    result "peak over idle, ${name}: MULTIPLE 20 x ${MB} MB [kB]" "$((peak_multiple - before))" $((64 << 10)) "64 MB" kB "<=1"
    result "peak over idle, ${name}: 3000 parallel INCR [kB]" "$((peak_flood - before))" $((64 << 10)) "64 MB" kB "<=1"
}
capture "$work/bench.bin" application/x-bench "$size" >/dev/null
restore_newest_clip
hostile korbalo "$korbalo_pid"

# Quit without a clipboard manager: korbalo-serve keeps the clip on the clipboard.
kill -TERM "$korbalo_pid"
wait "$korbalo_pid" 2>/dev/null || true
wait_until 30 '[ -n "$(serving_on DISPLAY)" ] && xclip -selection clipboard -o -t TARGETS | grep -q application/x-bench' ||
    fail "korbalo-serve does not serve the clip"
serve_pid=$(serving_on DISPLAY)
pids+=($serve_pid)
hostile korbalo-serve "$serve_pid"
