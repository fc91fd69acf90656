#!/usr/bin/env bash
# One profile on two computers through Syncthing (two instances on loopback, two programs on two
# X servers under two host names, tests/desktop/two_machines_lib.sh): a text copied on a until
# b's program lists it as a clip (b's session bus asked again and again), and from a's save of its
# tree file until then, beside Syncthing's own time for a plain file of the clip file's size put
# into a's folder until its bytes are in b's.
# Each round measures both, in turns; the medians of eleven rounds (KORBALO_BENCH_ROUNDS).
# Syncthing watches the folder with one second's delay, as the tests' instances do: it collects
# the changes of a second, so a single time lies anywhere within that second.
# Usage: bench/desktop_sync.sh [build directory]; KORBALO_BENCH_RESULTS as in desktop_exit.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"
command -v syncthing >/dev/null || { echo "SKIP: no syncthing (scripts/setup-deps installs it)" >&2; exit 0; }
source "$root/tests/desktop/two_machines_lib.sh"
ROUNDS=${KORBALO_BENCH_ROUNDS:-11}
ms() { echo $((($2 - $1) / 1000000)); }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

start_machines NewTextMode=1
start_program a
wait_arrived "$work/a/Sync/$shared_profile/.korbalo-lease" "$work/b/Sync/$shared_profile/.korbalo-lease" 60 ||
    fail "a's lease did not reach b"
start_program b
wait_in_sync 60 || fail "the folders did not come in sync"

# b's list of clips, straight from its bus (the client program would add its own start).
list_on_b() {
    on b gdbus call --session --dest org.korbalo.Korbalo --object-path /org/korbalo/Korbalo \
        --method org.korbalo.Korbalo.List true 2>/dev/null
}
a_clips() { python3 "$here/clipfiles.py" clips "$work/a/Sync/$shared_profile/Zorvex.zvp" | wc -l; }

ours=()
follow=()
plain=()
for ((round = 1; round <= ROUNDS; round++)); do
    text="Runde $round $(head -c 6 /dev/urandom | base64 | tr "+/" "xy")"
    count=$(a_clips)
    start=$(now)
    printf '%s' "$text" | on a xclip -selection clipboard -i
    saved=""
    until list_on_b | grep -qF "$text"; do
        [ -n "$saved" ] || ! grep -qF "$text" "$work/a/Sync/$shared_profile/Zorvex.zvp" || saved=$(now)
        [ "$(now)" -lt $((start + 60000000000)) ] || fail "b did not list the clip of round $round"
    done
    listed=$(now)
    [ -n "$saved" ] || saved=$listed
    ours+=($(ms "$start" "$listed"))
    follow+=($(ms "$saved" "$listed"))
    wait_until 30 '[ "$(a_clips)" -gt "$count" ]' || fail "the copy on a became no clip in its tree"
    clip=$(ls -t "$work/a/Sync/$shared_profile"/C*.zvc | head -n1)
    wait_in_sync 60 || fail "the folders did not come in sync after round $round"

    head -c "$(stat -c %s "$clip")" /dev/urandom >"$work/plain.bin"
    start=$(now)
    cp "$work/plain.bin" "$work/a/Sync/plain-$round.bin"
    until cmp -s "$work/plain.bin" "$work/b/Sync/plain-$round.bin"; do
        [ "$(now)" -lt $((start + 60000000000)) ] || fail "the plain file of round $round did not reach b"
        sleep 0.005
    done
    plain+=($(ms "$start" "$(now)"))
    wait_in_sync 60 || fail "the folders did not come in sync after the plain file of round $round"
done
t_ours=$(median "${ours[@]}") t_follow=$(median "${follow[@]}") t_plain=$(median "${plain[@]}")

printf '\n%-66s %8s\n' "one profile on two computers, Syncthing on loopback (median of $ROUNDS)" ""
printf '%-66s %6d ms   (%s)\n' "a text copied on a until b's program lists the clip" "$t_ours" "${ours[*]}"
printf '%-66s %6d ms   (%s)\n' "  from a's save of its tree file" "$t_follow" "${follow[*]}"
printf '%-66s %6d ms   (%s)\n' "a plain file of the clip file's size from a's folder into b's" "$t_plain" "${plain[*]}"
# The copy's time holds the second for which a capture's tree save waits for more captures
# (frmMainProfileSaves.cpp): shown, without a target. From the save on, the program's part is
# following the tree file on b.
result "a capture on one computer until the other lists it, through Syncthing [ms]" "$t_ours" "$t_plain" \
    "Syncthing carrying a plain file of the clip's size" ms info
result "  from the capture's tree save until the other lists it [ms]" "$t_follow" "$t_plain" \
    "Syncthing carrying a plain file of the clip's size" ms "<=1.5"
