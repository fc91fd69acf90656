#!/usr/bin/env bash
# In a Wayland session without data control (weston): a burst of copies in a Wayland program, each
# made while the program may still read the one before. weston's bridge to X answers every
# request with the copy of that moment, yet no clip holds formats of two copies, and the last copy
# becomes a clip of its own with every text target X offers for it.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_display
start_weston
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

copies=20
label() { printf 'Kopie %02d' "$1"; }
# Half a megabyte of the label: long enough that the next copy comes while the program reads.
text_of() { { yes "$(label "$1")" || true; } | head -c $((512 << 10)); }
# Each copy once X was told of the one before (weston takes the clipboard of X anew for every
# copy): they come in their order, as fast as the compositor hands them over. Nothing reads the
# X clipboard but the program meanwhile: weston's bridge serves one transfer at a time, and two
# at once break XWayland.
/usr/bin/python3 "$here/owner_changes.py" >"$work/owners.txt" 2>"$work/owners.log" &
pids+=($!)
wait_until 20 'grep -q ready "$work/owners.txt"' || fail "the owner changes are not followed"
owners() { grep -c owner "$work/owners.txt" || true; }
for ((copy = 1; copy <= copies; copy++)); do
    before=$(owners)
    text_of "$copy" | wl_copy
    wait_until 20 '[ "$(owners)" -gt "$before" ]' || fail "copy $copy did not reach X"
done
last=$(label "$copies")

texts() { python3 "$here/clipfiles.py" texts "$1"; }
# The clips the tree file lists (each complete once it is listed), by their numbers.
listed() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | cut -f1; }
last_listed_holds() {
    local number held
    number=$(listed | tail -n1)
    [ -n "$number" ] && held=$(texts "$profile/C$number.zvc") && grep -q "	$last" <<<"$held"
}
wait_until 120 last_listed_holds || fail "the last copy became no clip (clips: $(listed | paste -sd, -))"

for number in $(listed); do
    file="$profile/C$number.zvc"
    held=$(texts "$file")
    [ -n "$held" ] || fail "clip $number holds no text: $(python3 "$here/clipfiles.py" records "$file")"
    [ "$(cut -f2 <<<"$held" | sort -u | wc -l)" -eq 1 ] ||
        fail "clip $number mixes copies: $(cut -f1,3 <<<"$held" | paste -sd';' -)"
done

# Whole: every text target X lists for the last copy, and the text formats made from it.
file="$profile/C$(listed | tail -n1).zvc"
held=$(texts "$file")
expected=$(text_of "$copies" | sha256sum | cut -d' ' -f1)
# weston's bridge at times never answers one of them after a burst; what it does not serve to
# xclip either is no target the program could have kept.
served_by_bridge() { [ "$(timeout 30 xclip -selection clipboard -o -t "$1" 2>/dev/null | sha256sum | cut -d' ' -f1)" = "$expected" ]; }
for target in $(xclip -selection clipboard -o -t TARGETS | grep -vxE 'TARGETS|TIMESTAMP|MULTIPLE|SAVE_TARGETS') \
    Unicode Text; do
    grep -qx "$target	$expected	.*" <<<"$held" && continue
    case $target in Unicode | Text) false ;; *) ! served_by_bridge "$target" ;; esac ||
        fail "the last copy's clip lacks $target: $(cut -f1,3 <<<"$held" | paste -sd';' -)"
    echo "(weston's bridge did not serve $target)"
done
echo "clips: $(listed | wc -l) of $copies copies"
