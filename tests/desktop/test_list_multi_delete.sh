#!/usr/bin/env bash
# Two clips marked in the list with a click and a Ctrl+click, deleted with one question and one
# Delete; Ctrl+Z brings both back with their files.
source "$(dirname "$0")/desktop_lib.sh"

start_display
# A window of 800 × 500 at the top left with the tree 200 pixels wide: the rows of the list lie
# where the clicks below expect them.
prepare_profile MainLeft=0 MainTop=0 MainWidth=12000 MainHeight=7500 Splitter=3000
KORBALO_TEST_AUTODETECT=1 start_korbalo
copy_numbered 3

# The profile's contents in the details view: one row a clip, 18 pixels apart.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key Home alt+a d # "Ansicht" → "Detailliste"
xdotool mousemove --window "$window" 240 97 click 1
xdotool keydown ctrl mousemove --window "$window" 240 133 click 1 keyup ctrl
xdotool key Delete
wait_dialog '^Clips löschen$' || fail "Delete did not ask once for the marked clips"
xdotool key alt+j # "Ja"
wait_until 20 '[ "$(tree_order)" = 2 ]' || fail "the marked clips were not deleted (tree: $(tree_order))"
[ ! -e "$profile/C1.zvc" ] && [ ! -e "$profile/C3.zvc" ] || fail "files of the deleted clips stayed: $(clip_files)"
[ -e "$profile/C2.zvc" ] || fail "the clip that was not marked lost its file"

bring_to_front "$window" || fail "the main window did not come back to the front"
xdotool key ctrl+z
wait_until 20 '[ "$(tree_order)" = 1,2,3 ]' || fail "Ctrl+Z did not bring both clips back (tree: $(tree_order))"
[ "$(clip_count)" -eq 3 ] || fail "the files did not come back: $(clip_files)"

echo PASS
