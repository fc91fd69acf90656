#!/usr/bin/env bash
# In a Wayland session without data control (weston): the program says once what works only
# while an X window has the focus; text copied in a Wayland program reaches it through XWayland;
# a picture the compositor hands to X as text is neither kept as a picture nor as that text; a
# restored clip stays on the clipboard after the program quits.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_display
start_weston
prepare_profile
protocol="$work/app/protokol.txt"
notice='Zwischenablage: Wayland ohne Zugriff auf die Zwischenablage: Automatisches Erfassen und die Tastenkombination wirken nur, solange ein X-Fenster (etwa Korbalo) den Fokus hat. Näheres in der Hilfe.'
told() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -cF "$notice" || true; }
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG
wait_until 20 '[ "$(told)" -ge 1 ]' || fail "the session's limits were not told"

record() { python3 "$here/clipfiles.py" data "$1" "$2"; }
newest_clip() { clip_files | tail -n1; }

# While the program's window has the focus, weston hands a Wayland copy to X.
printf 'aus Wayland' | wl_copy
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the text copied under Wayland became no clip"
wait_until 20 '[ "$(record "$(newest_clip)" UTF8_STRING)" = "aus Wayland" ]' ||
    fail "the text clip holds: $(python3 "$here/clipfiles.py" records "$(newest_clip)")"

python3 "$here/clipfiles.py" png "$work/picture.png" 40 30
served() { grep -c 'transfer complete' "$work/weston.log" || true; }
before=$(served)
wl_copy -t image/png <"$work/picture.png"
# What weston hands to X under the picture's copy is neither a picture nor a text: nothing of it is
# kept, so the next copy is the second clip. That copy follows once the program has read the
# picture's two text targets for the capture (weston's log counts the transfers it served; the
# comparison with the content before takes what the capture reads, no read of its own).
wait_until 20 '[ "$(served)" -ge $((before + 2)) ]' || fail "the program did not read the picture's copy"
printf 'danach' | wl_copy
wait_until 20 '[ "$(clip_count)" -ge 2 ] && [ "$(record "$(newest_clip)" UTF8_STRING)" = "danach" ]' ||
    fail "the copy after the picture was not captured: $(python3 "$here/clipfiles.py" records "$(newest_clip)")"
[ "$(clip_count)" -eq 2 ] || fail "the picture's copy left a clip: $(python3 "$here/clipfiles.py" records "$(clip_files | sed -n 2p)")"
[ "$(told)" -eq 1 ] || fail "the limits were told $(told) times"

# The text clip back on the clipboard; after the program quit, X and Wayland programs paste it.
# The keys wait until the capture has ended: its file is complete before the capture adds and
# selects the clip's node (which would move the selection the keys make), and the tree file lists
# the node after that. wl-copy takes the keyboard focus for a moment to set the selection: the keys
# wait until weston has given it back to the program's window too.
wait_until 20 '[ "$(tree_order | tr , "\n" | grep -c .)" -eq 2 ]' || fail "the tree file does not list both clips: $(tree_order)"
bring_to_front "$window" || fail "the main window did not get the focus back from wl-copy"
xdotool key Home Down Down Up alt+b k
wait_until 20 'xclip -selection clipboard -o -t TARGETS | grep -qx application/x-zorvex' || fail "the text clip was not restored"
kill -TERM "$korbalo_pid"
wait_until 20 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
wait "$korbalo_pid" 2>/dev/null || true
[ "$(xclip -selection clipboard -o)" = "aus Wayland" ] || fail "the X clipboard is empty after the exit"
[ "$(wl-paste -n)" = "aus Wayland" ] || fail "the Wayland clipboard is empty after the exit"
