#!/usr/bin/env bash
# A save that replaces the tree file or the format-set file is on disk before it counts: traced
# while it replaces the file, the new content is synced before the rename over the old file and the
# directory after it, so that a power cut leaves the old file or the new one, never an empty or cut
# one. (Killing the process cannot show this: the kernel still writes out what it was given.)
set -euo pipefail
: "${KORBALO_SOURCE_DIR:?}" "${FAULTS_HELPER:?}"
command -v strace >/dev/null || { echo "SKIP: strace not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Each case: a first save makes the file, the traced second one replaces it.
cases=("tree|$work/tree/Zorvex.zvp|saves $work/tree/Zorvex.zvp 1|saves $work/tree/Zorvex.zvp 2"
    "format sets|$work/sets/Zorvex.zvf|formatsets $work/sets/Zorvex.zvf|formatsets $work/sets/Zorvex.zvf")
for entry in "${cases[@]}"; do
    IFS='|' read -r what target first second <<<"$entry"
    mkdir -p "$(dirname "$target")"
    # shellcheck disable=SC2086 # the helper's arguments are words
    "$FAULTS_HELPER" $first >"$work/first.out" || fail "$what: the first save failed"
    [ -s "$target" ] || fail "$what: the first save wrote no $target"
    # shellcheck disable=SC2086
    strace -f -qq -o "$work/save.trace" -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close \
        "$FAULTS_HELPER" $second >"$work/second.out" || fail "$what: the traced save failed"
    python3 "$KORBALO_SOURCE_DIR/tests/faults/durable_replace.py" "$work/save.trace" "$target" ||
        fail "$what: $(grep -E 'fsync|fdatasync|rename|zv[pf]' "$work/save.trace" | head -n 20)"
done
echo PASS
