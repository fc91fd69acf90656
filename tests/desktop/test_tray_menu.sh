#!/usr/bin/env bash
# The tray icon's context menu on a real tray host, and a start with automatic capture switched
# on by its option: what was on the clipboard at the start is not captured, the next copy is; the
# menu switches automatic capture off, puts that clip back on the clipboard and ends the program,
# also while the window is hidden in the tray.
source "$(dirname "$0")/desktop_lib.sh"

start_display
start_tray_host
prepare_profile ShowInTray=1 AutoDetectAtStart=1
printf 'schon beim Start da' | xclip -selection clipboard -i
start_korbalo

record_text() { python3 "$here/clipfiles.py" data "$1" UTF8_STRING; }
own_windows() { mapped_own_windows | wc -l; }
# open_tray_menu: a right click on the icon; waits until the menu is on screen and holds the
# keyboard. The clicks alternate between the icon's two sides: two presses at one place soon
# after each other are a double click, which opens no menu. The tray host may still be placing a
# new icon when the test clicks, so a click that opened nothing is made again on the icon's
# place as it is then.
clicks=0
open_tray_menu() {
    local icon before x try
    wait_until 20 'tray_icon' || fail "no tray icon"
    before=$(own_windows)
    for try in 1 2 3 4 5; do
        icon=$(tray_icon) || continue
        eval "$(xdotool getwindowgeometry --shell "$icon")"
        x=$((clicks++ % 2 ? X + WIDTH - 3 : X + 2))
        xdotool mousemove "$x" $((Y + HEIGHT / 2)) click 3
        wait_until 5 '[ "$(own_windows)" -gt "$before" ]' && break
    done
    [ "$(own_windows)" -gt "$before" ] || fail "the right click opened no menu"
    # The menu takes the keys once it holds the keyboard, which follows its mapping.
    wait_until 20 'keyboard_grabbed' || fail "the menu did not take the keyboard"
}

# ---- automatic capture on from the start ----
printf 'erster Clip' | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -ge 1 ]' || fail "automatic capture was not on from the start"
clip=$(clip_files | head -n1)
wait_until 20 '[ "$(record_text "$clip")" = "erster Clip" ]' || fail "the captured clip: $(record_text "$clip")"
[ "$(clip_count)" -eq 1 ] || fail "what was on the clipboard at the start was captured too"

# ---- "Automatisches Erfassen" (the second entry) switches it off ----
open_tray_menu
xdotool key Down Down Return
wait_until 20 '[ "$(own_windows)" -eq 2 ]' || fail "the menu stayed open"
printf 'nicht erfassen' | xclip -selection clipboard -i
wait_until 20 '[ "$(xclip -selection clipboard -o)" = "nicht erfassen" ]' || fail "xclip did not take the clipboard"

# ---- the first clip entry (after the separator) puts the clip back ----
open_tray_menu
xdotool key Down Down Down Return
wait_until 20 'xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex' ||
    fail "choosing the clip put nothing on the clipboard"
[ "$(xclip -selection clipboard -o)" = "erster Clip" ] || fail "the clipboard holds: $(xclip -selection clipboard -o)"
[ "$(clip_count)" -eq 1 ] || fail "a copy after automatic capture was switched off was captured"

# ---- "Beenden" (the last entry) while the window is hidden in the tray ----
xdotool windowminimize "$window"
wait_until 20 '[ -z "$(main_window)" ]' || fail "the minimised window did not go to the tray"
open_tray_menu
xdotool key Up Return
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "\"Beenden\" did not end the program"
grep -q '^ActiveContainer=' "$work/config/Zorvex/Zorvex.conf" || fail "the exit did not save as the menu's Beenden does"
echo "ok"
