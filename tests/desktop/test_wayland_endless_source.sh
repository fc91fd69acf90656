#!/usr/bin/env bash
# A Wayland source whose bytes under one type never end (sway's data control): the capture reads
# them piece by piece into the clip file and stops at the largest size a format may have, in
# constant memory; the clip keeps the source's text without that type, and the next copy is
# captured as usual.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"
: "${KORBALO_WAYLAND_SOURCE:?}"

start_sway
prepare_profile MaxClipSize=1048576
KORBALO_TEST_AUTODETECT=1 start_korbalo
start_wayland_window

record() { python3 "$here/clipfiles.py" data "$1" "$2"; }
newest_clip() { clip_files | tail -n1; }
names_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }
# The clips the tree file holds: each is there once its capture has ended.
saved_clips() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | wc -l; }

printf 'vorher' | wl_copy
wait_until 20 '[ "$(saved_clips)" -eq 1 ]' || fail "the text copied before became no clip"

# What is read beyond this is held in memory: the program is ended before it takes the machine's.
limit_kb=$((64 * 1024))
idle=$(status_kb VmRSS)
restart_peak
grown() { ! kill -0 "$korbalo_pid" || [ "$(status_kb VmRSS)" -gt $((idle + 4 * limit_kb)) ]; }
"$KORBALO_WAYLAND_SOURCE" endless application/x-endlos >"$work/source.out" 2>"$work/source.log" &
pids+=($!)
wait_until 20 'grep -qx offered "$work/source.out"' || fail "the endless source did not offer its content"
wait_until 60 '[ "$(saved_clips)" -eq 2 ] || grown' || fail "the endless source's copy became no clip"
grown && fail "the program grew to $(status_kb VmRSS) kB (idle $idle kB) reading the endless type"
clip=$(newest_clip)
wait_until 20 '[ "$(record "$clip" text/plain)" = "vom Testprogramm" ]' ||
    fail "the clip of the endless source holds: $(names_of "$clip")"
names_of "$clip" | tr , '\n' | grep -qx application/x-endlos && fail "the endless type was kept: $(names_of "$clip")"
peak=$(status_kb VmHWM)
[ $((peak - idle)) -le "$limit_kb" ] || fail "the capture took the program from $idle kB to $peak kB"

printf 'danach' | wl_copy
wait_until 20 '[ "$(saved_clips)" -eq 3 ] && [ "$(record "$(newest_clip)" text/plain)" = "danach" ]' ||
    fail "the copy after the endless source was not captured"
