#!/usr/bin/env bash
# A password manager's copy, marked "secret", is not captured automatically, and the program never
# asks for its text; the next ordinary copy is captured as always.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

/usr/bin/python3 "$here/secret_owner.py" "Geheimes Passwort" secret >"$work/secret.txt" & secret=$!
pids+=($secret)
wait_until 20 'grep -qx owner "$work/secret.txt"' || fail "the password manager did not take the clipboard"
wait_until 30 'grep -qx "request x-kde-passwordManagerHint" "$work/secret.txt"' ||
    fail "the mark was never asked for: $(cat "$work/secret.txt")"

# An ordinary copy afterwards: once its clip is there, the secret's turn is long over.
/usr/bin/python3 "$here/secret_owner.py" "Gewöhnlicher Text" other >"$work/plain.txt" & plain=$!
pids+=($plain)
wait_until 20 'grep -qx owner "$work/plain.txt"' || fail "the second application did not take the clipboard"
wait_until 30 '[ "$(clip_count)" -ge 1 ]' || fail "the ordinary copy was not captured"
wait_until 20 '! kill -0 "$secret"' || fail "the password manager did not lose the clipboard"

[ "$(clip_count)" -eq 1 ] || fail "clips: $(clip_files | paste -sd' ' -)"
grep -E '^request (UTF8_STRING|text/plain|STRING|TEXT)' "$work/secret.txt" &&
    fail "the secret's text was asked for"
clip=$(clip_files | head -n1)
# (the clip file is there before its records are written)
wait_until 20 '[ "$(python3 "$here/clipfiles.py" data "$clip" "text/plain;charset=utf-8")" = "Gewöhnlicher Text" ]' ||
    fail "the clip does not hold the ordinary copy"
echo PASS
