#!/usr/bin/env bash
# Korbalo side by side with CopyQ under one display (Xvfb + openbox), one after the other on the
# same inputs:
#   (a) capture - a 64 MB PNG set with `xclip -t image/png` until it is stored: Korbalo with a
#                 format set for image/png + DIB + Bitmap that keeps only image/png (automatic
#                 capture on) until the clip file is complete; CopyQ with its defaults until the
#                 item is in its list (then read back through `copyq read` and compared, untimed:
#                 CopyQ stores the image encoded anew, so the pixels are compared, not the bytes);
#   (b) memory  - peak resident memory (VmHWM) during that capture over the resident memory at
#                 idle (VmRSS before it), and resident memory after it;
#   (c) the rate of changes is measured by desktop_rate.sh;
#   (d) serve   - the captured PNG put back on the clipboard by the program (Korbalo: menu
#                 "Bearbeiten" → "Kopieren in Zwischenablage"; CopyQ: `copyq select 0`), then
#                 read in full by `xclip -o` (the median of five reads). When CopyQ did not store
#                 the PNG, it is written into CopyQ with `copyq write` for this.
#   (e) CopyQ alone on the inputs of desktop_clipboard.sh, measured as that script measures
#       Korbalo, each phase in a fresh CopyQ: a 64 MB format (random bytes) captured, put back and read by
#       `xclip -o` (first read, median of three more); 8 and 64 MB PNGs captured, with the peak
#       (VmHWM, restarted through clear_refs) over idle and resident after; a 256 MB format
#       captured with its peak, put back and read twice, with the peak while serving and after.
#       What CopyQ does not capture is reported as "not stored" and written in with `copyq write`
#       for its reads.
# CopyQ runs with its defaults except maxitems in (a)-(d) (raised from 200).
# Usage: bench/desktop_copyq.sh [build directory]. With
# KORBALO_BENCH_RESULTS set, the figures of (a)-(d) are appended there as
# "figure<TAB>ours<TAB>peer<TAB>peer name<TAB>unit<TAB>target", and those of (e) to copyq.tsv in the
# same directory as "figure<TAB>value<TAB>unit" under the names of desktop_clipboard.sh's figures,
# for bench/run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Without its image plugin (Debian copyq-plugins, only a recommendation of copyq) CopyQ ignores a
# clipboard that holds nothing but image/png, and waiting for the item never ends.
[ -n "$(ls /usr/lib/copyq/plugins/libitemimage.so /usr/lib/*/copyq/plugins/libitemimage.so 2>/dev/null || true)" ] ||
    { echo "the CopyQ image plugin is not installed (copyq-plugins)" >&2; exit 1; }
source "$root/bench/bench_lib.sh"
source "$root/bench/copyq_lib.sh"

MB=${KORBALO_BENCH_MB:-64}
ms() { echo $((($2 - $1) / 1000000)); }
kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
newest_clip() { ls -t "$profile"/C*.zvc 2>/dev/null | head -n1; }

# Pixels of a PNG as one checksum: CopyQ hands back its own encoding of the same image.
pixels() { convert "png:$1" rgb:- | md5sum; }

# The median of five full reads: one read alone varies by a factor of two on a busy machine.
read_png_ms() {
    local start i times=()
    for i in 1 2 3 4 5; do
        start=$(now)
        xclip -selection clipboard -o -t image/png >"$work/out.png"
        times+=("$(ms "$start" "$(now)")")
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

start_display
python3 "$root/bench/tools/make_png.py" "$work/bench.png" "$MB"
png_size=$(stat -c %s "$work/bench.png")
png_kb=$((png_size / 1024))

# ================= Korbalo =================
prepare_profile
"$build/bench/korbalo_benchfiles" formatset "$work/app/Zorvex.zvf" "PNG-Bild" image/png DIB Bitmap
KORBALO_TEST_AUTODETECT=1 start_korbalo
sleep 1
k_idle=$(kb "$korbalo_pid" VmRSS)
start=$(now)
xclip -selection clipboard -t image/png -i "$work/bench.png" >/dev/null 2>&1
wait_until 60 '[ "$(clip_count)" -ge 1 ]' || fail "the PNG became no clip"
clip=$(newest_clip)
until [ "$(stat -c %s "$clip")" -ge "$png_size" ]; do sleep 0.005; done
k_capture=$(ms "$start" "$(now)")
k_peak=$(kb "$korbalo_pid" VmHWM)
records=$(python3 "$here/clipfiles.py" records "$clip" | cut -f2 | paste -sd, -)
[ "$records" = image/png ] || fail "Korbalo kept other formats: $records"
sleep 2
k_after=$(kb "$korbalo_pid" VmRSS)

restore_newest_clip
k_serve=$(read_png_ms)
cmp -s "$work/out.png" "$work/bench.png" || fail "Korbalo served other bytes"

kill "$korbalo_pid"
wait "$korbalo_pid" 2>/dev/null || true

# ================= CopyQ =================
# (d): CopyQ puts its first item on the clipboard; the item must come back as stored.
serve_copyq() {
    copyq select 0
    wait_until 20 '! xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex && xclip -selection clipboard -o -t TARGETS | grep -qx image/png' ||
        fail "CopyQ did not put the item on the clipboard"
    sleep 1 # the owner changes from xclip to CopyQ
    c_serve=$(read_png_ms)
    cmp -s "$work/out.png" "$1" || fail "CopyQ served other bytes than it stored"
}

start_copyq copyq
copyq config maxitems 10000 >/dev/null
# A helper process may end between listing and reading: it counts as 0.
copyq_sum() {
    local total=0 p v
    for p in $copyq_pid $(monitor_pids); do
        v=$(kb "$p" "$1" 2>/dev/null || true)
        total=$((total + ${v:-0}))
    done
    echo $total
}
# copyq_capture FILE TYPE: copies the file under the type with xclip; prints the milliseconds
# until CopyQ has one item more, or nothing when it has none after 60 s. The waiting loop (every
# 5 ms) runs in CopyQ and is started before the copy. The copyq client ignores SIGTERM: only KILL
# ends it when CopyQ never stores the item. CopyQ 6.4 on Qt 5 stores nothing of a clipboard whose
# transfer takes Qt more than 5 s (Qt's clipboard timeout: 48 MB of PNG are stored here, 64 MB are
# not) nor of a type that none of its plugins (images, text, HTML) and no command's Format names.
copyq_capture() {
    local before waiter start
    before=$(copyq size)
    timeout -s KILL 60 copyq eval "while (size() <= $before) sleep(5); print('ok')" >"$work/copyq-wait" &
    waiter=$!
    sleep 1
    start=$(now)
    xclip -selection clipboard -t "$2" -i "$1" >/dev/null 2>&1
    if wait "$waiter"; then ms "$start" "$(now)"; fi
}
c_idle=$(copyq_sum VmRSS)
c_capture=$(copyq_capture "$work/bench.png" image/png)
c_stored=0
[ -z "$c_capture" ] || c_stored=1
if [ $c_stored = 1 ]; then
    c_peak=$(copyq_sum VmHWM)
    copyq read image/png 0 >"$work/copyq.png"
    [ "$(pixels "$work/copyq.png")" = "$(pixels "$work/bench.png")" ] || fail "CopyQ stored another image"
    sleep 2
    c_after=$(copyq_sum VmRSS)

    serve_copyq "$work/copyq.png"
else
    echo "CopyQ did not store the ${MB} MB PNG within 60 s: (a) and its memory are missing;" \
        "for (d) the PNG is written into CopyQ with its command line" >&2
    c_capture=0 c_peak=0 c_after=0
    copyq write image/png - <"$work/bench.png"
    copyq read image/png 0 >"$work/copyq.png"
    cmp -s "$work/copyq.png" "$work/bench.png" || fail "CopyQ did not take the PNG through its command line"
    serve_copyq "$work/copyq.png"
fi

printf '\n%-50s %10s %10s\n' "${MB} MB PNG, Korbalo and CopyQ" Korbalo CopyQ
printf '%-50s %7d ms %7d ms\n' "(a) capture until stored" "$k_capture" "$c_capture"
printf '%-50s %7d kB %7d kB\n' "(b) idle resident memory" "$k_idle" "$c_idle"
printf '%-50s %7d kB %7d kB\n' "    peak during capture (VmHWM)" "$k_peak" "$c_peak"
printf '%-50s %7d kB %7d kB\n' "    resident after capture" "$k_after" "$c_after"
printf '%-50s %7d kB\n' "    data size" "$png_kb"
printf '%-50s %7d ms %7d ms\n' "(d) restored item read by xclip -o" "$k_serve" "$c_serve"

result "(b) ${MB} MB PNG peak over idle [kB] vs data + 20 %" "$((k_peak - k_idle))" "$((png_kb * 12 / 10))" "1.2 x data" kB "<=1"
if [ $c_stored = 1 ]; then
    result "(a) ${MB} MB PNG capture [ms]" "$k_capture" "$c_capture" CopyQ ms "<=1"
    result "(b) peak over idle [kB], CopyQ (server+helpers)" "$((k_peak - k_idle))" "$((c_peak - c_idle))" CopyQ kB "info"
    result "(b) resident after capture over idle [kB]" "$((k_after - k_idle))" "$((c_after - c_idle))" CopyQ kB "info"
else
    # No peer figure: Korbalo's own stand as "info" rows (a peer of 0 gives no ratio).
    result "(a) ${MB} MB PNG capture [ms], CopyQ stored nothing" "$k_capture" 0 CopyQ ms "info"
fi
result "(d) restored ${MB} MB read by xclip -o [ms]" "$k_serve" "$c_serve" CopyQ ms "<=1"

# ================= CopyQ on the inputs of desktop_clipboard.sh =================
# (e) measured as desktop_clipboard.sh measures Korbalo, each phase in a fresh CopyQ whose idle
# size is taken before its first item: CopyQ holds its items in memory, and the process that
# served one keeps its memory after the list is emptied, so one phase would count in the next.
# A figure CopyQ has none for is written as "not stored".
# The figures go to copyq.tsv beside KORBALO_BENCH_RESULTS, named as desktop_clipboard.sh names
# Korbalo's: bench/summary.py shows them in a column of their own.
LARGE=${KORBALO_BENCH_LARGE_MB:-256}
peer() { [ -z "${KORBALO_BENCH_RESULTS:-}" ] || printf '%s\t%s\t%s\n' "$@" >>"$(dirname "$KORBALO_BENCH_RESULTS")/copyq.tsv"; }
# Peaks are restarted in every process of CopyQ; one that starts later counts from its start.
restart_peak() { for p in $copyq_pid $(monitor_pids); do echo 5 >"/proc/$p/clear_refs" 2>/dev/null || true; done; }
# fresh_copyq NAME: the running CopyQ ends and one of its own starts; idle is its size then.
fresh_copyq() {
    copyq exit >/dev/null 2>&1 || true
    wait_until 20 '! kill -0 "$copyq_pid"' || fail "CopyQ did not end"
    start_copyq "$1"
    idle=$(copyq_sum VmRSS)
}
read_back() {
    local start
    start=$(now)
    xclip -selection clipboard -o -t "$1" >"$work/out.bin"
    ms "$start" "$(now)"
}
median3() {
    local a b c
    a=$("$@") b=$("$@") c=$("$@")
    printf '%s\n' "$a" "$b" "$c" | sort -n | sed -n 2p
}
# write_in FILE TYPE CAPTURE: an item CopyQ did not capture (CAPTURE empty) is written into it with
# its command line, so that its reads can be measured.
write_in() {
    [ -z "$3" ] || return 0
    echo "CopyQ did not store the $(($(stat -c %s "$1") >> 20)) MB $2 within 60 s;" \
        "for the reads it is written into CopyQ with its command line" >&2
    copyq write "$2" - <"$1"
}
# put_back TYPE: CopyQ's first item on the clipboard, served by CopyQ (its owner mark is listed
# beside the type).
put_back() {
    local type=$1
    copyq select 0
    wait_until 20 '[ "$(xclip -selection clipboard -o -t TARGETS | grep -cx -e "$type" -e application/x-copyq-owner)" = 2 ]' ||
        fail "CopyQ did not put the $type item on the clipboard"
}
table() { printf '%-56s %s\n' "$@"; }
with_unit() { case $1 in *[!0-9-]*) echo "$1" ;; *) echo "$1 $2" ;; esac; }

# ---- a restored 64 MB format ----
fresh_copyq copyq-format
head -c $((MB << 20)) /dev/urandom >"$work/bench.bin"
t_capture=$(copyq_capture "$work/bench.bin" application/x-bench)
write_in "$work/bench.bin" application/x-bench "$t_capture"
put_back application/x-bench
t_serve=$(read_back application/x-bench)
cmp -s "$work/out.bin" "$work/bench.bin" || fail "CopyQ served other bytes"
t_serve_again=$(median3 read_back application/x-bench)

# ---- 8 and 64 MB PNGs ----
declare -A png_t png_peak png_after png_idle
for png_mb in 8 "$MB"; do
    fresh_copyq "copyq-png$png_mb"
    png_idle[$png_mb]=$idle
    python3 "$root/bench/tools/make_png.py" "$work/png$png_mb.png" "$png_mb"
    restart_peak
    png_t[$png_mb]=$(copyq_capture "$work/png$png_mb.png" image/png)
    if [ -n "${png_t[$png_mb]}" ]; then
        png_peak[$png_mb]=$(($(copyq_sum VmHWM) - idle))
        sleep 1 # as desktop_clipboard.sh: what stays is what the item keeps
        png_after[$png_mb]=$(($(copyq_sum VmRSS) - idle))
        copyq read image/png 0 >"$work/copyq.png"
        [ "$(pixels "$work/copyq.png")" = "$(pixels "$work/png$png_mb.png")" ] || fail "CopyQ stored another image"
    else
        echo "CopyQ did not store the $png_mb MB PNG within 60 s" >&2
        png_t[$png_mb]="not stored" png_peak[$png_mb]="not stored" png_after[$png_mb]="not stored"
    fi
done

# ---- a 256 MB format: captured, restored and read twice ----
fresh_copyq copyq-large
head -c $((LARGE << 20)) /dev/urandom >"$work/large.bin"
restart_peak
t_large=$(copyq_capture "$work/large.bin" application/x-bench-large)
peak_capture="not stored"
[ -z "$t_large" ] || peak_capture=$(($(copyq_sum VmHWM) - idle))
write_in "$work/large.bin" application/x-bench-large "$t_large"
# CopyQ hands the item to the process that serves it when it is put back: that counts as serving.
restart_peak
put_back application/x-bench-large
t_large_serve=$(read_back application/x-bench-large)
cmp -s "$work/out.bin" "$work/large.bin" || fail "CopyQ served other bytes of the large item"
t_large_again=$(median3 read_back application/x-bench-large)
peak_serve=$(($(copyq_sum VmHWM) - idle))
after_serve=$(($(copyq_sum VmRSS) - idle))

printf '\n%s\n' "CopyQ on the inputs of desktop_clipboard.sh (memory: server + helpers, over idle)"
table "capture ${MB} MB application/x-bench" "$(with_unit "${t_capture:-not stored}" ms)"
table "restored ${MB} MB read by xclip -o, first" "$t_serve ms"
table "  the same read again (median of three)" "$t_serve_again ms"
for png_mb in 8 "$MB"; do
    table "capture ${png_mb} MB PNG until in the list" "$(with_unit "${png_t[$png_mb]}" ms)"
    table "  peak over idle ${png_idle[$png_mb]} kB, resident after" "$(with_unit "${png_peak[$png_mb]}" kB), $(with_unit "${png_after[$png_mb]}" kB)"
done
table "capture ${LARGE} MB application/x-bench-large" "$(with_unit "${t_large:-not stored}" ms)"
table "  peak over idle $idle kB" "$(with_unit "$peak_capture" kB)"
table "restored ${LARGE} MB read by xclip -o, first" "$t_large_serve ms"
table "  second read (median of three)" "$t_large_again ms"
table "  peak over idle serving, resident after" "$peak_serve kB, $after_serve kB"

peer "capture ${MB} MB application/x-bench [ms]" "${t_capture:-not stored}" ms
peer "restored ${MB} MB clip read by xclip -o [ms]" "$t_serve" ms
peer "  the same read again [ms]" "$t_serve_again" ms
for png_mb in 8 "$MB"; do
    peer "capture ${png_mb} MB PNG + DIB + Bitmap vs xclip -o [ms]" "${png_t[$png_mb]}" ms
done
peer "peak over idle capturing ${MB} MB PNG [kB]" "${png_peak[$MB]}" kB
peer "  resident after, over idle [kB]" "${png_after[$MB]}" kB
peer "peak over idle capturing ${LARGE} MB [kB]" "$peak_capture" kB
peer "peak over idle serving a restored ${LARGE} MB [kB]" "$peak_serve" kB
peer "  resident after, over idle [kB]" "$after_serve" kB
peer "restored ${LARGE} MB read by xclip -o [ms]" "$t_large_serve" ms
peer "  second read [ms]" "$t_large_again" ms
