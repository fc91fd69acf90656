#!/usr/bin/env bash
# In a Wayland session whose compositor offers data control (sway): text and a picture copied by
# a Wayland client are captured while a Wayland window has the focus; a restored clip is read by
# a Wayland client with every type, byte for byte; focus changes between Wayland and X windows
# bring no clip of their own; after the program quits its clip stays on the clipboard.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_sway
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
start_wayland_window

clip_number() { clip_files | sed -n "$1p"; }
record() { python3 "$here/clipfiles.py" data "$1" "$2"; }

text='Grüße aus Köln – 1 € fürs Büro'
printf '%s' "$text" | wl_copy
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the text copied under Wayland became no clip"
[ "$(focused_shell)" = xdg_shell ] || fail "the capture took the focus from the Wayland window"
wait_until 20 '[ "$(record "$(clip_number 1)" "text/plain;charset=utf-8")" = "$text" ]' ||
    fail "the text clip holds: $(python3 "$here/clipfiles.py" records "$(clip_number 1)")"

python3 "$here/clipfiles.py" png "$work/picture.png" 97 61
wl_copy -t image/png <"$work/picture.png"
wait_until 20 '[ "$(clip_count)" -eq 2 ]' || fail "the picture copied under Wayland became no clip"
wait_until 20 'record "$(clip_number 2)" image/png | cmp -s - "$work/picture.png"' ||
    fail "the picture clip holds: $(python3 "$here/clipfiles.py" records "$(clip_number 2)")"
python3 "$here/clipfiles.py" dib "$(clip_number 2)" "$work/picture.png" || fail "the picture's DIB has other pixels"

# check_restored CLIP: every type on the Wayland clipboard has the bytes of the clip's format of
# that name (the marker of the program's own content is no format of the clip).
check_restored() {
    local clip=$1 type
    wl-paste -l >"$work/types" || fail "wl-paste lists no types"
    grep -qx application/x-zorvex "$work/types" || fail "the restored clip lacks its marker: $(cat "$work/types")"
    while IFS= read -r type; do
        [ "$type" = application/x-zorvex ] && continue
        wl-paste -n -t "$type" >"$work/pasted" || fail "wl-paste could not read $type"
        record "$clip" "$type" >"$work/stored" || fail "$type is no format of the clip"
        cmp -s "$work/pasted" "$work/stored" || fail "$type: $(wc -c <"$work/pasted") bytes pasted, $(wc -c <"$work/stored") stored"
    done <"$work/types"
}

# The picture (the newest clip) back on the clipboard from the main window; read while the
# Wayland window has the focus.
focus_x_window '^Korbalo$'
xdotool key End Up Down alt+b k
wait_until 20 'wl-paste -l | grep -qx application/x-zorvex' || fail "the picture was not restored"
focus_wayland_window
check_restored "$(clip_number 2)"
grep -qx image/png "$work/types" || fail "the restored picture lists no image/png: $(cat "$work/types")"

# Focus changes alone copy nothing; a change after them is the next clip, and the only one.
for round in 1 2 3; do
    focus_x_window '^Korbalo$'
    focus_wayland_window
done
printf 'danach' | wl_copy
wait_until 20 '[ "$(clip_count)" -ge 3 ]' || fail "the text copied after the focus changes became no clip"
[ "$(clip_count)" -eq 3 ] || fail "$(clip_count) clips after the focus changes, not 3"

# The text clip restored, then the program quits: the clip stays, every type unchanged.
focus_x_window '^Korbalo$'
xdotool key Home Down Down Up alt+b k
wait_until 20 'wl-paste -l | grep -qx application/x-zorvex && [ "$(wl-paste -n -t text/plain\;charset=utf-8)" = "$text" ]' ||
    fail "the text clip was not restored: $(wl-paste -l 2>&1)"
check_restored "$(clip_number 1)"
kill -TERM "$korbalo_pid"
wait_until 20 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
wait "$korbalo_pid" 2>/dev/null || true
check_restored "$(clip_number 1)"
[ "$(wl-paste -n)" = "$text" ] || fail "the text is gone after the exit"
# Until another client takes the clipboard.
# The serving process of this test's compositor (other tests may have their own).
serving() { serving_on WAYLAND_DISPLAY; }
server=$(serving)
[ -n "$server" ] || fail "no serving process keeps the clip"
printf 'neu' | wl_copy
wait_until 20 '! kill -0 "$server"' || fail "the serving process stayed after another client copied"
