#!/usr/bin/env bash
# An image program that encodes its picture before it sends a byte (GIMP takes seconds for a large
# one) and offers the bitmap file under three names: the capture waits for it as long as it holds
# the clipboard, says so in the progress window and answers meanwhile; the clip keeps the PNG and
# the bitmap file once (the program asks for it once), and the restored clip serves the other two
# names from it. A clip without a PNG serves one made from its picture, as browsers take it.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG

protocol="$work/app/protokol.txt"
waits_for() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -qF "Erfassen: $1: Warten auf die Anwendung ..."; }
progress_window() { xdotool search --onlyvisible --name '^Erfassen$' 2>/dev/null | head -n1; }
records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }
record() { python3 "$here/clipfiles.py" data "$1" "$2"; }
targets() { xclip -selection clipboard -o -t TARGETS; }

python3 "$here/clipfiles.py" png "$work/picture.png" 64 48
python3 "$here/clipfiles.py" bmp "$work/picture.png" "$work/picture.bmp"
bitmap_names=(image/bmp image/x-bmp image/x-MS-bmp)
bitmaps=()
for name in "${bitmap_names[@]}"; do bitmaps+=("$name=$work/picture.bmp"); done

# 1. Silent before the PNG's first byte for longer than a transfer may stall (and until the test
# has seen the program wait), then quick.
/usr/bin/python3 "$here/text_owner.py" --silence 8 --until "$work/release" --slow image/png \
    image/png="$work/picture.png" "${bitmaps[@]}" >"$work/owner.txt" 2>"$work/owner.log" &
pids+=($!)
wait_until 20 'grep -qx owner "$work/owner.txt"' || fail "the image program did not take the clipboard"
wait_until 20 'grep -qx "silent image/png" "$work/owner.txt"' || fail "the PNG was not asked for"
wait_until 20 'waits_for image/png' || fail "the program did not say that it waits for the PNG"
wait_until 20 '[ -n "$(progress_window)" ]' || fail "no progress window while the image program is silent"
/usr/bin/python3 "$here/trickling_owner.py" ping "$window" || fail "the main window does not answer during the wait"
/usr/bin/python3 "$here/trickling_owner.py" ping "$(progress_window)" || fail "the progress window does not answer"
touch "$work/release"
wait_until 60 '[ "$(clip_count)" -eq 1 ]' || fail "the slow image program's copy became no clip"
clip=$(clip_files | tail -n1)
wait_until 30 '[ "$(records_of "$clip")" = image/png,image/bmp,DIB,Bitmap ]' ||
    fail "the clip holds $(records_of "$clip")"
cmp <(record "$clip" image/png) "$work/picture.png" || fail "the PNG record differs"
cmp <(record "$clip" image/bmp) "$work/picture.bmp" || fail "the bitmap record differs"
python3 "$here/clipfiles.py" dib "$clip" "$work/picture.png" || fail "the DIB is not the PNG's picture"
[ "$(grep -c '^asked image/' "$work/owner.txt")" -eq 2 ] ||
    fail "the program asked for other than the PNG and one bitmap: $(grep '^asked' "$work/owner.txt" | paste -sd' ' -)"

restore_newest_clip
for name in "${bitmap_names[@]}"; do
    targets | grep -qxF "$name" || fail "the restored clip does not offer $name: $(targets | paste -sd' ' -)"
    cmp <(xclip -selection clipboard -o -t "$name") "$work/picture.bmp" || fail "$name of the restored clip differs"
done
cmp <(xclip -selection clipboard -o -t image/png) "$work/picture.png" || fail "the restored PNG differs"

# 2. The bitmap file alone: the restored clip serves image/png made from it.
/usr/bin/python3 "$here/text_owner.py" "${bitmaps[@]}" >"$work/bitmaps.txt" 2>"$work/bitmaps.log" &
pids+=($!)
wait_until 20 'grep -qx owner "$work/bitmaps.txt"' || fail "the second owner did not take the clipboard"
wait_until 60 '[ "$(clip_count)" -eq 2 ]' || fail "the bitmap copy became no clip"
clip=$(clip_files | tail -n1)
wait_until 30 '[ "$(records_of "$clip")" = image/bmp,DIB,Bitmap ]' || fail "the bitmap clip holds $(records_of "$clip")"
restore_newest_clip
targets | grep -qx image/png || fail "the restored bitmap clip offers no image/png: $(targets | paste -sd' ' -)"
xclip -selection clipboard -o -t image/png >"$work/served.png"
python3 "$here/clipfiles.py" dib "$clip" "$work/served.png" || fail "the image/png served is not the clip's picture"
echo PASS
