#!/usr/bin/env bash
# The first start from an empty home: Enter in the first-start dialog, and a copy in another
# application becomes a clip named by its text in "Verlauf"; after a restart the next copy as well,
# without the dialog and without switching anything on.
source "$(dirname "$0")/desktop_lib.sh"

start_display
mkdir -p "$work/app" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$KORBALO_APP_BUILD_DIR/help" "$KORBALO_APP_BUILD_DIR/Templates" "$work/app/"
# No settings file, no data: a user who has never run the program.
export HOME="$work/home" KORBALO_APP_DIR="$work/app" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
profile="$work/app/Daten/Verlauf"

start_korbalo
wait_dialog '^Korbalo - Der Manger für die Zwischenablage$' || fail "the first-start dialog did not come up"
grep -rq . "$work/home/.config" 2>/dev/null && fail "settings were written before the user chose"
xdotool key Return
wait_until 20 '[ -z "$(visible_window_named "^Korbalo - Der Manger")" ] && [ -f "$profile/Zorvex.zvp" ]' ||
    fail "Enter made no profile \"Verlauf\" in $profile"

start_other_application
printf 'Angebot Mueller 7' | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -eq 1 ]' || fail "the first copy became no clip"
wait_until 20 'grep -aq "Angebot Mueller 7" "$profile/Zorvex.zvp"' || fail "the clip is not named by its text"

# A normal end, then a start as every later one.
kill -TERM "$korbalo_pid"
wait "$korbalo_pid" 2>/dev/null || true
start_korbalo
[ -z "$(visible_window_named '^Korbalo - Der Manger')" ] || fail "the first-start dialog came again"
start_other_application
printf 'Rechnung Nr 42' | xclip -selection clipboard -i
wait_until 20 '[ "$(clip_count)" -eq 2 ]' || fail "after the restart a copy became no clip ($(clip_count) clips)"
wait_until 20 'grep -aq "Rechnung Nr 42" "$profile/Zorvex.zvp"' || fail "after the restart the clip is not named by its text"

echo PASS
