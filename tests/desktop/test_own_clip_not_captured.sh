#!/usr/bin/env bash
# Ctrl+V ("Clip erfassen") right after a clip went back on the clipboard takes nothing: the
# content is the program's own, so no second clip is made of it.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
copy_numbered 2

restore_newest_clip
# Keys are handled in their order: once the search dialog is up, Ctrl+V has had its effect.
xdotool key ctrl+v ctrl+F3
wait_dialog '^Suchen$' || fail "the search did not open after Ctrl+V"
[ "$(tree_order)" = 1,2 ] || fail "Ctrl+V captured the program's own clip again (tree: $(tree_order))"
xdotool key Escape
wait_until 20 '[ -z "$(visible_window_named "^Suchen$")" ]' || fail "the search did not close"

# A foreign copy after that is captured as before.
printf 'fremd' | xclip -selection clipboard -i
wait_until 20 '[ "$(tree_order)" = 1,2,3 ]' || fail "the foreign copy became no clip (tree: $(tree_order))"
echo PASS
