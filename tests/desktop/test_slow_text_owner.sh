#!/usr/bin/env bash
# Text from an owner that answers late or never, with the first-run choice of formats ("Text" and
# "DIB": the text is read first to see whether Windows-1252 holds it): the program says that it
# waits, with "Abbrechen", and answers meanwhile; the late text becomes its clip; "Abbrechen" ends
# the wait for the mute owner without a clip, and the next copy is captured.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile UnknownFormats=5
KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG

protocol="$work/app/protokol.txt"
waits_for() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -cF "Erfassen: $1: Warten auf die Anwendung ..." || true; }
progress_window() { xdotool search --onlyvisible --name '^Erfassen$' 2>/dev/null | head -n1; }
newest_text() { python3 "$here/clipfiles.py" data "$(clip_files | tail -n1)" Text; }
ping() { /usr/bin/python3 "$here/trickling_owner.py" ping "$1"; }

printf 'Grüße, spät' >"$work/late.txt"

# 1. Late: silent longer than a transfer may stall, and until the test has seen the program wait.
/usr/bin/python3 "$here/text_owner.py" --silence 6 --until "$work/release" UTF8_STRING="$work/late.txt" \
    >"$work/late.out" 2>"$work/late.log" &
pids+=($!)
wait_until 20 'grep -qx owner "$work/late.out"' || fail "the late owner did not take the clipboard"
wait_until 20 'grep -qx "silent UTF8_STRING" "$work/late.out"' || fail "the text was not asked for"
wait_until 20 '[ "$(waits_for UTF8_STRING)" -ge 1 ]' || fail "the program did not say that it waits for the text"
wait_until 20 '[ -n "$(progress_window)" ]' || fail "no progress window while the text is awaited"
ping "$window" || fail "the main window does not answer while the text is awaited"
ping "$(progress_window)" || fail "the progress window does not answer"
touch "$work/release"
wait_until 30 '[ "$(clip_count)" -eq 1 ]' || fail "the late text became no clip"
wait_until 10 'cmp -s <(newest_text) <(printf "Gr\xfc\xdfe, sp\xe4t\0")' || fail "the late text's clip holds: $(newest_text | od -c | head -n2)"
wait_until 10 '[ -z "$(progress_window)" ]' || fail "the progress window stayed after the capture"

# 2. Mute: the wait lasts until "Abbrechen" (the default button), and leaves no clip.
/usr/bin/python3 "$here/text_owner.py" --mute UTF8_STRING="$work/late.txt" >"$work/mute.out" 2>"$work/mute.log" &
mute=$!
pids+=($mute)
wait_until 20 'grep -qx "asked UTF8_STRING" "$work/mute.out"' || fail "the mute owner was not asked for its text"
wait_until 20 '[ "$(waits_for UTF8_STRING)" -ge 2 ]' || fail "the program did not say that it waits for the mute owner"
wait_until 20 '[ -n "$(progress_window)" ]' || fail "no progress window while the mute owner is awaited"
ping "$window" || fail "the main window does not answer while the mute owner is awaited"
progress=$(progress_window)
wait_focus "$progress" || fail "the progress window did not get the focus"
xdotool key --clearmodifiers Return
wait_until 10 '[ -z "$(progress_window)" ]' || fail "the progress window stayed after Abbrechen"
wait_until 10 '[ "$(clip_count)" -eq 1 ]' || fail "the cancelled capture left a clip file"
kill -0 "$mute" || fail "the mute owner ended"

# 3. The next copy is captured as usual.
printf 'danach' | xclip -selection clipboard -i
wait_until 30 '[ "$(clip_count)" -eq 2 ]' || fail "the copy after the mute owner was not captured"
wait_until 10 'cmp -s <(newest_text) <(printf "danach\0")' || fail "the copy after holds: $(newest_text | od -c | head -n2)"
echo PASS
