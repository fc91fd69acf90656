#!/usr/bin/env bash
# Delete on the selected clip asks once and takes node and file; Ctrl+Z brings both back, in their
# place; a later "Beenden" leaves no file of the trash behind.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
copy_numbered 3
cp "$profile/C2.zvc" "$work/C2.before"

# The middle clip, chosen with the keys, deleted.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key End Up
xdotool key Delete
wait_dialog '^Clip löschen$' || fail "Delete asked no question"
xdotool key alt+j # "Ja"
wait_until 20 '[ "$(tree_order)" = 1,3 ]' || fail "the clip was not deleted (tree: $(tree_order))"
[ ! -e "$profile/C2.zvc" ] || fail "the clip file stayed"

bring_to_front "$window" || fail "the main window did not come back to the front"
xdotool key ctrl+z
wait_until 20 '[ "$(tree_order)" = 1,2,3 ]' || fail "Ctrl+Z did not bring the clip back in its place (tree: $(tree_order))"
cmp -s "$profile/C2.zvc" "$work/C2.before" || fail "the clip file did not come back as it was"

# Deleted again and the program ended: the file is gone for good, and nothing is left aside.
xdotool key End Up Delete
wait_dialog '^Clip löschen$' || fail "the second Delete asked no question"
xdotool key alt+j
wait_until 20 '[ "$(tree_order)" = 1,3 ]' || fail "the second delete did not happen (tree: $(tree_order))"
bring_to_front "$window" || fail "the main window did not come to the front at the end"
xdotool key alt+d b # "Datei" → "Beenden"
wait_until 30 '! kill -0 "$korbalo_pid"' || fail "the program did not end"
leftover=$(find "$profile" -name '*.geloescht')
[ -z "$leftover" ] || fail "files of the trash outlived the program: $leftover"
[ ! -e "$profile/C2.zvc" ] || fail "the deleted clip's file came back at the end"

echo PASS
