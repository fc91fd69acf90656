#!/usr/bin/env bash
# A Wayland source offering thousands of types (sway's data control): of a content that reaches the
# program only the first types are taken; a content whose announcement makes the compositor drop
# the program's connection ends no capture for good: the program says once that the connection
# was lost, connects again, says once that it is back, and captures the next copies from Wayland
# and from X.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"
: "${KORBALO_WAYLAND_SOURCE:?}"

start_sway
prepare_profile
protocol="$work/app/protokol.txt"
lost='Zwischenablage: Die Verbindung zur Wayland-Zwischenablage ist abgerissen: Bis sie wieder besteht, wird nichts erfasst. Korbalo verbindet sich von selbst neu.'
restored='Zwischenablage: Die Verbindung zur Wayland-Zwischenablage besteht wieder: Kopiertes wird wieder erfasst.'
told() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -cF "$1" || true; }
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG
start_wayland_window

record() { python3 "$here/clipfiles.py" data "$1" "$2"; }
newest_clip() { clip_files | tail -n1; }
record_count() { python3 "$here/clipfiles.py" records "$1" | wc -l; }
# The clips the tree file holds: each is there once its capture has ended.
saved_clips() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | wc -l; }

# offer COUNT WIDTH: the hostile source holds the clipboard with COUNT types of WIDTH characters.
offer() {
    "$KORBALO_WAYLAND_SOURCE" types "$1" "$2" >"$work/source.out" 2>"$work/source.log" &
    source_pid=$! # ends with its compositor at the latest
    wait_until 60 'grep -qx offered "$work/source.out"' || fail "the source did not offer its $1 types"
}

# Short names: the compositor's announcement fits the connection. The clip holds the text (its
# record and the four text formats made of it) and no more than 256 of the types.
offer 6000 8
wait_until 60 '[ "$(saved_clips)" -eq 1 ]' || fail "the content of 6000 types became no clip"
clip=$(newest_clip)
wait_until 20 '[ "$(record "$clip" text/plain)" = "vom Testprogramm" ]' || fail "the clip of 6000 types lacks the text"
[ "$(record "$clip" x/00000a)" = x/00000a ] || fail "the clip lacks the first type"
[ "$(record_count "$clip")" -le $((256 + 5)) ] || fail "the clip holds $(record_count "$clip") records"
[ "$(told "$lost")" -eq 0 ] || fail "the connection was lost over 6000 short types"
# The source goes, and its content with it.
kill "$source_pid"
wait "$source_pid" 2>/dev/null || true

# Long names: their announcement is more than a connection holds at once, and sway drops a client
# that does not read it while it is sent (the program is held still meanwhile, so that it cannot;
# any other client may be dropped as well, the source too). The source ends once sway has sent it,
# and the copy after it is there before the program goes on.
kill -STOP "$korbalo_pid"
# (on a busy machine sway may not get a source's announcement through: it is tried again)
offered=0
for attempt in 1 2 3; do
    "$KORBALO_WAYLAND_SOURCE" types 6000 200 >"$work/source.out" 2>"$work/source.log" &
    source_pid=$!
    wait_until 20 'grep -qx offered "$work/source.out" || ! kill -0 "$source_pid"' || true
    grep -qx offered "$work/source.out" && offered=1
    kill -KILL "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
    [ "$offered" -eq 1 ] && break
done
# (a client that joins while the long types are still the selection may be dropped in turn)
taken=0
for attempt in 1 2 3 4 5; do
    printf 'danach' | wl_copy
    wait_until 5 '[ "$(wl-paste -n)" = danach ]' && taken=1 && break
done
kill -CONT "$korbalo_pid"
[ "$offered" -eq 1 ] || fail "the source did not offer its 6000 long types"
[ "$taken" -eq 1 ] || fail "the copy after the long types did not take the clipboard"
wait_until 60 '[ "$(told "$lost")" -ge 1 ]' || fail "the lost connection was not told"
wait_until 60 '[ "$(saved_clips)" -eq 2 ] && [ "$(record "$(newest_clip)" text/plain)" = "danach" ]' ||
    fail "the Wayland copy after the lost connection was not captured"
[ "$(told "$restored")" -eq 1 ] || fail "the restored connection was told $(told "$restored") times"
# sway hands an X copy to Wayland while an X window has the focus.
focus_x_window '^Korbalo$'
printf 'aus X' | xclip -selection clipboard -i
wait_until 60 '[ "$(saved_clips)" -eq 3 ] && [ "$(record "$(newest_clip)" "text/plain;charset=utf-8")" = "aus X" ]' ||
    fail "the X copy after the lost connection was not captured"
[ "$(told "$lost")" -eq 1 ] || fail "the lost connection was told $(told "$lost") times"
