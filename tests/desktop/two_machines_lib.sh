# Two computers on one host, sharing a folder through Syncthing: each "machine" a (host anton)
# and b (host berta) has its own X server, session bus, settings, runtime and data directories and
# its own copy of the shared folder ($work/a/Sync, $work/b/Sync); its program runs in a UTS
# namespace of its own under the machine's host name, so that each takes the other for another
# computer. Source it after desktop_lib.sh:
#   start_machines [KEY=VALUE ...]   both machines and the Syncthing pair; the settings file of
#                                    each lists the profile "Verlauf" in its copy of the folder,
#                                    whose tree file is on both before this returns
#   on MACHINE COMMAND ...           COMMAND with the machine's display, bus and directories
#   start_program MACHINE            the program on that machine, automatic capture on, its main
#                                    window shown; its pid is ${program_pid[MACHINE]}
#   korbalo_on MACHINE ARGS ...      the command line against the machine's program
#   clips_json MACHINE               the clips as `--list --json` prints them
source "$here/syncthing_lib.sh"

declare -A machine_env program_pid
# A holder renews its lease while it runs: the folders agree on a lease when they name one holder.
st_renewed_name=.korbalo-lease
st_renewed_key=host
declare -A host_of=([a]=anton [b]=berta)
shared_profile=Verlauf

# The test's own environment of the machine, as lines of export commands.
machine_exports() {
    local variable
    for variable in DISPLAY DBUS_SESSION_BUS_ADDRESS KORBALO_APP_DIR XDG_CONFIG_HOME XDG_RUNTIME_DIR \
        XDG_CACHE_HOME XDG_DATA_HOME; do
        printf 'export %s=%q\n' "$variable" "${!variable}"
    done
}

on() {
    local machine=$1
    shift
    (
        eval "${machine_env[$machine]}"
        "$@"
    )
}

# start_machine MACHINE [KEY=VALUE ...]: display, bus and settings of desktop_lib.sh, in the
# machine's directory; its profile list holds the shared profile alone.
start_machine() {
    local machine=$1 top=$work kept_bus=$bus_pid
    shift
    work=$top/$machine
    mkdir -p "$work/Sync"
    start_session_bus
    pids+=("$bus_pid")
    start_display
    prepare_profile "$@"
    sed -i '/^\[Profiles\]/,$d' "$work/config/Zorvex/Zorvex.conf"
    printf '[Profiles]\nCount=1\nName1=%s\nFile1=%s/\n' "$shared_profile" "$work/Sync/$shared_profile" \
        >>"$work/config/Zorvex/Zorvex.conf"
    machine_env[$machine]=$(machine_exports)
    work=$top
    bus_pid=$kept_bus
}

start_machines() {
    start_machine a "$@"
    start_machine b "$@"
    mkdir -p "$work/a/Sync/$shared_profile"
    # The ignore patterns the README recommends (Syncthing syncs no .stignore: each computer has its own).
    cp "$here/../../docs/stignore" "$work/a/Sync/.stignore"
    cp "$here/../../docs/stignore" "$work/b/Sync/.stignore"
    python3 "$here/clipfiles.py" tree "$work/a/Sync/$shared_profile/Zorvex.zvp" "$shared_profile" \
        "$work/a/Sync/$shared_profile/"
    start_syncthing_pair "$work/a/Sync" "$work/b/Sync"
    wait_arrived "$work/a/Sync/$shared_profile/Zorvex.zvp" "$work/b/Sync/$shared_profile/Zorvex.zvp" 60 ||
        fail "the profile's tree file did not reach b"
}

main_window_of() { on "$1" main_window; }

# The program in a UTS namespace of its own named after the machine's host (as root; in a user
# namespace of its own otherwise). Each step execs the next: the pid is the program's.
start_program() {
    local machine=$1 unshare=(unshare --uts)
    [ "$(id -u)" -eq 0 ] || unshare=(unshare --user --map-root-user --uts)
    (
        eval "${machine_env[$machine]}"
        export KORBALO_TEST_AUTODETECT=1
        exec "${unshare[@]}" -- /bin/sh -c 'hostname "$0" && exec "$@"' "${host_of[$machine]}" "$KORBALO_BIN"
    ) >"$work/korbalo-$machine.log" 2>&1 &
    program_pid[$machine]=$!
    pids+=("${program_pid[$machine]}")
    wait_until 30 '[ -n "$(main_window_of "$machine")" ] || ! builtin kill -0 "${program_pid[$machine]}"'
    [ -n "$(main_window_of "$machine")" ] || fail "no window \"Korbalo\" on $machine"
    [ "$(readlink -f "/proc/${program_pid[$machine]}/exe")" = "$(readlink -f "$KORBALO_BIN")" ] ||
        fail "the process started on $machine is not the program"
}

korbalo_on() {
    local machine=$1
    shift
    on "$machine" "$KORBALO_BIN" "$@" 2>>"$work/client-$machine.log"
}

clips_json() { korbalo_on "$1" --list --json; }
