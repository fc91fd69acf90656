# Two Syncthing instances on loopback, "a" and "b", as two computers sharing one folder. Source
# it after desktop_lib.sh (its pids end with the test, its logs are shown by fail):
#   start_syncthing_pair DIR_A DIR_B   the folder $st_folder at DIR_A on a and DIR_B on b; returns
#                                      once both are up and connected to each other
#   st_synced                          both idle, nothing to pull, each has all the other has
#   folders_same                       both folders hold the same files with the same bytes (see
#                                      st_renewed_name)
#   wait_in_sync SECONDS               until both of these hold
#   wait_arrived FILE COPY SECONDS     until COPY holds the bytes of FILE
#   conflict_copies                    Syncthing's conflict copies in either folder, one a line
# The instances' homes are $work/syncthing-a and -b, their logs $work/syncthing-a.log and -b.log.
st_folder=korbalo
st_helper="$here/syncthing_pair.py"
st_home_a="$work/syncthing-a"
st_home_b="$work/syncthing-b"
st_dir_a=""
st_dir_b=""
st_pid_a=""
st_pid_b=""

have_syncthing() { command -v syncthing >/dev/null 2>&1; }

st() { python3 "$st_helper" "$@"; }

# st_start NAME HOME: one instance in the background ($st_started).
st_start() {
    STNORESTART=1 STNOUPGRADE=1 STNODEFAULTFOLDER=1 STHASHING=minio \
        syncthing serve --home="$2" --no-browser --no-restart --no-upgrade >"$work/syncthing-$1.log" 2>&1 &
    st_started=$!
    pids+=("$st_started")
}

st_running() { builtin kill -0 "$st_pid_a" 2>/dev/null && builtin kill -0 "$st_pid_b" 2>/dev/null; }
st_both_up() { st up "$st_home_a" && st up "$st_home_b"; }

start_syncthing_pair() {
    st_dir_a=$1
    st_dir_b=$2
    local attempt ports id_a id_b
    mkdir -p "$st_dir_a/.stfolder" "$st_dir_b/.stfolder"
    # A port found free may be taken by another test before the instance binds it: then the
    # instance ends (its API) or reports the listener's error, and both start again on others.
    for attempt in 1 2 3 4 5; do
        rm -rf "$st_home_a" "$st_home_b"
        id_a=$(syncthing generate --home="$st_home_a" --no-default-folder --skip-port-probing 2>&1 |
            sed -n 's/^Device ID: *//p')
        id_b=$(syncthing generate --home="$st_home_b" --no-default-folder --skip-port-probing 2>&1 |
            sed -n 's/^Device ID: *//p')
        [ -n "$id_a" ] && [ -n "$id_b" ] || fail "syncthing generate gave no device ID"
        mapfile -t ports < <(st free-ports 4)
        st configure "$st_home_a" a "$st_folder" "$st_dir_a" "${ports[0]}" "${ports[1]}" "$id_b" "${ports[3]}"
        st configure "$st_home_b" b "$st_folder" "$st_dir_b" "${ports[2]}" "${ports[3]}" "$id_a" "${ports[1]}"
        st_start a "$st_home_a"
        st_pid_a=$st_started
        st_start b "$st_home_b"
        st_pid_b=$st_started
        if wait_until 60 '! st_running || st_both_up' && st_running; then
            st_id_a=$id_a
            st_id_b=$id_b
            wait_until 60 'st connected "$st_home_a" "$st_id_b" && st connected "$st_home_b" "$st_id_a"' ||
                fail "the two Syncthing instances did not connect"
            return 0
        fi
        echo "Syncthing (try $attempt) did not come up: $(tail -n 2 "$work"/syncthing-?.log)" >&2
        end_process "$st_pid_a"
        end_process "$st_pid_b"
    done
    fail "Syncthing did not start"
}

st_synced() {
    st synced "$st_home_a" "$st_folder" "$st_id_b" && st synced "$st_home_b" "$st_folder" "$st_id_a"
}

# Files of this name are renewed all the time (a lease): they are compared by their line
# "$st_renewed_key=…" alone, which a renewal keeps.
st_renewed_name=""
st_renewed_key=""
# Every file of a folder with its checksum, except Syncthing's marker and its files in transfer.
folder_listing() {
    (
        cd "$1" || exit 1
        find . -path ./.stfolder -prune -o -type f ! -name '.syncthing.*.tmp' ! -name '~syncthing~*.tmp' \
            ! -name "${st_renewed_name:-/}" -print0 | sort -z | xargs -0 -r sha1sum
        [ -z "$st_renewed_name" ] || find . -type f -name "$st_renewed_name" -print0 | sort -z |
            xargs -0 -r grep -H "^$st_renewed_key="
    )
}
folders_same() { [ "$(folder_listing "$st_dir_a")" = "$(folder_listing "$st_dir_b")" ]; }

# What tells the folders apart, for a failure's message.
folders_differ() { diff <(folder_listing "$st_dir_a") <(folder_listing "$st_dir_b") | grep '^[<>]'; st_synced; }

wait_in_sync() { wait_until "$1" 'folders_same && st_synced'; }

wait_arrived() {
    local arrived_from=$1 arrived_at=$2
    wait_until "$3" 'cmp -s "$arrived_from" "$arrived_at"'
}

conflict_copies() { find "$st_dir_a" "$st_dir_b" -name '*.sync-conflict-*'; }
