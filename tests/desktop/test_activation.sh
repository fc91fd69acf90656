#!/usr/bin/env bash
# Bringing the program back: ALT+CTRL+letter raises the main window over another application, and a
# letter changed in the options takes effect after OK;
# the tray icon appears in the notification area, minimising and the close button hide the window
# in it, and a left click on the icon brings it back to the front; a second start brings back a
# window hidden in the tray and leaves no window of its own; "Beenden" ends the program.
source "$(dirname "$0")/desktop_lib.sh"

start_display
start_tray_host
prepare_profile ShowInTray=1 KeyActivate=L
start_korbalo

# ---- hotkey ----
# A combination the program does not hold goes on to the application in front.
key_reaches_probe ctrl+alt+k k || fail "ALT+CTRL+K, which is not the letter, did not reach the application in front"
start_other_application
xdotool key ctrl+alt+l
wait_until 20 'is_active "$window"' || fail "ALT+CTRL+L did not raise the main window over another application"
# Under Caps Lock the combination still works.
start_other_application
xdotool key Caps_Lock
xdotool key ctrl+alt+l
wait_until 20 'is_active "$window"' || fail "ALT+CTRL+L under Caps Lock did not raise the main window"
xdotool key Caps_Lock

# A changed letter takes effect once the options are applied with OK.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key alt+e o # "Extras" → "Optionen..."
wait_dialog '^Optionen$' || fail "the options dialog did not open or get the focus"
# The letter box of "Aktivieren durch Tastenkombination" on the first tab, two Tabs from the box
# that has the focus when the dialog opens ("Strukturaktionen sperren"): a typed letter replaces it.
xdotool key Tab Tab k Return
wait_until 20 '! xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not close"
key_reaches_probe ctrl+alt+l l || fail "ALT+CTRL+L was still held after the letter was changed to K"
start_other_application
xdotool key ctrl+alt+k
wait_until 20 'is_active "$window"' || fail "ALT+CTRL+K did not raise the window after the options were applied"

# ---- tray icon ----
tray=$(xdotool search --name '^panel$' | head -n1)
[ -n "$tray" ] || fail "no panel of trayer"
# The icon (or trayer's socket holding it): a child of the panel larger than one pixel.
tray_icon() { xwininfo -children -id "$tray" | awk '$1 ~ /^0x/ && $0 !~ / 1x1\+/ { print $1; exit }'; }
wait_until 20 '[ -n "$(tray_icon)" ]' || fail "no icon in the notification area"
icon=$(tray_icon)
# The icon's tip is not visible to X; its window belongs to the program.
xdotool windowminimize "$window"
wait_until 20 '[ -z "$(main_window)" ]' || fail "the minimised window did not hide itself in the tray"
# The window that was in front before the click is remembered and the main window comes forward.
start_other_application
xdotool mousemove --window "$icon" 4 4 click 1
wait_until 20 '[ -n "$(main_window)" ]' || fail "a left click on the tray icon did not show the window"
window=$(main_window)
wait_until 20 'is_active "$window"' || fail "a left click on the tray icon did not bring the window to the front"
# A right click does nothing.
start_other_application
xdotool mousemove --window "$icon" 4 4 click 3
# No state tells that the click was handled: the front window is watched for a while.
if wait_until 1 '! is_active "$other"'; then fail "a right click on the tray icon changed the front window"; fi

# ---- second start while hidden in the tray ----
xdotool windowminimize "$window"
wait_until 20 '[ -z "$(main_window)" ]' || fail "the minimised window did not hide itself in the tray"
timeout 60 "$KORBALO_BIN" >"$work/second.log" 2>&1 || fail "the second start ended with status $?"
wait_until 20 '[ -n "$(main_window)" ]' || fail "the second start did not bring the window back from the tray"
[ "$(xdotool search --onlyvisible --name '^Korbalo$' | wc -l)" -eq 1 ] || fail "a second window appeared"
wait_until 20 'is_active "$(main_window)"' || fail "the window brought back by the second start is not in front"

# ---- the close button hides in the tray; "Beenden" removes the icon and frees the hotkey ----
window=$(main_window)
wait_focus "$window" || fail "the main window did not get the focus"
xdotool key alt+F4
wait_until 20 '[ -z "$(main_window)" ]' || fail "the close button did not hide the window"
kill -0 "$korbalo_pid" || fail "the close button ended the program while its tray icon is shown"
[ -n "$(tray_icon)" ] || fail "the tray icon went with the closed window"
xdotool mousemove --window "$icon" 4 4 click 1
wait_until 20 '[ -n "$(main_window)" ]' || fail "a left click on the tray icon did not bring the closed window back"
window=$(main_window)
wait_focus "$window" || fail "the window brought back from the tray did not get the focus"
xdotool key alt+d b # "Datei" → "Beenden"
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
wait_until 20 '[ -z "$(tray_icon)" ]' || fail "the tray icon outlived the program"
key_reaches_probe ctrl+alt+k k || fail "ALT+CTRL+K is still held after the program ended"

echo PASS
