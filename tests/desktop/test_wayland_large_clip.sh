#!/usr/bin/env bash
# Under sway (data control): a large format copied by a Wayland client is captured byte for byte;
# its clip restored is read back byte for byte, by one reader and by two at once, and so is it
# from the serving process after the program quit.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_sway
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

# Not a whole number of the pieces it is read and written in.
size=$(((48 << 20) + 4097))
head -c "$size" /dev/urandom >"$work/large.bin"
sum=$(sha256sum <"$work/large.bin")
type=application/x-gross

wl_copy -t "$type" <"$work/large.bin"
wait_until 60 '[ "$(clip_count)" -eq 1 ]' || fail "the large copy became no clip"
clip=$(clip_files)
wait_until 120 '[ "$(sizes_of "$clip")" = "$type	$size" ]' || fail "the clip holds: $(sizes_of "$clip")"
[ "$(python3 "$here/clipfiles.py" data "$clip" "$type" | sha256sum)" = "$sum" ] ||
    fail "the captured format holds other bytes"

focus_x_window '^Korbalo$'
xdotool key End Up Down alt+b k
wait_until 20 'wl-paste -l | grep -qx application/x-zorvex' || fail "the clip was not restored"

# pasted NAME...: each name a reader of its own, all at once; each gets the whole format.
pasted() {
    local name reader readers=()
    for name in "$@"; do
        wl-paste -n -t "$type" >"$work/$name" 2>>"$work/wl-paste.log" &
        readers+=($!)
    done
    for reader in "${readers[@]}"; do
        wait "$reader" || fail "wl-paste failed: $(tail -n 3 "$work/wl-paste.log")"
    done
    for name in "$@"; do
        [ "$(sha256sum <"$work/$name")" = "$sum" ] ||
            fail "$name: $(stat -c %s "$work/$name") bytes of other content, not the $size copied"
    done
}
pasted first
pasted second third

kill -TERM "$korbalo_pid"
wait_until 20 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
wait "$korbalo_pid" 2>/dev/null || true
server=$(serving_on WAYLAND_DISPLAY)
[ -n "$server" ] || fail "no serving process keeps the clip"
pasted served
printf 'neu' | wl_copy
wait_until 20 '! kill -0 "$server"' || fail "the serving process stayed after another client copied"
