#!/usr/bin/env bash
# Several starts at the same moment, with and without the splash: exactly one program remains
# with one main window, every other start ends with status 0, and none of them writes, renames or
# removes anything of the profile or the settings.
source "$(dirname "$0")/desktop_lib.sh"

start_display

# Each start runs under strace, which ends with the program's status; the traces show what the
# starts that did not remain did to the files. strace outlives a signal, so the programs
# themselves (their pids written before exec) are the ones ended.
starts=()
start_all() {
    local count=$1
    starts=()
    for ((i = 0; i < count; i++)); do
        rm -f "$work/start$i.pid"
        strace -f -qq --seccomp-bpf -e trace=openat,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,truncate \
            -o "$work/start$i.trace" sh -c 'echo $$ >"$1"; exec "$2"' sh "$work/start$i.pid" "$KORBALO_BIN" \
            >"$work/start$i.log" 2>&1 &
        starts+=($!)
        pids+=($!)
    done
    for ((i = 0; i < count; i++)); do
        wait_until 10 '[ -s "$work/start$i.pid" ]' || fail "start $i did not begin"
        pids+=("$(cat "$work/start$i.pid")")
    done
}
running_starts() {
    local n=0
    for pid in "${starts[@]}"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
    echo "$n"
}
# Writing opens (for writing, creating, truncating) and changes of names below the two directories.
writes_below() {
    grep -E "\"($profile|$work/config)[^\"]*\"" "$1" |
        grep -E 'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|creat\(|rename|unlink|mkdir|truncate\(' || true
}

for case in "2 0" "3 0" "10 0" "2 1" "3 1" "10 1"; do
    read -r count splash <<<"$case"
    what="$count starts, ShowSplash=$splash"
    prepare_profile ShowSplash="$splash"
    before=$(cd "$work" && find profile config -type f -exec md5sum {} + | sort)

    start_all "$count"
    # The others end once the remaining one has shown its window and answered them.
    wait_until 60 '[ "$(running_starts)" -le 1 ]' || fail "$what: $(running_starts) programs still run"
    [ "$(running_starts)" -eq 1 ] || fail "$what: no program remained"
    wait_until 15 '[ -n "$(main_window)" ]' || fail "$what: no window \"Korbalo\" appeared"
    [ "$(xdotool search --onlyvisible --name '^Korbalo$' | wc -l)" -eq 1 ] || fail "$what: more than one window"

    remaining=""
    for ((i = 0; i < count; i++)); do
        if kill -0 "${starts[i]}" 2>/dev/null; then
            remaining=$i
            continue
        fi
        status=0
        wait "${starts[i]}" || status=$?
        [ "$status" -eq 0 ] || fail "$what: start $i ended with status $status: $(cat "$work/start$i.log")"
        written=$(writes_below "$work/start$i.trace")
        [ -z "$written" ] || fail "$what: start $i that did not remain changed files: $written"
    done
    # The one that remained has written nothing yet either, but for the lease of its profile.
    [ "$(cd "$work" && find profile config -type f ! -name .korbalo-lease -exec md5sum {} + | sort)" = "$before" ] ||
        fail "$what: profile or settings changed while starting"

    kill "$(cat "$work/start$remaining.pid")"
    # strace ends once every process it follows has: one the program left behind keeps it.
    wait_ended "${starts[remaining]}" "$what: the trace of the remaining start" || true
    wait_until 10 '[ -z "$(main_window)" ]' || fail "$what: the window outlived the program"
done

echo PASS
