#!/usr/bin/env bash
# Another program holds ALT+CTRL+L when the program starts: one message names the combination;
# another letter chosen in the options dialog is taken at OK, brings the window forward, and
# the message does not come again.
source "$(dirname "$0")/desktop_lib.sh"

start_display
/usr/bin/python3 "$here/held_hotkey.py" L >"$work/held.log" 2>&1 &
pids+=($!)
wait_until 10 'grep -qx held "$work/held.log"' || fail "the other program could not take ALT+CTRL+L"

prepare_profile KeyActivate=L
protocol="$work/app/protokol.txt"
told() { grep -c 'Hotkey: Die Tastenkombination ALT+STRG+L wird bereits von einem anderen Programm verwendet\.' "$protocol" || true; }
message_box() { xdotool search --onlyvisible --name '^Zorvex$' 2>/dev/null | head -n1; }
start_korbalo DEBUG

wait_until 10 '[ -n "$(message_box)" ]' || fail "no message about the held combination appeared"
[ "$(told)" = 1 ] || fail "the held combination was told $(told) times at the start"
box=$(message_box)
wait_focus "$box" || fail "the message box did not get the focus"
xdotool key Return
wait_until 20 '[ -z "$(message_box)" ]' || fail "the message box did not close"

# "Extras" → "Optionen...": the focus starts on "Strukturaktionen sperren"; two steps on is the
# letter box, where a typed letter replaces the letter.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key alt+e o
wait_until 20 'xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not open"
dialog=$(xdotool search --onlyvisible --name '^Optionen$' | head -n1)
wait_focus "$dialog" || fail "the options dialog did not get the focus"
xdotool key Tab Tab k Return
wait_until 20 '! xdotool search --onlyvisible --name "^Optionen\$"' || fail "the options dialog did not close"
wait_until 20 'grep -q "^KeyActivate=K" "$work/config/Zorvex/Zorvex.conf"' || fail "the letter K was not stored at OK"

start_other_application
xdotool key ctrl+alt+k
wait_until 20 'is_active "$window"' || fail "ALT+CTRL+K did not bring the window forward after OK"
# Anything told at the OK would have come before the key press was handled.
[ -z "$(message_box)" ] || fail "a message box is open after the free letter was chosen"
[ "$(told)" = 1 ] || fail "the held combination was told $(told) times"
if grep 'Hotkey:' "$protocol" | grep -qv 'ALT+STRG+L'; then fail "another combination was told as held"; fi

echo PASS
