#!/usr/bin/env bash
# The text targets of one copy are asked of the owner together: an owner that answers each request
# only a while after it came holds every one of them at once (a reader asking one after another
# never has two waiting), and each record is its own target's answer. A large text that xclip
# sends in incremental transfers, one per target at the same time, arrives whole under every
# target.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

texts_of() { python3 "$here/clipfiles.py" texts "$1" | cut -f1,3 | sort | paste -sd, -; }
# Every text target the owner offers, and the text records made from the best of them.
all_texts() {
    printf '%s\t%s\n' OemText "$1" STRING "$1" TEXT "$1" Text "$1" UTF8_STRING "$1" Unicode "$1" \
        text/plain "$1" "text/plain;charset=utf-8" "$1" | sort | paste -sd, -
}

log="$work/owner.txt"
/usr/bin/python3 "$here/rate_owner.py" --delay 0.5 1 1 Zusammen >"$log" 2>"$work/owner.log" &
owner=$!
pids+=($owner)
wait_until 30 '[ "$(clip_count)" -eq 1 ]' || fail "the copy of the delaying owner became no clip: $(cat "$log")"
clip=$(clip_files)
wait_until 20 '[ "$(texts_of "$clip")" = "$(all_texts "Zusammen Nr. 1")" ]' ||
    fail "the clip does not hold the owner's text under every target: $(texts_of "$clip")"
# (pending counts the requests the owner holds with this one: five text targets asked at once)
held=$(awk '$1 == "asked" && $3 > most { most = $3 } END { print most + 0 }' "$log")
[ "$held" -eq 5 ] || fail "the owner held at most $held of the five text requests at once: $(cat "$log")"
end_process "$owner"

# 4 MB of text: xclip sends each of its text targets in an incremental transfer of its own.
head -c $((3 << 20)) /dev/urandom | base64 -w 76 >"$work/large.txt"
xclip -selection clipboard -i "$work/large.txt"
wait_until 60 '[ "$(clip_count)" -eq 2 ]' || fail "the large text became no clip"
clip=$(clip_files | sort -V | tail -n1)
wait_until 60 'python3 "$here/clipfiles.py" records "$clip" | grep -q OemText' ||
    fail "the large text's clip is incomplete: $(sizes_of "$clip")"
for target in UTF8_STRING STRING TEXT text/plain; do
    cmp <(python3 "$here/clipfiles.py" data "$clip" "$target") "$work/large.txt" ||
        fail "the record $target is not xclip's text: $(sizes_of "$clip")"
done
echo PASS
