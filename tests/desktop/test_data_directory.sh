#!/usr/bin/env bash
# An installed program's data directory that someone else prepared is not used: open to others,
# another user's or a link, the program says so and ends, and nothing goes into it — neither the
# protocol of a debug run nor the format-set file.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
unset KORBALO_APP_DIR # an installed program: no marker beside it
mkdir -p "$work/installed"
cp "$KORBALO_BIN" "$work/installed/korbalo"
data="$XDG_DATA_HOME/Korbalo"

for case in open-to-others of-another-user link; do
    what=$case
    rm -rf "$data" "$work/elsewhere"
    mkdir -m 700 "$work/elsewhere"
    case $case in
    open-to-others) mkdir -m 777 "$data" ;;
    of-another-user)
        if [ "$(id -u)" -ne 0 ]; then
            echo "skipped $what: giving a directory to another user needs root"
            continue
        fi
        mkdir -m 700 "$data"
        chown 65534:65534 "$data"
        ;;
    link) ln -s "$work/elsewhere" "$data" ;;
    esac
    before=$(stat -c '%F %u %a' "$data")

    "$work/installed/korbalo" DEBUG >"$work/korbalo.log" 2>&1 &
    korbalo_pid=$!
    pids+=($korbalo_pid)
    wait_dialog '^Zorvex$' || fail "$what: no message about the directory, or it did not get the focus"
    [ -z "$(main_window)" ] || fail "$what: the main window came with the message"
    xdotool key Return
    wait_until 15 '! kill -0 "$korbalo_pid"' || fail "$what: the program did not end after the message"
    status=0
    wait "$korbalo_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$what: the program ended with status $status"

    [ "$(stat -c '%F %u %a' "$data")" = "$before" ] || fail "$what: the refused directory was changed"
    for place in "$data/" "$work/elsewhere"; do
        [ -z "$(ls -A "$place")" ] || fail "$what: something was put into $place: $(ls -A "$place")"
    done
done

echo PASS
