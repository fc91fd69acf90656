#!/usr/bin/env bash
# A drag in the tree that does not start (no Shift or Ctrl held) and ends on another row leaves
# that row selected: the window follows it as after a click, so "Kopieren in Zwischenablage"
# (Ctrl+C) acts on the clip now shown selected.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

order() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | cut -f1 | paste -sd, -; }
for copy in 1 2; do
    printf 'Kopie %s' "$copy" | xclip -selection clipboard -i
    wait_until 20 '[ "$(order)" = "$(seq -s, 1 "$copy")" ]' || fail "copy $copy became no clip (tree: $(order))"
done
ours() { xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex; }
ours && fail "the program holds the clipboard before any clip was restored"

# The profile (first row) selected with the keys, then a left-button drag from it onto the first
# clip in steps, as a hand moves: past the drag distance the drag is refused.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key Home
# Rows of the tree, in the window: below the menu, the toolbar and the title strip.
x=74 first_row=81 row_height=19
xdotool mousemove --window "$window" "$x" "$first_row" mousedown 1
for dy in 4 14 $((row_height - 2)) "$row_height"; do
    xdotool mousemove --window "$window" "$x" $((first_row + dy))
done
xdotool mouseup 1
xdotool key ctrl+c
wait_until 10 ours || fail "Ctrl+C after the refused drag did not put the clip shown selected on the clipboard"

echo PASS
