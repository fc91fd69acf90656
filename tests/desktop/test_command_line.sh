#!/usr/bin/env bash
# The command line on the session bus: each command against the running program, its exit status
# and output; a bad argument; a command when no program runs starts one in the tray and is
# answered by it. On the test's own session bus: the program's name on it is the test's alone.
source "$(dirname "$0")/desktop_lib.sh"
if [ "${KORBALO_TEST_SESSION_BUS:-own}" = none ]; then
    echo "SKIP: the command line needs a session bus" >&2
    exit 77
fi

start_display
prepare_profile NewTextMode=1
korbalo() { "$KORBALO_BIN" "$@" 2>"$work/stderr"; }
# The program that holds the name on this test's bus (other tests run programs of their own).
bus_pid() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.korbalo.Korbalo 2>/dev/null |
        sed -n 's/.*uint32 \([0-9][0-9]*\).*/\1/p'
}

# No program yet: the first command starts it and gets its answer.
korbalo --list >"$work/out" || fail "--list without a running program: $(cat "$work/stderr")"
[ ! -s "$work/out" ] || fail "an empty profile listed: $(cat "$work/out")"
korbalo_pid=$(bus_pid)
[ -n "$korbalo_pid" ] || fail "--list started no program"
pids+=("$korbalo_pid")

korbalo --auto on >"$work/out" && [ "$(cat "$work/out")" = on ] || fail "--auto on: $(cat "$work/out" "$work/stderr")"
printf 'Rechnung Köln' | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the copy became no clip"
printf 'zweiter Text' | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -eq 2 ]' || fail "the second copy became no clip"
korbalo --auto toggle >"$work/out" && [ "$(cat "$work/out")" = off ] || fail "--auto toggle: $(cat "$work/out" "$work/stderr")"
printf 'von Hand' | xclip -selection clipboard -i
korbalo --capture || fail "--capture: $(cat "$work/stderr")"
wait_until 20 '[ "$(clip_count)" -eq 3 ]' || fail "--capture made no clip"

# Every command with its answer: arguments, status, what stdout holds (a line, grep -E; nothing
# where the pattern is empty).
cases=(
    "--list|0|^Test/1	Rechnung Köln	[0-9.]+ [0-9:]+		.*Unicode 28"
    "--list|0|^Test/3	von Hand	"
    "--search koln|0|^Test/1	Rechnung Köln	"
    "--search nirgends|0|"
    "--copy 3|0|"
    "--copy Test/2|0|"
    "--copy 99|1|"
    "--copy Anderes/1|1|"
    "--auto vielleicht|1|"
    "--version|0|^[0-9]+\.[0-9]+\.[0-9]+$"
    "--help|0|^  --search TEXT"
    "--bogus|1|"
    "--json|1|"
    "--list extra|1|"
)
for case in "${cases[@]}"; do
    IFS='|' read -r args status line <<<"$case"
    # shellcheck disable=SC2086
    got=0
    korbalo $args >"$work/out" || got=$?
    [ "$got" -eq "$status" ] || fail "korbalo $args ended with $got, not $status: $(cat "$work/stderr")"
    if [ "$status" -eq 0 ]; then
        if [ -z "$line" ]; then
            [ ! -s "$work/out" ] || fail "korbalo $args printed: $(cat "$work/out")"
        else
            grep -Eq "$line" "$work/out" || fail "korbalo $args printed: $(cat "$work/out")"
        fi
        [ ! -s "$work/stderr" ] || fail "korbalo $args wrote to stderr: $(cat "$work/stderr")"
    else
        [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "korbalo $args gave no one-line reason: $(cat -A "$work/stderr")"
    fi
done
[ "$(xclip -selection clipboard -o)" = "zweiter Text" ] || fail "--copy Test/2 did not put the clip on the clipboard"
[ "$(clip_count)" -eq 3 ] || fail "a command made a clip of its own"

# The JSON keys, by a JSON reader.
korbalo --list --json >"$work/list.json" || fail "--list --json: $(cat "$work/stderr")"
python3 - "$work/list.json" <<'PY' || fail "the JSON list: $(cat "$work/list.json")"
import json, sys
clips = json.load(open(sys.argv[1]))
assert [c["number"] for c in clips] == [1, 2, 3], clips
first = clips[0]
assert set(first) == {"profile", "folder", "number", "name", "date", "formats", "readOnly", "holder"}, first
assert (first["readOnly"], first["holder"]) == (False, ""), first
assert (first["profile"], first["folder"], first["name"]) == ("Test", "", "Rechnung Köln"), first
sizes = {f["name"]: f["size"] for f in first["formats"]}
assert sizes["Unicode"] == 28 and sizes["Text"] == 14, sizes
PY

# The window and the quick pick on request.
korbalo --pick || fail "--pick: $(cat "$work/stderr")"
wait_until 20 '[ -n "$(visible_window_named "^Schnellauswahl\$")" ]' || fail "--pick opened no popup"
xdotool key Escape
korbalo --show || fail "--show: $(cat "$work/stderr")"
wait_until 20 '[ -n "$(main_window)" ]' || fail "--show showed no window"

# The help and the version need no program: none is started for them.
kill -TERM "$korbalo_pid" || fail "the program had ended before the test ended it: $(program_end); $(tail -n 5 "$work/korbalo.log" 2>/dev/null)"
# Started detached, the program is no child of the test: once ended it may stay a zombie.
ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }
wait_until 20 'ended "$korbalo_pid"' || fail "the program did not end"
korbalo --version >/dev/null && korbalo --help >/dev/null || fail "--version or --help failed without a program"
[ -z "$(bus_pid)" ] || fail "--version or --help started the program"
echo PASS
