#!/usr/bin/env bash
# An application that owns the clipboard and never answers for one of its formats: the capture
# waits for that format as long as the application holds the clipboard — the progress window says
# so and the program answers meanwhile —; "Abbrechen" keeps the formats that came before it, and
# an owner that ends during the wait ends it as well.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG

protocol="$work/app/protokol.txt"
waits() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -cF "Erfassen: application/x-haengt: Warten auf die Anwendung ..." || true; }
progress_window() { xdotool search --onlyvisible --name '^Erfassen$' 2>/dev/null | head -n1; }
records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }
saved_clips() { python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | wc -l; }

# start_stalled NAME: the stalled owner, its output in $work/NAME.txt ($owner).
start_stalled() {
    owner_out="$work/$1.txt"
    /usr/bin/python3 "$here/stalled_owner.py" "Antwort ohne Hänger" application/x-haengt >"$owner_out" 2>"$work/$1.log" &
    owner=$!
    pids+=($owner)
    wait_until 20 'grep -qx owner "$owner_out"' || fail "the stalled owner did not take the clipboard"
}

# 1. Abbrechen keeps the text targets that came before the stalled one.
start_stalled first
wait_until 30 '[ "$(waits)" -ge 1 ]' || fail "the program did not say that it waits for the stalled format"
wait_until 20 '[ -n "$(progress_window)" ]' || fail "no progress window during the wait"
/usr/bin/python3 "$here/trickling_owner.py" ping "$window" || fail "the main window does not answer during the wait"
progress=$(progress_window)
wait_focus "$progress" || fail "the progress window did not get the focus"
xdotool key --clearmodifiers Return
wait_until 20 '[ "$(saved_clips)" -eq 1 ]' || fail "no clip after Abbrechen"
clip=$(clip_files | head -n1)
[ "$(records_of "$clip")" = "UTF8_STRING,text/plain;charset=utf-8" ] ||
    fail "the cancelled clip holds other than the formats before the stalled one: $(records_of "$clip")"
kill -0 "$owner" || fail "the stalled owner ended"

# 2. The owner ends during the wait: the wait ends, and what came before it stays.
start_stalled second
wait_until 30 '[ "$(waits)" -ge 2 ]' || fail "the program did not wait for the second stalled owner"
kill "$owner"
wait_until 30 '[ "$(saved_clips)" -eq 2 ]' || fail "no clip after the stalled owner ended"
clip=$(clip_files | tail -n1)
records=$(records_of "$clip")
[[ "$records" == "UTF8_STRING,text/plain;charset=utf-8"* ]] || fail "the clip lost the formats before the wait: $records"
grep -q "application/x-haengt" <<<"$records" && fail "a format that never came has a record: $records"
cmp <(python3 "$here/clipfiles.py" data "$clip" "text/plain;charset=utf-8") <(printf '%s' "Antwort ohne Hänger") ||
    fail "the text of the owner differs"
wait_until 10 '[ -z "$(progress_window)" ]' || fail "the progress window stayed"
kill -0 "$korbalo_pid" || fail "the program ended"
bring_to_front "$window" || fail "the program does not respond any more"
echo PASS
