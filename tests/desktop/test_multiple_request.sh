#!/usr/bin/env bash
# A MULTIPLE request that names a large format of a restored clip twenty times is answered pair
# by pair from the clip file, each in chunks: byte-exact, a pair the clip cannot give refused
# alone, and the program's memory grows by less than the format's size, not twenty times it.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

size=$((32 << 20))
head -c "$size" /dev/urandom >"$work/large.bin"
copy_into_clip "$work/large.bin" application/x-gross 1 "application/x-gross	$size"
restore_newest_clip

idle=$(status_kb VmRSS)
restart_peak
/usr/bin/python3 "$here/multiple_reader.py" application/x-gross 20 application/x-zorvex application/x-fehlt \
    >"$work/pairs.txt" 2>"$work/reader.log" || fail "the MULTIPLE request failed: $(cat "$work/pairs.txt")"
peak=$(status_kb VmHWM)
echo "20 pairs of $((size >> 20)) MB: peak $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"

sum=$(sha256sum "$work/large.bin" | cut -d' ' -f1)
[ "$(head -n 20 "$work/pairs.txt" | sort -u)" = "application/x-gross incr $size $sum" ] ||
    fail "the large pairs came otherwise: $(head -n 20 "$work/pairs.txt" | cut -c1-60 | sort | uniq -c)"
sed -n 21p "$work/pairs.txt" | grep -q '^application/x-zorvex direct [1-9]' ||
    fail "the small pair came otherwise: $(sed -n 21p "$work/pairs.txt")"
[ "$(sed -n 22p "$work/pairs.txt")" = "application/x-fehlt refused" ] ||
    fail "the pair the clip does not hold: $(sed -n 22p "$work/pairs.txt")"
[ $((peak - idle)) -lt $((size >> 10)) ] ||
    fail "serving 20 pairs took $(((peak - idle) >> 10)) MB over the idle size, the format is $((size >> 20)) MB"

xclip -selection clipboard -o -t application/x-gross | cmp -s - "$work/large.bin" ||
    fail "a plain read after the MULTIPLE request got other bytes"
kill -0 "$korbalo_pid" || fail "the program ended"
echo PASS
