#!/usr/bin/env bash
# The desktop clipboard and the program: text and an image copied in other applications become
# clips with every format (automatic capture on); a restored clip is served to other
# applications target by target, each read from the clip file only when asked for; a copy while
# a dialog is open is captured once the dialog has closed.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

record_of() { python3 "$here/clipfiles.py" data "$1" "$2"; }
records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }

# ---- text ----
text='Grüße aus Köln – 1 € fürs Büro'
printf '%s' "$text" | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the copied text became no clip"
clip=$(clip_files | head -n1)
wait_until 20 'records_of "$clip" | grep -q OemText' || fail "clip file incomplete"
# xclip offers its text as UTF8_STRING alone: that target is kept under its own name.
[ "$(records_of "$clip")" = "UTF8_STRING,Unicode,LOCALE,Text,OemText" ] ||
    fail "formats of the text clip: $(records_of "$clip")"
cmp <(record_of "$clip" Text) <(printf '%s' "$text" | iconv -f UTF-8 -t CP1252; printf '\0') ||
    fail "the \"Text\" record does not hold the text in Windows-1252"
cmp <(record_of "$clip" UTF8_STRING) <(printf '%s' "$text") || fail "the UTF8_STRING record differs"
cmp <(record_of "$clip" Unicode) <(printf '%s' "$text" | iconv -f UTF-8 -t UTF-16LE; printf '\0\0') ||
    fail "the \"Unicode\" record differs"
[ "$(stat -c %a "$clip")" = 600 ] || fail "clip file readable by others"

# ---- an image ----
python3 "$here/clipfiles.py" png "$work/picture.png" 37 23
xclip -selection clipboard -t image/png -i "$work/picture.png"
wait_until 20 '[ "$(clip_count)" -eq 2 ]' || fail "the copied image became no clip"
image_clip=$(clip_files | grep -vx "$clip")
wait_until 20 'records_of "$image_clip" | grep -q Bitmap' || fail "image clip incomplete"
[ "$(records_of "$image_clip")" = "image/png,DIB,Bitmap" ] || fail "formats of the image clip: $(records_of "$image_clip")"
cmp <(record_of "$image_clip" image/png) "$work/picture.png" || fail "the image/png record differs"
python3 "$here/clipfiles.py" dib "$image_clip" "$work/picture.png" || fail "the DIB does not show the image"

# ---- restore: the selected (last captured) clip goes back on the clipboard ----
# The text clip: select it with the keyboard (the image clip is selected after its capture).
bring_to_front "$window" || fail "the main window did not come to the front"
# "Bearbeiten" → "&Kopieren in Zwischenablage"
xdotool key Up alt+b k
# The program owns the clipboard once xclip's selection has gone to it.
wait_until 20 'xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex' ||
    fail "the restored clip is not on the clipboard: $(xclip -selection clipboard -o -t TARGETS 2>&1)"
targets=$(xclip -selection clipboard -o -t TARGETS)
for target in text/plain application/x-zorvex UTF8_STRING; do
    grep -qx "$target" <<<"$targets" || fail "target $target missing: $targets"
done
if grep -qx "Text" <<<"$targets"; then fail "a predefined format went out under its own name"; fi
# Every read of a record opens the clip file by name: watch the opens while others paste.
strace -f -qq -e trace=openat -o "$work/opens.trace" -p "$korbalo_pid" &
strace_pid=$!
pids+=($strace_pid)
wait_until 20 'all_traced "$korbalo_pid"' || fail "strace did not attach"
cmp <(xclip -selection clipboard -o -t text/plain) <(printf '%s' "$text") || fail "text/plain read back differs"
cmp <(xclip -selection clipboard -o -t UTF8_STRING) <(printf '%s' "$text") || fail "UTF8_STRING read back differs"
cmp <(xclip -selection clipboard -o -t application/x-zorvex) <(printf '\1\0\0\0') || fail "the marker differs"
kill -INT "$strace_pid"
wait "$strace_pid" 2>/dev/null || true
# (the quick pick's index reads the other clips' texts in the background meanwhile)
opened=$(grep -cF "\"$clip\"" "$work/opens.trace" || true)
# UTF8_STRING is its own record, text/plain comes from "Unicode": each read once and then held
# by the clipboard; none of the clip's three other records is read, and the marker is not in
# the file.
[ "$opened" -eq 2 ] || fail "$opened reads of the clip file for the text: $(grep zvc "$work/opens.trace")"

# ---- a copy while a dialog is open is captured once, when the dialog has closed ----
# (and the restored clip is not captured again): the program handles clipboard changes in their
# order, so once the copy made after the dialog has become a clip, any of those would have become one.
bring_to_front "$window" || fail "the main window did not come to the front"
xdotool key ctrl+e
wait_dialog '^Clip-Eigenschaften$' || fail "the clip properties did not open or get the focus"
printf 'kopiert bei offenem Dialog' | xclip -selection clipboard -i
wait_until 20 'xclip -selection clipboard -o -t TARGETS | grep -qx UTF8_STRING' || fail "xclip did not take the clipboard"
wait_focus "$dialog" || fail "the clip properties lost the focus"
xdotool key Escape
wait_until 20 '! xdotool search --onlyvisible --name "^Clip-Eigenschaften\$"' || fail "the dialog did not close"
clips_holding() {
    local file
    for file in $(clip_files); do
        [ "$(python3 "$here/clipfiles.py" data "$file" UTF8_STRING 2>/dev/null)" = "$1" ] && echo "$file"
    done
    return 0
}
wait_until 20 '[ -n "$(clips_holding "kopiert bei offenem Dialog")" ]' ||
    fail "the copy made while the dialog was open was not captured after it closed"
# The next copy is captured as usual.
printf 'wieder erfasst' | xclip -selection clipboard -i
wait_until 20 '[ -n "$(clips_holding "wieder erfasst")" ]' || fail "a copy after the dialog closed was not captured"
[ "$(clips_holding "kopiert bei offenem Dialog" | wc -l)" -eq 1 ] || fail "the copy made while the dialog was open was captured twice"
[ "$(clip_count)" -eq 4 ] || fail "$(clip_count) clips: the restored clip was captured again"

echo PASS
