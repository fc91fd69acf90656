#!/usr/bin/env bash
# The windows speak the user's language: German or English from the locale, the option "Sprache"
# above the locale, German where the locale names neither. The menus are walked by their letters
# (File/Datei, Edit/Bearbeiten, Tools/Extras): the options and the search dialog open under their
# titles in that language, and the exit entry ends the program. `korbalo --help` speaks it too.
source "$(dirname "$0")/desktop_lib.sh"

# in_locale LANG COMMAND...: the command with LANG as the only locale variable.
in_locale() {
    local lang=$1
    shift
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" "$@"
}

# The usage needs no display and no running program.
for row in "de_DE.UTF-8|Aufruf: korbalo [BEFEHL]" "en_US.UTF-8|Usage: korbalo [COMMAND]" "C|Aufruf: korbalo [BEFEHL]"; do
    lang=${row%%|*} first=${row#*|}
    in_locale "$lang" "$KORBALO_BIN" --help >"$work/help.txt" || fail "$lang: --help failed"
    [ "$(head -n1 "$work/help.txt")" = "$first" ] || fail "$lang: --help begins with \"$(head -n1 "$work/help.txt")\""
done
in_locale en_US.UTF-8 "$KORBALO_BIN" --nonsense 2>"$work/error.txt" && fail "an unknown command succeeded"
grep -qx 'korbalo: unknown command: --nonsense (korbalo --help)' "$work/error.txt" ||
    fail "the English error reads: $(cat "$work/error.txt")"

ended() { [ ! -e "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

start_display

# case LANG OPTION LANGUAGE: the locale, the stored option "Language" (0 automatic, 1 German,
# 2 English) and the language the windows must speak.
run_case() {
    local lang=$1 option=$2 expected=$3
    local options search exit_keys options_title search_title
    if [ "$expected" = en ]; then
        options="alt+t o" options_title='^Options$' search="alt+e f" search_title='^Find$' exit_keys="alt+f x"
    else
        options="alt+e o" options_title='^Optionen$' search="alt+b s" search_title='^Suchen$' exit_keys="alt+d b"
    fi
    prepare_profile "Language=$option"
    unset LANGUAGE LC_ALL LC_MESSAGES
    export LANG=$lang
    start_korbalo

    bring_to_front "$window" || fail "$lang/$option: the main window did not come to the front"
    xdotool key $options
    wait_dialog "$options_title" || fail "$lang/$option: $options opened no dialog titled $options_title"
    xdotool key Escape
    wait_until 20 '[ -z "$(visible_window_named "$options_title")" ]' || fail "$lang/$option: the options dialog stayed"

    bring_to_front "$window" || fail "$lang/$option: the main window did not come back to the front"
    xdotool key $search
    wait_dialog "$search_title" || fail "$lang/$option: $search opened no dialog titled $search_title"
    xdotool key Escape
    wait_until 20 '[ -z "$(visible_window_named "$search_title")" ]' || fail "$lang/$option: the search dialog stayed"

    bring_to_front "$window" || fail "$lang/$option: the main window did not come back for the exit"
    xdotool key $exit_keys
    wait_until 20 'ended "$korbalo_pid"' || fail "$lang/$option: $exit_keys did not end the program"
    wait "$korbalo_pid" 2>/dev/null || true
}

run_case de_DE.UTF-8 0 de
run_case en_US.UTF-8 0 en
run_case en_US.UTF-8 1 de
run_case de_DE.UTF-8 2 en
run_case C 0 de

echo PASS
