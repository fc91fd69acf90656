#!/usr/bin/env bash
# A capture of a 256 MB format and every read of it restored keep the program's memory within
# its idle size plus 32 MB (the peak as the kernel counts it, VmHWM), and the data stays exact.
# A large picture's capture holds its pixels once, and nothing of them once it is captured, nor
# of two smaller ones captured one after the other.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

size=$((256 << 20))
bound=$((32 << 10)) # kB, as /proc reports

head -c "$size" /dev/urandom >"$work/large.bin"
idle=$(status_kb VmRSS)
restart_peak
copy_into_clip "$work/large.bin" application/x-gross 1 "application/x-gross	$size"
peak=$(status_kb VmHWM)
echo "capture: peak $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
[ $((peak - idle)) -le "$bound" ] ||
    fail "capturing took $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
cmp -s <(python3 "$here/clipfiles.py" data "$clip" application/x-gross) "$work/large.bin" ||
    fail "the captured format holds other bytes"

restore_newest_clip
restart_peak
for read in first second; do
    xclip -selection clipboard -o -t application/x-gross | cmp -s - "$work/large.bin" ||
        fail "the $read read of the restored format got other bytes"
done
peak=$(status_kb VmHWM)
[ $((peak - idle)) -le "$bound" ] ||
    fail "serving the restored format took $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
after=$(status_kb VmRSS)
echo "restore: peak $(((peak - idle) >> 10)) MB over idle while served twice, $(((after - idle) >> 10)) MB after"
[ $((after - idle)) -le "$bound" ] ||
    fail "$(((after - idle) >> 10)) MB over the idle size stay after the reads"

# 4096 x 4096 pixels of noise: a 48 MB PNG, 64 MB of pixels in each of "DIB" and "Bitmap".
side=4096
python3 "$here/clipfiles.py" large-png "$work/picture.png" "$side"
pixels_kb=$((side * side * 4 >> 10))
dib=$((40 + side * side * 4))
restart_peak
copy_into_clip "$work/picture.png" image/png 2 "image/png	$(stat -c %s "$work/picture.png"),DIB	$dib,Bitmap	$dib"
peak=$(status_kb VmHWM)
echo "picture: peak $(((peak - idle) >> 10)) MB over idle for $((pixels_kb >> 10)) MB of pixels"
[ $((peak - idle)) -le $((pixels_kb + bound)) ] ||
    fail "capturing the picture took $(((peak - idle) >> 10)) MB over the idle size, its pixels $((pixels_kb >> 10)) MB"
wait_until 20 '[ $(($(status_kb VmRSS) - idle)) -le "$bound" ]' ||
    fail "$((($(status_kb VmRSS) - idle) >> 10)) MB over the idle size stay while the picture is on the clipboard"

# Two pictures of 13 MB of pixels, one after the other: the pixels of neither stay once both
# are captured (the memory allocator would keep the second one's for reuse).
side=1800
python3 "$here/clipfiles.py" large-png "$work/smaller.png" "$side"
dib=$((40 + side * side * 4))
for count in 3 4; do
    copy_into_clip "$work/smaller.png" image/png "$count" "image/png	$(stat -c %s "$work/smaller.png"),DIB	$dib,Bitmap	$dib"
done
kept=$((8 << 10))
wait_until 20 '[ $(($(status_kb VmRSS) - idle)) -le "$kept" ]' ||
    fail "$((($(status_kb VmRSS) - idle) >> 10)) MB over the idle size stay after two pictures of $((dib >> 20)) MB"
echo "two pictures: $((($(status_kb VmRSS) - idle) >> 10)) MB over idle after"
kill -0 "$korbalo_pid" || fail "the program ended"
echo PASS
