#!/usr/bin/env bash
# A restored clip with a large format is served in chunks of 1 MB (INCR) straight from the
# clip's data (a length no chunk divides): byte-exact to one reader, to two readers at once, to
# others while a reader that stopped halfway holds its transfer open, and again after a transfer
# whose clip file was cut short meanwhile.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

head -c $(((5 << 20) + 1)) /dev/urandom >"$work/large.bin"
xclip -selection clipboard -t application/x-gross -i "$work/large.bin"
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the large format became no clip"
clip=$(clip_files | head -n1)
wait_until 20 '[ "$(stat -c %s "$clip")" -gt $((5 << 20)) ]' || fail "the clip file stays incomplete"

restore_newest_clip

read_into() { xclip -selection clipboard -o -t application/x-gross >"$1"; }
read_into "$work/one.bin" || fail "xclip could not read the large format"
cmp -s "$work/one.bin" "$work/large.bin" || fail "the large format came back with other bytes"

read_into "$work/a.bin" & first=$!
read_into "$work/b.bin" & second=$!
wait "$first" && wait "$second" || fail "one of two readers at once failed"
cmp -s "$work/a.bin" "$work/large.bin" && cmp -s "$work/b.bin" "$work/large.bin" ||
    fail "two readers at once got other bytes"

# A reader that stops after the first chunk: the others are served all the same.
/usr/bin/python3 "$here/stalled_reader.py" application/x-gross >"$work/stalled.txt" & stalled=$!
pids+=($stalled)
wait_until 20 '[ -s "$work/stalled.txt" ]' || fail "the stalled reader got no answer"
[ "$(cat "$work/stalled.txt")" = "incr $(((5 << 20) + 1)) $((1 << 20))" ] ||
    fail "not sent in chunks of 1 MB: $(cat "$work/stalled.txt")"
read_into "$work/after.bin" || fail "no read while a reader is stalled"
cmp -s "$work/after.bin" "$work/large.bin" || fail "the read beside a stalled reader got other bytes"
kill -9 "$stalled"
wait "$stalled" 2>/dev/null || true
read_into "$work/last.bin" || fail "no read after the stalled reader ended"
cmp -s "$work/last.bin" "$work/large.bin" || fail "the read after the stalled reader got other bytes"

# The clip file cut short while a transfer runs (in the middle of its second chunk): that transfer
# ends, and once the file is whole again reads are served as before, byte-exact.
cp "$clip" "$work/whole.zvc"
/usr/bin/python3 "$here/stalled_reader.py" application/x-gross "$work/go" >"$work/cut.txt" & cut=$!
pids+=($cut)
wait_until 20 'grep -q "^incr" "$work/cut.txt"' || fail "the reader of the file cut short got no answer"
truncate -s $((3 << 19)) "$clip"
touch "$work/go"
wait_until 20 'grep -q "^dropped" "$work/cut.txt"' || fail "the transfer from the file cut short did not end"
cat "$work/whole.zvc" >"$clip" # the same file again, whole
read_into "$work/again.bin" || fail "no read once the clip file was whole again"
cmp -s "$work/again.bin" "$work/large.bin" || fail "the read after the file was cut short got other bytes"
kill -9 "$cut"
wait "$cut" 2>/dev/null || true
kill -0 "$korbalo_pid" || fail "the program ended"
[ "$(clip_count)" -eq 1 ] || fail "the restored clip was captured again"

echo PASS
