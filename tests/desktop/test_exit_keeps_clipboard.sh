#!/usr/bin/env bash
# The clip the program put on the clipboard stays there after the program ended, with the same
# targets and the same bytes: without a clipboard manager a process of the program serves it
# (also once the clip file is deleted) until another client takes the clipboard or the X server
# goes, detached from the program and whoever started it; with a clipboard manager the manager
# is asked to take it over and nothing of the program stays running; a manager that does not
# answer is asked nothing more, and the process of the program serves the clip.
source "$(dirname "$0")/desktop_lib.sh"

start_display
xvfb_pid=${pids[0]}

text='Grüße aus Köln – 1 € fürs Büro'
# A clip whose formats go out converted: text from "Unicode", pictures from "DIB", rich text
# also as text/rtf; and one format large enough to be sent in chunks, of a length no chunk divides
# (the last chunk short, its request padded).
printf '%s\r\nzweite Zeile' "$text" | iconv -f UTF-8 -t UTF-16LE >"$work/unicode.bin"
printf '\0\0' >>"$work/unicode.bin"
{ printf '%s\r\nzweite Zeile' "$text" | iconv -f UTF-8 -t CP1252; printf '\0'; } >"$work/text.bin"
python3 "$here/clip_fixture.py" dib "$work/dib.bin" 173 91
printf '{\\rtf1\\ansi Gr\\u252 ?\\par}' >"$work/rtf.bin"
head -c $(((3 << 20) + 3)) /dev/urandom >"$work/large.bin"
fixture_records=(13:Unicode:"$work/unicode.bin" 1:Text:"$work/text.bin" 8:DIB:"$work/dib.bin"
    0xC0A0:"Rich Text Format":"$work/rtf.bin" 0xC0A1:application/x-gross:"$work/large.bin")
fixture_targets=(text/plain\;charset=utf-8 text/plain UTF8_STRING STRING TEXT image/png image/bmp text/rtf
    "Rich Text Format" application/x-gross application/x-zorvex)

# The serving processes on this test's display (other tests' displays may have their own).
serving() { serving_on DISPLAY; }

ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

# read_clipboard DIR: the list of targets and each target's bytes, in files numbered by their
# line in the list. TIMESTAMP names the moment the owner took the clipboard, MULTIPLE is no
# target of its own.
read_clipboard() {
    local dir=$1 i=0 target
    rm -rf "$dir"
    mkdir -p "$dir"
    xclip -selection clipboard -o -t TARGETS >"$dir/TARGETS" || return 1
    while IFS= read -r target; do
        i=$((i + 1))
        case $target in TIMESTAMP | MULTIPLE) continue ;; esac
        xclip -selection clipboard -o -t "$target" >"$dir/$i" || return 1
    done <"$dir/TARGETS"
}

end_program() {
    case $1 in
    close)
        bring_to_front "$window" || fail "the main window did not come to the front"
        xdotool key alt+F4 # the window manager closes the window
        ;;
    menu)
        bring_to_front "$window" || fail "the main window did not come to the front"
        xdotool key alt+d b # "Datei" → "Beenden"
        ;;
    sigterm) kill -TERM "$korbalo_pid" ;;
    esac
    wait_until 20 'ended "$korbalo_pid"' || fail "$1: the program did not end"
    wait "$korbalo_pid" 2>/dev/null || true
}

# run_case EXIT CLIP MANAGER THEN
#   EXIT: close (window closed by the window manager), menu ("Datei" → "Beenden"), sigterm
#   CLIP: captured (text copied with xclip, captured and restored), fixture (the clip above,
#         restored) or foreign (text copied with xclip and captured, the clipboard left to xclip)
#   MANAGER: yes when a clipboard manager runs, silent when one owns the selection but answers nothing
#   THEN: what ends the serving process: taken (another client copies) or xgone (the X server ends)
run_case() {
    local way=$1 clip=$2 manager=$3 after=$4 case="$1/$2/manager=$3"
    rm -rf "$work/profile"
    prepare_profile
    [ "$clip" = fixture ] && python3 "$here/clip_fixture.py" "$profile" Test "${fixture_records[@]}"
    KORBALO_TEST_AUTODETECT=1 start_korbalo
    if [ "$clip" != fixture ]; then
        printf '%s' "$text" | xclip -selection clipboard -i
        wait_until 10 '[ "$(clip_count)" -eq 1 ]' || fail "$case: the copied text became no clip"
        wait_until 20 'python3 "$here/clipfiles.py" records "$(clip_files)" | grep -q OemText' ||
            fail "$case: clip file incomplete"
    fi
    if [ "$clip" = foreign ]; then
        # Captured, not restored: the clipboard is still xclip's, and stays so.
        end_program "$way"
        [ -z "$(serving)" ] || fail "$case: a serving process took over another client's content"
        [ "$(xclip -selection clipboard -o)" = "$text" ] || fail "$case: the other client's text is gone"
        return 0
    fi
    restore_newest_clip
    read_clipboard "$work/before" || fail "$case: the restored clip could not be read"
    if [ "$clip" = fixture ]; then
        for target in "${fixture_targets[@]}"; do
            grep -qxF "$target" "$work/before/TARGETS" || fail "$case: target $target missing: $(cat "$work/before/TARGETS")"
        done
    fi

    if [ "$manager" != no ]; then
        rm -f "$work/saved"
        local mode=()
        [ "$manager" = silent ] && mode=(silent)
        /usr/bin/python3 "$here/clipboard_manager.py" "$work/saved" "${mode[@]}" >"$work/manager.log" 2>&1 &
        manager_pid=$!
        pids+=($manager_pid)
        wait_until 10 'grep -q manager "$work/manager.log"' || fail "$case: the clipboard manager did not start"
    fi
    end_program "$way"

    if [ "$manager" = yes ]; then
        cmp -s "$work/saved" "$work/before/TARGETS" ||
            fail "$case: the clipboard manager was not handed the clip: $(cat "$work/saved" 2>&1)"
        [ -z "$(serving)" ] || fail "$case: a serving process started although a clipboard manager runs"
        kill "$manager_pid"
        wait "$manager_pid" 2>/dev/null || true
        return 0
    fi

    if [ "$manager" = silent ]; then
        # Never asked for the hand-over (SAVE_TARGETS), which would keep the exit waiting for it.
        # A request sent now reaches the manager after everything the program sent it.
        /usr/bin/python3 -c 'from Xlib import X, display
d = display.Display()
w = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
w.convert_selection(d.intern_atom("CLIPBOARD_MANAGER"), d.intern_atom("ENDE"), d.intern_atom("ENDE"), X.CurrentTime)
d.sync()'
        wait_until 10 'grep -qx ENDE "$work/saved"' || fail "$case: the silent manager got no requests"
        grep -qx SAVE_TARGETS "$work/saved" && fail "$case: the silent manager was asked to take the clip over"
        kill "$manager_pid"
        wait "$manager_pid" 2>/dev/null || true
    fi

    # The program ends only once the serving process owns the clipboard: no moment without.
    read_clipboard "$work/after" ||
        fail "$case: the clip is gone after the exit: $(xclip -selection clipboard -o -t TARGETS 2>&1)"
    diff -r "$work/before" "$work/after" >"$work/diff.log" ||
        fail "$case: the clipboard after the exit differs: $(head -c 2000 "$work/diff.log")"
    local server
    server=$(serving)
    [ "$(wc -w <<<"$server")" -eq 1 ] || fail "$case: not one serving process but: $server"

    # Detached: a session of its own; its standard streams lead nowhere; nothing of the program or
    # of the test is open in it (the program's log is the program's standard output).
    [ "$(ps -o sid= -p "$server" | tr -d ' ')" = "$server" ] || fail "$case: the serving process has no session of its own"
    for fd in 0 1 2; do
        [ "$(readlink "/proc/$server/fd/$fd")" = /dev/null ] ||
            fail "$case: descriptor $fd of the serving process is $(readlink "/proc/$server/fd/$fd")"
    done
    local open
    open=$(find "/proc/$server/fd" -mindepth 1 -exec readlink {} \; | grep -e "$work/korbalo.log" -e "$work/runtime" \
        -e 'pipe:' || true)
    [ -z "$open" ] || fail "$case: the serving process holds the program's files open: $open"

    # The clip file goes (the clip deleted or moved): the open file still serves it.
    rm -f "$profile"/C*.zvc
    read_clipboard "$work/gone" || fail "$case: the clip could not be read once its file was deleted"
    diff -r "$work/before" "$work/gone" >"$work/diff.log" ||
        fail "$case: the clipboard differs once the clip file was deleted: $(head -c 2000 "$work/diff.log")"

    case $after in
    taken)
        printf 'danach kopiert' | xclip -selection clipboard -i
        wait_until 10 '[ -z "$(serving)" ]' || fail "$case: the serving process outlived the clipboard's new owner"
        [ "$(xclip -selection clipboard -o)" = 'danach kopiert' ] || fail "$case: the new owner's text is not served"
        ;;
    xgone)
        kill "$xvfb_pid"
        wait_until 10 '[ -z "$(serving)" ]' || fail "$case: the serving process outlived the X server"
        ;;
    esac
}

#        exit     clip      manager  then
run_case close    captured  no       taken
run_case menu     fixture   no       taken
run_case sigterm  fixture   no       taken
run_case menu     captured  yes      -
run_case close    captured  silent   taken
run_case close    foreign   no       -
run_case close    fixture   no       xgone # the last: the display goes

echo PASS
