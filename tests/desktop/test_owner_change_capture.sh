#!/usr/bin/env bash
# A password manager that takes the clipboard in the middle of a capture is not asked for the
# rest of it: every read of the capture carries the first owner's timestamp, none of them
# reaches the second owner, and its secret is in no clip. On X11 and where XWayland without data
# control is the clipboard (there a capture is not stopped when the owner changes).
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile

targets=(application/x-teil-eins application/x-teil-zwei application/x-teil-drei)
for session in x11 wayland; do
    XDG_SESSION_TYPE=$session KORBALO_TEST_AUTODETECT=1 start_korbalo
    log="$work/owners-$session.txt"
    /usr/bin/python3 "$here/changing_owner.py" "${targets[@]}" >"$log" 2>"$work/owners-$session.log" & owners=$!
    pids+=($owners)
    wait_until 20 'grep -q "^second " "$log"' || fail "$session: the capture did not begin: $(cat "$log")"
    # The second owner's content is looked at once the capture of the first is over.
    wait_until 60 'grep -q "^second request x-kde-passwordManagerHint " "$log"' ||
        fail "$session: the second owner's copy was never looked at: $(cat "$log")"

    grep '^second request application/x-teil' "$log" && fail "$session: the capture of the first owner asked the second"
    first_time=$(sed -n 's/^first \([0-9]*\)$/\1/p' "$log")
    # (TARGETS and TIMESTAMP come first: they tell which targets and which time the owner has.)
    grep '^first request' "$log" | grep -v -e ' TARGETS ' -e ' TIMESTAMP ' | awk -v t="$first_time" '$4 != t' | grep . &&
        fail "$session: requests of the capture without the first owner's timestamp $first_time"
    grep -q '^first request application/x-teil' "$log" || fail "$session: the first owner's targets were never read"
    for clip in $(clip_files); do
        grep -q Geheimnis "$clip" && fail "$session: the secret was captured into $clip"
    done
    kill -0 "$korbalo_pid" || fail "$session: the program ended"
    kill "$owners" "$korbalo_pid"
    wait "$owners" "$korbalo_pid" 2>/dev/null || true
done
echo PASS
