#!/usr/bin/env bash
# One profile on two computers through Syncthing (two instances on loopback; two programs on two
# X servers under the host names anton and berta, two_machines_lib.sh): a copy on anton becomes a
# clip that berta lists and restores byte for byte; berta, finding anton's lease, captures into a
# profile of its own while both capture at once, and nothing is lost on either side; anton killed
# in the middle of a capture leaves its lease, which berta takes over once it has run out, and
# captures into the profile. Syncthing never makes a conflict copy of a clip or a tree file.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/two_machines_lib.sh"
have_syncthing || { echo "SKIP: syncthing is not installed" >&2; exit 77; }
if [ "${KORBALO_TEST_SESSION_BUS:-own}" = none ]; then
    echo "SKIP: the two machines are asked through the command line, which needs a session bus" >&2
    exit 77
fi

LEASE_SECONDS=20
lease=.korbalo-lease
own_profile="$shared_profile (${host_of[b]})"
start_machines NewTextMode=1 LeaseSeconds=$LEASE_SECONDS

# profile_state MACHINE PROFILE: "readOnly holder" ("True anton", "False ") as the machine lists
# them with the profile's clips; empty while it lists none.
profile_state() {
    clips_json "$1" | python3 -c '
import json, sys
for clip in json.load(sys.stdin):
    if clip["profile"] == sys.argv[1]:
        print(clip.get("readOnly"), clip.get("holder", ""))
        break' "$2"
}
# newest_number MACHINE PROFILE: the highest clip number the machine lists in the profile.
newest_number() {
    clips_json "$1" | python3 -c '
import json, sys
print(max([c["number"] for c in json.load(sys.stdin) if c["profile"] == sys.argv[1]], default=0))' "$2"
}
# formats_of MACHINE PROFILE NUMBER: "name:size,..." of the clip as the machine lists it.
formats_of() {
    clips_json "$1" | python3 -c '
import json, sys
for c in json.load(sys.stdin):
    if c["profile"] == sys.argv[1] and c["number"] == int(sys.argv[2]):
        print(",".join("%s:%d" % (f["name"], f["size"]) for f in c["formats"]))' "$2" "$3"
}
# listed_number MACHINE PROFILE NAME: the number of the newest clip of that name the machine lists in
# the profile; empty when there is none.
listed_number() {
    clips_json "$1" | python3 -c '
import json, sys
found = [c["number"] for c in json.load(sys.stdin) if c["profile"] == sys.argv[1] and c["name"] == sys.argv[2]]
print(found[-1] if found else "")' "$2" "$3"
}
lease_field() { sed -n "s/^$2=//p" "$1/$lease" 2>/dev/null; }
lease_host() { lease_field "$1" host; }

# Every text of the clips of every profile in a folder, one a line: "profile<TAB>first line".
texts_in() {
    local tree dir number
    for tree in "$1"/*/Zorvex.zvp; do
        dir=$(dirname "$tree")
        for number in $(python3 "$here/clipfiles.py" clips "$tree" | cut -f1); do
            [ -e "$dir/C$number.zvc" ] || { echo "$(basename "$dir")	(no file C$number.zvc)"; continue; }
            python3 "$here/clipfiles.py" texts "$dir/C$number.zvc" | awk -F'\t' -v p="$(basename "$dir")" \
                '$1 == "Unicode" || $1 == "Text" { print p "\t" $3; exit }'
        done
    done | sort
}
# saved MACHINE 'profile<TAB>text' ...: the machine's folder holds each text as a clip on disk (a
# program lists a capture at once and saves its tree a moment later).
saved() {
    local machine=$1 text
    shift
    texts_in "$work/$machine/Sync" >"$work/saved-$machine"
    for text in "$@"; do grep -qxF "$text" "$work/saved-$machine" || return 1; done
}
no_conflict_copies() {
    local copies
    copies=$(conflict_copies)
    [ -z "$copies" ] || fail "Syncthing made conflict copies ($1): $copies"
}

# anton comes first and takes the shared profile; berta starts once anton's lease has reached it.
start_program a
wait_until 30 '[ "$(lease_host "$work/a/Sync/$shared_profile")" = "${host_of[a]}" ]' ||
    fail "anton took no lease of the profile: $(cat "$work/a/Sync/$shared_profile/$lease" 2>/dev/null)"
wait_arrived "$work/a/Sync/$shared_profile/$lease" "$work/b/Sync/$shared_profile/$lease" 60 ||
    fail "anton's lease did not reach berta"
start_program b

echo "(a) a copy on anton, restored on berta" >&2
# (a) A copy on anton, listed by berta and restored there: the bytes of each format come back.
cases=(
    "UTF8_STRING|Grüße von anton: Köln ✓ $(date +%s%N)"
    "application/x-korbalo-probe|$(head -c 3000 /dev/urandom | base64 -w0)"
)
for case in "${cases[@]}"; do
    IFS='|' read -r target content <<<"$case"
    printf '%s' "$content" >"$work/sent"
    before=$(newest_number a "$shared_profile")
    on a xclip -selection clipboard -t "$target" -i "$work/sent"
    wait_until 30 '[ "$(newest_number a "$shared_profile")" != "$before" ]' || fail "the $target copy on anton became no clip"
    number=$(newest_number a "$shared_profile")
    formats=$(formats_of a "$shared_profile" "$number")
    [[ $formats == *"$target"* ]] || fail "anton's clip of the $target copy holds: $formats"
    wait_until 60 '[ "$(formats_of b "$shared_profile" "$number")" = "$formats" ]' ||
        fail "berta does not list anton's clip $number ($formats): $(clips_json b)"
    korbalo_on b --copy "$shared_profile/$number" || fail "--copy on berta: $(tail -n1 "$work/client-b.log")"
    wait_until 20 'on b xclip -selection clipboard -o -t TARGETS | grep -q application/x-zorvex' ||
        fail "berta did not put the clip on its clipboard"
    on b xclip -selection clipboard -o -t "$target" >"$work/restored"
    cmp -s "$work/sent" "$work/restored" || fail "berta restored other bytes under $target: $(head -c 80 "$work/restored")"
done
[ "$(profile_state b "$shared_profile")" = "True ${host_of[a]}" ] ||
    fail "berta does not show the profile as anton's: $(profile_state b "$shared_profile")"
wait_in_sync 60 || fail "the folders did not come in sync after (a): $(folders_differ)"
no_conflict_copies "a"

echo "(b) both capture at once" >&2
# (b) Both capture at once, each into its own profile: berta's copies go to "Verlauf (berta)".
from_a=()
from_b=()
for ((round = 1; round <= 4; round++)); do
    printf 'anton %s' "$round" | on a xclip -selection clipboard -i &
    copy_a=$!
    printf 'berta %s' "$round" | on b xclip -selection clipboard -i &
    wait "$copy_a" "$!"
    from_a+=("$shared_profile	anton $round")
    from_b+=("$own_profile	berta $round")
    wait_until 30 '[ -n "$(listed_number a "$shared_profile" "anton $round")" ] &&
        [ -n "$(listed_number b "$own_profile" "berta $round")" ]' ||
        fail "round $round of the copies at once was not captured: $(texts_in "$work/a/Sync") / $(texts_in "$work/b/Sync")"
done
wait_until 30 'saved a "${from_a[@]}" && saved b "${from_b[@]}"' ||
    fail "the clips were not saved: $(cat "$work/saved-a") / $(cat "$work/saved-b")"
wait_in_sync 90 || fail "the folders did not come in sync after (b): $(folders_differ)"
for machine in a b; do
    saved "$machine" "${from_a[@]}" "${from_b[@]}" ||
        fail "a copy is no clip in $machine's folder: $(cat "$work/saved-$machine")"
done
for ((round = 1; round <= 4; round++)); do
    [ -n "$(listed_number b "$shared_profile" "anton $round")" ] || fail "berta does not list \"anton $round\""
done
[ "$(lease_host "$work/b/Sync/$own_profile")" = "${host_of[b]}" ] || fail "berta holds no lease of its own profile"
no_conflict_copies "b"

echo "(c) anton killed in the middle of a capture" >&2
# (c) anton killed while it reads a copy that trickles in: its lease stays, unrenewed, until
# berta takes the profile over; then berta's copies land in the profile itself, under numbers of
# their own beside whatever anton left.
on a /usr/bin/python3 "$here/trickling_owner.py" own text/plain "sofort" application/x-tropfen \
    >"$work/trickle.txt" 2>"$work/trickle.log" &
trickle=$!
pids+=($trickle)
wait_until 30 '[ "$(sed -n "s/^sent //p" "$work/trickle.txt" | tail -n1)" -ge 2 ] 2>/dev/null' ||
    fail "anton did not read the trickling copy: $(tail -n2 "$work/trickle.txt")"
builtin kill -KILL "${program_pid[a]}"
wait "${program_pid[a]}" 2>/dev/null || true
[ "$(lease_host "$work/a/Sync/$shared_profile")" = "${host_of[a]}" ] || fail "anton's lease went with the kill"
# (read in anton's folder: berta's lease comes there only after its takeover)
last_renewal=$(lease_field "$work/a/Sync/$shared_profile" time)
# What anton left (a clip file begun, its last lease) is on both sides before berta may act.
wait_in_sync 90 || fail "the folders did not come in sync after the kill: $(folders_differ)"
(cd "$work/b/Sync/$shared_profile" && find . -name 'C*.zvc' -exec sha1sum {} +) >"$work/left-by-anton"
wait_until $((LEASE_SECONDS * 4 + 30)) '[ "$(profile_state b "$shared_profile")" = "False " ]' ||
    fail "berta did not take the profile over: $(profile_state b "$shared_profile")"
[ $(($(date +%s) - last_renewal)) -ge $((LEASE_SECONDS - 1)) ] ||
    fail "berta took the profile over $(($(date +%s) - last_renewal))s after anton's last renewal, before the lease ran out"
wait_until 60 '[ "$(lease_host "$work/a/Sync/$shared_profile")" = "${host_of[b]}" ]' ||
    fail "berta's lease did not reach anton's folder: $(cat "$work/a/Sync/$shared_profile/$lease")"
printf 'berta übernimmt' | on b xclip -selection clipboard -i
wait_until 30 '[ -n "$(listed_number b "$shared_profile" "berta übernimmt")" ]' ||
    fail "berta's copy after the takeover is no clip of the profile: $(clips_json b)"
wait_until 30 'saved b "$shared_profile	berta übernimmt"' || fail "berta did not save its clip: $(cat "$work/saved-b")"
wait_in_sync 90 || fail "the folders did not come in sync after (c): $(folders_differ)"
saved a "$shared_profile	berta übernimmt" || fail "berta's clip is not in the profile in anton's folder: $(cat "$work/saved-a")"
for ((round = 1; round <= 4; round++)); do
    saved a "$shared_profile	anton $round" || fail "\"anton $round\" was lost in the takeover: $(cat "$work/saved-a")"
done
[ ! -s "$work/left-by-anton" ] || (cd "$work/b/Sync/$shared_profile" && sha1sum -c --quiet "$work/left-by-anton") ||
    fail "berta wrote over a clip file anton had left"
no_conflict_copies "c"
echo PASS
