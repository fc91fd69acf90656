#!/usr/bin/env bash
# Shift+F6 and Shift+F5 move the selected clip up and down among its siblings, pressed as one
# quick chord (xdotool lets go of Shift before the function key) as well as with Shift held.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

# Clip numbers of the tree file in the order of the tree.
order() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | cut -f1 | paste -sd, -; }
for copy in 1 2; do
    printf 'Kopie %s' "$copy" | xclip -selection clipboard -i
    wait_until 20 '[ "$(order)" = "$(seq -s, 1 "$copy")" ]' || fail "copy $copy became no clip (tree: $(order))"
done

# The newest clip is selected after its capture.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key shift+F6
wait_until 10 '[ "$(order)" = 2,1 ]' || fail "the quick chord Shift+F6 did not move the clip up (tree: $(order))"
xdotool key shift+F5
wait_until 10 '[ "$(order)" = 1,2 ]' || fail "the quick chord Shift+F5 did not move the clip down (tree: $(order))"
xdotool keydown shift key F6 keyup shift
wait_until 10 '[ "$(order)" = 2,1 ]' || fail "Shift+F6 with Shift held did not move the clip up (tree: $(order))"

echo PASS
