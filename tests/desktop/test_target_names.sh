#!/usr/bin/env bash
# An office suite's targets come back as they were offered: a long object-descriptor name whole,
# two text targets differing only in letter case as two, each with its own bytes; a PIXMAP (an X
# resource id, stale once the owner lets go) is neither kept nor served, nor as image/ppm; nor is
# the suite's mark of its process id (the same process would take the restored clip for its own
# copy and paste its last copy instead).
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

long_name="application/x-openoffice-objectdescriptor-xml;windows_formatname=\"Star Object Descriptor (XML)\";classname=\"47BBB4CB-CE4C-4E80-A591-42D9AE74950F\";typename=\"calc8\";viewaspect=\"1\";width=\"16999\";height=\"2995\";posx=\"0\";posy=\"0\";$(printf 'x%.0s' $(seq 1 67))"
[ "${#long_name}" -eq 290 ] || fail "the long name has ${#long_name} characters"

/usr/bin/python3 "$here/names_owner.py" "$long_name" >"$work/owner.txt" 2>"$work/owner.log" &
owner=$!
pids+=($owner)
wait_until 10 'grep -qx owner "$work/owner.txt"' || fail "the owner did not take the clipboard"
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the copy was not captured"
# Restoring takes the clipboard from the owner: its resource is gone from then on.
restore_newest_clip
wait_until 10 '! kill -0 "$owner" 2>/dev/null' || fail "the owner kept the clipboard"

offered=$(xclip -selection clipboard -o -t TARGETS)
for target in "$long_name" "text/plain;charset=utf-8" "text/plain;charset=UTF-8"; do
    grep -qxF -- "$target" <<<"$offered" || fail "not offered after the restore: ${target:0:60}... in: $offered"
done
for target in PIXMAP image/ppm; do
    ! grep -qxF -- "$target" <<<"$offered" || fail "a stale $target is offered after the restore"
done
! grep -q "^application/x-libreoffice-internal-id-" <<<"$offered" || fail "the owner's process id is offered after the restore: $offered"
cmp <(xclip -selection clipboard -o -t "$long_name") <(printf '%s' "<descriptor/>") ||
    fail "the long-named target's bytes differ"
cmp <(xclip -selection clipboard -o -t "text/plain;charset=utf-8") <(printf '%s' "klein geschrieben") ||
    fail "the lower-case text target's bytes differ"
cmp <(xclip -selection clipboard -o -t "text/plain;charset=UTF-8") <(printf '%s' "GROSS GESCHRIEBEN") ||
    fail "the upper-case text target's bytes differ"
echo PASS
