#!/usr/bin/env bash
# A profile's rules with the real clipboard: at most three clips (the oldest goes after a capture)
# and a copy equal to the newest clip moving that clip to the top instead of making a second one.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
sed -i "/^File1=/a MaxClips1=3\nJoinEqual1=1" "$work/config/Zorvex/Zorvex.conf"
KORBALO_TEST_AUTODETECT=1 start_korbalo

copy() { printf '%s' "$1" | xclip -selection clipboard -i; }

copy eins
wait_until 20 '[ "$(tree_order)" = 1 ]' || fail "the first copy became no clip (tree: $(tree_order))"
copy zwei
wait_until 20 '[ "$(tree_order)" = 1,2 ]' || fail "the second copy became no clip (tree: $(tree_order))"
copy eins # equal to an older clip only: a clip of its own
wait_until 20 '[ "$(tree_order)" = 1,2,3 ]' || fail "a copy equal to an older clip was not kept (tree: $(tree_order))"
cp "$profile/C3.zvc" "$work/eins"

copy eins # equal to the newest clip: that clip comes to the top, under the next number
wait_until 20 '[ "$(tree_order)" = 1,2,4 ]' || fail "the equal copy did not move the newest clip up (tree: $(tree_order))"
[ "$(clip_count)" -eq 3 ] || fail "the equal copy left a second file: $(clip_files)"
cmp -s "$profile/C4.zvc" "$work/eins" || fail "the moved clip does not hold the copy"

copy vier # the fourth clip: the oldest goes
wait_until 20 '[ "$(tree_order)" = 2,4,5 ]' || fail "the limit did not remove the oldest clip (tree: $(tree_order))"
[ ! -e "$profile/C1.zvc" ] || fail "the oldest clip's file stayed"
[ "$(clip_count)" -eq 3 ] || fail "more than three clip files: $(clip_files)"

echo PASS
