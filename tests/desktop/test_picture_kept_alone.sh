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
status_kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$korbalo_pid/status"; }
sizes_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2,3 | paste -sd, -; }

# 4096 x 4096 pixels of noise: a 48 MB PNG, 64 MB of pixels.
side=4096
/usr/bin/python3 - "$work/picture.png" "$side" <<'PY'
import os, struct, sys, zlib
path, side = sys.argv[1], int(sys.argv[2])
raw = b"".join(b"\0" + os.urandom(side * 3) for _ in range(side))
chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
with open(path, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))
PY
idle=$(status_kb VmRSS)
echo 5 >"/proc/$korbalo_pid/clear_refs" # the peak from here on
xclip -selection clipboard -t image/png -i "$work/picture.png"
wait_until 60 '[ "$(clip_count)" -eq 1 ]' || fail "the picture became no clip"
clip=$(clip_files | head -n1)
wait_until 120 '[ "$(sizes_of "$clip")" = "image/png	$(stat -c %s "$work/picture.png")" ]' ||
    fail "the clip holds other records: $(sizes_of "$clip")"
peak=$(status_kb VmHWM)
echo "peak $(((peak - idle) >> 10)) MB over the idle $((idle >> 10)) MB"
[ $((peak - idle)) -le "$bound" ] ||
    fail "storing the PNG alone took $(((peak - idle) >> 10)) MB over the idle size: it was decoded"
cmp -s <(python3 "$here/clipfiles.py" data "$clip" image/png) "$work/picture.png" ||
    fail "the stored PNG holds other bytes"
kill -0 "$korbalo_pid" || fail "the program ended"
echo PASS
