#!/usr/bin/env bash
# The program killed (SIGKILL) in the middle of a burst of copies, at several moments: before the
# tree of the captures so far was saved, after a save with further captures waiting, after one
# capture. Each time the tree file loads and every clip in it has its file; the next run captures
# under numbers no clip file had, so the files of captures the tree did not name yet stay as they
# were, and it finds every one of them: a clip of its tree file from then on, or told as a file
# that does not read as a clip.
set -euo pipefail
: "${KORBALO_SOURCE_DIR:?}"
source "$KORBALO_SOURCE_DIR/tests/desktop/desktop_lib.sh"
clipfiles="$KORBALO_SOURCE_DIR/tests/desktop/clipfiles.py"

tree_clips() { python3 "$clipfiles" clips "$profile/Zorvex.zvp" | cut -f1; }
copies=0
copy() { # one copy more, captured once its clip file is there
    local before
    before=$(clip_count)
    copies=$((copies + 1))
    printf 'Kopie %s' "$copies" | xclip -selection clipboard -i >/dev/null 2>&1
    wait_until 30 '[ "$(clip_count)" -gt "$before" ]' || fail "copy $copies became no clip"
}
# Every clip of the tree file has its file; the files seen before a kill are unchanged.
check() {
    local number
    tree_clips >"$work/tree.txt" || fail "$1: the tree file does not load"
    while read -r number; do
        [ -f "$profile/C$number.zvc" ] || fail "$1: clip $number of the tree has no file"
    done <"$work/tree.txt"
    if [ -s "$work/sums" ]; then
        (cd "$profile" && sha256sum --quiet -c "$work/sums") || fail "$1: a clip file of an earlier run was overwritten"
    fi
    (cd "$profile" && sha256sum C*.zvc) >"$work/sums"
}
# After a start: every clip file on disk is a clip of the tree file or told in the program's log.
unfound() {
    local file
    tree_clips >"$work/found.txt" 2>/dev/null || true
    for file in $(clip_files); do
        file=$(basename "$file")
        grep -qx "${file//[^0-9]/}" "$work/found.txt" || grep -q "[ ,]$file\b" "$work/korbalo.log" || echo "$file"
    done
}
check_found() {
    wait_until 30 '[ -z "$(unfound)" ]' || fail "$1: clip files neither in the tree nor told: $(unfound | paste -sd' ' -)"
    check "$1"
}
kill_now() {
    kill -KILL "$korbalo_pid"
    wait "$korbalo_pid" 2>/dev/null || true
}

start_display
prepare_profile

# 1. Three quick copies, killed before their tree is saved.
KORBALO_TEST_AUTODETECT=1 start_korbalo
copy && copy && copy
kill_now
check "killed before the save"

# 2. The tree saved, two more copies waiting for the next save.
KORBALO_TEST_AUTODETECT=1 start_korbalo
check_found "started after the kill before the save"
saved=$(tree_clips | wc -l)
copy
wait_until 30 '[ "$(tree_clips | wc -l)" -gt "$saved" ]' || fail "the capture's tree was not saved"
copy && copy
kill_now
check "killed with captures waiting after a save"

# 3. A kill right after one capture, then a run that ends normally: every copy of it is in the
# tree, under a number of its own.
KORBALO_TEST_AUTODETECT=1 start_korbalo
check_found "started after the kill with captures waiting"
copy
kill_now
check "killed after one capture"
KORBALO_TEST_AUTODETECT=1 start_korbalo
check_found "started after the kill after one capture"
copy && copy
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key alt+F4
wait_until 30 '! kill -0 "$korbalo_pid" 2>/dev/null' || fail "the program did not end"
wait "$korbalo_pid" 2>/dev/null || true
check "after the normal end"
[ "$(clip_count)" -eq "$copies" ] || fail "$copies copies, but clip files: $(clip_files | paste -sd' ' -)"
last=$(tree_clips | tail -n 2 | paste -sd, -)
newest=$(clip_files | sed 's/.*C\([0-9]*\)\.zvc/\1/' | sort -n | tail -n 2 | paste -sd, -)
[ "$last" = "$newest" ] || fail "the last run's clips $last are not the newest files $newest"
echo PASS
