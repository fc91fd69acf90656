#!/usr/bin/env bash
# Hundreds of incremental transfers of a restored clip's large format opened at once by one
# client that never reads them: the program's memory stays bounded, another reader is served
# byte-exact meanwhile, and the stalled transfers end (the program stops watching their windows).
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

size=$((8 << 20))
transfers=600
head -c "$size" /dev/urandom >"$work/large.bin"
copy_into_clip "$work/large.bin" application/x-gross 1 "application/x-gross	$size"
restore_newest_clip

idle=$(status_kb VmRSS)
restart_peak
/usr/bin/python3 "$here/incr_flood.py" application/x-gross "$transfers" >"$work/flood.txt" 2>"$work/flood.log" &
flood=$!
pids+=($flood)
wait_until 120 'grep -q "^incr" "$work/flood.txt"' || fail "the flood was not answered: $(cat "$work/flood.txt")"
[ "$(head -n1 "$work/flood.txt")" = "incr $transfers refused 0 direct 0" ] ||
    fail "the flood's requests were answered otherwise: $(head -n1 "$work/flood.txt")"
xclip -selection clipboard -o -t application/x-gross | cmp -s - "$work/large.bin" ||
    fail "a reader beside the flood got other bytes"
peak=$(status_kb VmHWM)
echo "$transfers transfers open: peak $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
[ $((peak - idle)) -le $((64 << 10)) ] ||
    fail "$transfers open transfers took $(((peak - idle) >> 10)) MB over the idle size"

# Nobody reads them: they end, and the program lets go of the flood's windows.
wait_until 120 '[ "$(tail -n1 "$work/flood.txt")" = "watched 0" ]' ||
    fail "the stalled transfers stay: $(tail -n1 "$work/flood.txt")"
xclip -selection clipboard -o -t application/x-gross | cmp -s - "$work/large.bin" ||
    fail "a reader after the flood got other bytes"
kill -0 "$korbalo_pid" || fail "the program ended"
echo PASS
