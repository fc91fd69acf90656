#!/usr/bin/env bash
# A picture whose format set keeps only its PNG goes into its record as it arrives and is not
# decoded: the capture stays within the program's idle size plus 32 MB (the kernel's VmHWM),
# where its 64 MB of pixels would not fit, and the record holds the PNG exactly.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
"$KORBALO_BUILD_DIR/bench/korbalo_benchfiles" formatset "$work/app/Zorvex.zvf" "PNG-Bild" image/png DIB Bitmap ||
    fail "no format-set file"
KORBALO_TEST_AUTODETECT=1 start_korbalo

bound=$((32 << 10)) # kB, as /proc reports

# 4096 x 4096 pixels of noise: a 48 MB PNG, 64 MB of pixels.
side=4096
python3 "$here/clipfiles.py" large-png "$work/picture.png" "$side"
idle=$(status_kb VmRSS)
restart_peak
copy_into_clip "$work/picture.png" image/png 1 "image/png	$(stat -c %s "$work/picture.png")"
peak=$(status_kb VmHWM)
echo "peak $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
[ $((peak - idle)) -le "$bound" ] ||
    fail "storing the PNG alone took $(((peak - idle) >> 10)) MB over the idle size: it was decoded"
cmp -s <(python3 "$here/clipfiles.py" data "$clip" image/png) "$work/picture.png" ||
    fail "the stored PNG holds other bytes"
kill -0 "$korbalo_pid" || fail "the program ended"
echo PASS
