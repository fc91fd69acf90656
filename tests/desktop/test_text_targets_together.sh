#!/usr/bin/env bash
# The text targets of one copy are asked of the owner together: an owner that answers each request
# only a while after it came holds every one of them at once (a reader asking one after another
# never has two waiting), and each record is its own target's answer. A text the owner sends in
# incremental transfers, one per target at the same time, arrives whole under every target.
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

# The same with every text sent in an incremental transfer: five transfers open at once, their
# chunks interleaved, each arriving under its own target.
/usr/bin/python3 "$here/rate_owner.py" --incr 3 1 1 Teilweise >"$log" 2>"$work/owner.log" &
owner=$!
pids+=($owner)
wait_until 30 '[ "$(clip_count)" -eq 2 ]' || fail "the copy in transfers became no clip: $(cat "$log")"
clip=$(clip_files | sort -V | tail -n1)
wait_until 20 '[ "$(texts_of "$clip")" = "$(all_texts "Teilweise Nr. 1")" ]' ||
    fail "the clip does not hold the transfers' text under every target: $(texts_of "$clip")"
open=$(awk '$1 == "transfer" && $3 > most { most = $3 } END { print most + 0 }' "$log")
[ "$open" -eq 5 ] || fail "at most $open of the five transfers were open at once: $(cat "$log")"
echo PASS
