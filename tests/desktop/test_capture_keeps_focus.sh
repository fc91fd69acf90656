#!/usr/bin/env bash
# Automatic capture with "Dialogbox nach Erfassen" on: copies in another application become clips
# one after the other, no clip properties open and the application in front keeps the keyboard.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile EditPropAfterSnap=1
KORBALO_TEST_AUTODETECT=1 start_korbalo
start_other_application

for copy in 1 2 3; do
    printf 'Kopie %s' "$copy" | xclip -selection clipboard -i
    wait_until 20 '[ "$(clip_count)" -eq "$copy" ]' || fail "copy $copy became no clip ($(clip_count) clips)"
    # A dialog opened by the capture would still be open: nobody closes it.
    [ -z "$(xdotool search --onlyvisible --name '^Clip-Eigenschaften$' 2>/dev/null)" ] ||
        fail "the clip properties opened after copy $copy"
    is_active "$other" || fail "the other application lost the focus after copy $copy (active: $(active_window))"
done

echo PASS
