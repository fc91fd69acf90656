#!/usr/bin/env bash
# In a Wayland session with data control (sway) the compositor drops the program's clipboard
# connection (a socket between the two, wayland_proxy.py, closes it on a signal, as sway does with
# a client it drops): the program says once that the connection was lost, connects again by
# itself, says once that it is back, and captures the Wayland copies after it.
source "$(dirname "$0")/desktop_lib.sh"
source "$here/wayland_lib.sh"

start_sway
prepare_profile
protocol="$work/app/protokol.txt"
lost='Zwischenablage: Die Verbindung zur Wayland-Zwischenablage ist abgerissen: Bis sie wieder besteht, wird nichts erfasst. Korbalo verbindet sich von selbst neu.'
restored='Zwischenablage: Die Verbindung zur Wayland-Zwischenablage besteht wieder: Kopiertes wird wieder erfasst.'
told() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -cF "$1" || true; }
told_line() { iconv -f CP1252 -t UTF-8 "$protocol" 2>/dev/null | grep -nF "$1" | head -n1 | cut -d: -f1; }

# Only the program goes through the proxy; the test's own Wayland clients talk to sway directly.
# The proxy runs as the test's user, like the program, and its socket lies in the test's own
# directory: sway's socket (its user's runtime directory) is reached by the same user or root.
python3 "$here/wayland_proxy.py" "$work/wayland-proxy" "$WAYLAND_DISPLAY" >"$work/proxy.out" 2>"$work/proxy.log" &
proxy_pid=$!
pids+=("$proxy_pid")
wait_until 20 'grep -qx listening "$work/proxy.out"' || fail "the proxy did not listen"
accepted() { grep -c '^accepted ' "$work/proxy.out" || true; }

WAYLAND_DISPLAY="$work/wayland-proxy" KORBALO_TEST_AUTODETECT=1 start_korbalo DEBUG
start_wayland_window
[ "$(accepted)" -eq 1 ] || fail "the program made $(accepted) connections through the proxy, not 1"

newest_clip() { clip_files | tail -n1; }
newest_text() { python3 "$here/clipfiles.py" data "$(newest_clip)" "text/plain;charset=utf-8"; }

printf 'vor dem Abriss' | wl_copy
wait_until 30 '[ "$(clip_count)" -eq 1 ] && [ "$(newest_text)" = "vor dem Abriss" ]' ||
    fail "the Wayland copy before the cut was not captured"
[ "$(told "$lost")" -eq 0 ] || fail "the lost connection was told before the cut"

kill -USR1 "$proxy_pid"
wait_until 20 'grep -qx "cut 1" "$work/proxy.out"' || fail "the proxy did not close the program's connection: $(cat "$work/proxy.out")"
wait_until 30 '[ "$(told "$lost")" -ge 1 ]' || fail "the lost connection was not told"
# The first new try comes a quarter of a second later.
wait_until 60 '[ "$(told "$restored")" -ge 1 ]' || fail "the restored connection was not told"
[ "$(accepted)" -eq 2 ] || fail "the program made $(accepted) connections through the proxy, not 2"
[ "$(told_line "$lost")" -lt "$(told_line "$restored")" ] || fail "the restored connection was told before the lost one"

printf 'nach dem Abriss' | wl_copy
wait_until 30 '[ "$(newest_text)" = "nach dem Abriss" ]' || fail "the Wayland copy after the reconnect was not captured"
[ "$(told "$lost")" -eq 1 ] || fail "the lost connection was told $(told "$lost") times"
[ "$(told "$restored")" -eq 1 ] || fail "the restored connection was told $(told "$restored") times"
kill -0 "$korbalo_pid" || fail "the program ended"
