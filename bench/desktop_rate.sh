#!/usr/bin/env bash
# Changes kept at a scripted pace, Korbalo and CopyQ under one display (Xvfb + openbox), one after
# the other: one owner (tests/desktop/rate_owner.py, a single X client, so that the owner itself
# keeps the pace) takes the clipboard 100 times at each rate with a text of its own under the
# text targets a toolkit offers; counted are the distinct changes that became a clip (Korbalo,
# automatic capture on, every format kept; a clip whose texts come from two changes fails the
# run) or an item (CopyQ, its defaults with maxitems raised), once the count has stayed put for a
# second. The owner's own pace is checked: a run in which it fell behind by more than a tenth is
# repeated once, then reported.
# Usage: bench/desktop_rate.sh [build directory]. With KORBALO_BENCH_RESULTS set, one row per rate
# is appended there for bench/run ("figure<TAB>ours<TAB>peer<TAB>peer name<TAB>unit<TAB>target").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/bench_lib.sh"
source "$root/bench/copyq_lib.sh"

CHANGES=100
# rate per second and the changes of 100 that must be kept
TABLE="10:100 20:100 50:95 100:95 200:95"

# run_owner RATE TAG: the owner's changes at the rate, once it is done and the program has caught
# up (COUNT, a command printing the program's count, stayed put for a second).
run_owner() {
    local rate=$1 tag=$2 log="$work/owner.txt" owner seconds after try
    for try in 1 2; do
        : >"$log" # before the owner starts: the last run's "done" is not this one's
        /usr/bin/python3 "$here/rate_owner.py" "$rate" "$CHANGES" "$tag" >"$log" 2>"$work/owner.log" &
        owner=$!
        pids+=($owner)
        wait_until 120 'grep -q "^done " "$log"' || fail "the owner did not finish at $rate/s"
        seconds=$(sed -n 's/^done //p' "$log")
        python3 -c "import sys; sys.exit(not $seconds <= 1.1 * ($CHANGES - 1) / $rate + 0.02)" && break
        echo "  the owner took $seconds s for $CHANGES changes at $rate/s (try $try)" >&2
        end_process "$owner"
    done
    after=-1
    until [ "$after" = "$($count)" ]; do after=$($count); sleep 1; done
    end_process "$owner"
}

declare -A kept_k kept_c

# ================= Korbalo =================
start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo
# Korbalo's count: the distinct changes of this rate's clips (made since `before`).
korbalo_kept() { comm -13 "$work/before" <(clip_files) | xargs -r python3 "$here/clipfiles.py" changes "$1" || fail "a clip mixes two changes"; }
for entry in $TABLE; do
    rate=${entry%%:*}
    clip_files >"$work/before"
    count=clip_count run_owner "$rate" "Korbalo $rate/s"
    kept_k[$rate]=$(korbalo_kept "Korbalo $rate/s")
    echo "  Korbalo at $rate/s: ${kept_k[$rate]} of $CHANGES" >&2
done
kill "$korbalo_pid"
wait "$korbalo_pid" 2>/dev/null || true

# ================= CopyQ =================
start_copyq copyq
copyq config maxitems 10000 >/dev/null
# CopyQ's count: the distinct texts of the rate among its items.
copyq_kept() {
    copyq eval -- 'for (var i = 0; i < size(); ++i) print(str(read(i)) + "\n")' | grep -x "$1 Nr\. [0-9]*" | sort -u | wc -l
}
for entry in $TABLE; do
    rate=${entry%%:*}
    count="copyq size" run_owner "$rate" "CopyQ $rate/s"
    kept_c[$rate]=$(copyq_kept "CopyQ $rate/s")
    echo "  CopyQ at $rate/s: ${kept_c[$rate]} of $CHANGES" >&2
done

printf '\n%-44s %8s %8s %8s\n' "distinct changes kept of $CHANGES" Korbalo CopyQ target
for entry in $TABLE; do
    rate=${entry%%:*} least=${entry#*:}
    printf '%-44s %8d %8d %8s\n' "  at $rate changes/s" "${kept_k[$rate]}" "${kept_c[$rate]}" ">= $least"
    result "distinct changes kept of $CHANGES at $rate/s" "${kept_k[$rate]}" "${kept_c[$rate]}" CopyQ "of $CHANGES" "at least $least"
done
