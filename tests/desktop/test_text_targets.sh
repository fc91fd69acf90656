#!/usr/bin/env bash
# Every text target an owner offers is kept as that owner sent it ("Alles sichern") and served back
# unchanged after a restore, whatever the other targets hold; "Unicode" comes from the best of
# them, and the targets the owner did not offer come from it with the same line ends. An owner
# that vanishes at the first request for data leaves no clip: no file, no node.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile
KORBALO_TEST_AUTODETECT=1 start_korbalo

record_of() { python3 "$here/clipfiles.py" data "$1" "$2"; }
records_of() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd, -; }
latin1() { printf "$1" | iconv -f UTF-8 -t LATIN1; }
newest_clip() { clip_files | sort -V | tail -n1; }

# case NAME EXPECTED-TEXT TARGET::PRINTF-BYTES...: EXPECTED-TEXT is the text "Unicode" holds.
# Bytes are printf formats; a leading "latin1:" stores them in Latin-1.
cases=(
    # GTK: UTF8_STRING with the text's own LF, text/plain in CR LF, STRING and TEXT in Latin-1.
    'gtk|Grüße\nzweite Zeile\n|UTF8_STRING::Grüße\nzweite Zeile\n|text/plain;charset=utf-8::Grüße\r\nzweite Zeile\r\n|text/plain::Grüße\r\nzweite Zeile\r\n|STRING::latin1:Grüße\nzweite Zeile\n|TEXT::latin1:Grüße\nzweite Zeile\n'
    # Qt: the same bytes under every UTF-8 name, mixed line ends kept as they are.
    'qt|Öl\r\nb\nc\r\n|text/plain::Öl\r\nb\nc\r\n|UTF8_STRING::Öl\r\nb\nc\r\n|STRING::latin1:Öl\r\nb\nc\r\n|TEXT::latin1:Öl\r\nb\nc\r\n'
    # Chromium: UTF-8 under STRING and TEXT as well.
    'chromium|1 € fürs Büro ✓|text/plain;charset=utf-8::1 € fürs Büro ✓|UTF8_STRING::1 € fürs Büro ✓|STRING::1 € fürs Büro ✓|TEXT::1 € fürs Büro ✓'
    # An owner whose own text/plain is more than a conversion of its UTF8_STRING.
    'firefox|x\ny|UTF8_STRING::x\ny|text/plain::x\r\ny\r\n<!-- mehr -->'
    # Only STRING: UTF-8 bytes are taken as UTF-8, others as Latin-1.
    'string-utf8|Preis 5 €|STRING::Preis 5 €'
    'string-latin1|Grüße|STRING::latin1:Grüße'
)

n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$entry"
    name=${fields[0]} expected=${fields[1]}
    n=$((n + 1))
    args=()
    offered=()
    for pair in "${fields[@]:2}"; do
        target=${pair%%::*} bytes=${pair#*::}
        file="$work/$name.$(( ${#offered[@]} + 1 ))"
        case $bytes in latin1:*) latin1 "${bytes#latin1:}" >"$file" ;; *) printf "$bytes" >"$file" ;; esac
        args+=("$target=$file")
        offered+=("$target")
    done
    /usr/bin/python3 "$here/text_owner.py" "${args[@]}" >"$work/$name.txt" 2>"$work/$name.log" &
    owner=$!
    pids+=($owner)
    wait_until 10 'grep -qx owner "$work/$name.txt"' || fail "$name: the owner did not take the clipboard"
    wait_until 20 '[ "$(clip_count)" -eq "$n" ]' || fail "$name: the copy was not captured"
    clip=$(newest_clip)
    wait_until 20 'records_of "$clip" | grep -q OemText' || fail "$name: clip file incomplete: $(records_of "$clip")"
    for i in "${!offered[@]}"; do
        cmp <(record_of "$clip" "${offered[i]}") "$work/$name.$((i + 1))" ||
            fail "$name: the record ${offered[i]} is not the owner's bytes"
    done
    cmp <(record_of "$clip" Unicode) <(printf "$expected" | iconv -f UTF-8 -t UTF-16LE; printf '\0\0') ||
        fail "$name: \"Unicode\" is not the text of the best target: $(record_of "$clip" Unicode | xxd | head -3)"

    restore_newest_clip
    wait_until 10 '! kill -0 "$owner" 2>/dev/null' || fail "$name: the owner kept the clipboard"
    for i in "${!offered[@]}"; do
        cmp <(xclip -selection clipboard -o -t "${offered[i]}") "$work/$name.$((i + 1))" ||
            fail "$name: ${offered[i]} read back: $(xclip -selection clipboard -o -t "${offered[i]}" | xxd | head -3)"
    done
    # The targets the owner did not offer: the text as "Unicode" holds it.
    for target in UTF8_STRING "text/plain;charset=utf-8" text/plain; do
        printf '%s\n' "${offered[@]}" | grep -qxF -- "$target" && continue
        cmp <(xclip -selection clipboard -o -t "$target") <(printf "$expected") ||
            fail "$name: $target (not offered) read back: $(xclip -selection clipboard -o -t "$target" | xxd | head -3)"
    done
done

# ---- owners that list their targets and send nothing: one vanishes at the first request for
# data, one refuses every request ----
printf 'nie gesendet' >"$work/never.bin"
for mode in vanish refuse; do
    /usr/bin/python3 "$here/text_owner.py" --$mode UTF8_STRING="$work/never.bin" text/plain="$work/never.bin" \
        >"$work/$mode.txt" 2>"$work/$mode.log" &
    silent=$!
    pids+=($silent)
    wait_until 10 'grep -qx owner "$work/$mode.txt"' || fail "$mode: the owner did not take the clipboard"
    # The next ordinary copy: once its clip is there, the silent owner's turn is long over.
    printf 'danach kopiert (%s)' $mode >"$work/after-$mode.bin"
    /usr/bin/python3 "$here/text_owner.py" UTF8_STRING="$work/after-$mode.bin" >"$work/after-$mode.txt" \
        2>"$work/after-$mode.log" &
    pids+=($!)
    wait_until 10 'grep -qx owner "$work/after-$mode.txt"' || fail "$mode: the next owner did not take the clipboard"
    wait_until 30 '[ "$(clip_count)" -gt "$n" ]' || fail "$mode: the copy after the silent owner was not captured"
    wait_until 10 '! kill -0 "$silent" 2>/dev/null' || fail "$mode: the silent owner kept the clipboard"
    n=$((n + 1))
    [ "$(clip_count)" -eq "$n" ] || fail "$mode: clips: $(clip_files | paste -sd' ' -)"
    clip=$(newest_clip)
    wait_until 20 'cmp <(record_of "$clip" UTF8_STRING) "$work/after-$mode.bin"' ||
        fail "$mode: the newest clip is not the copy after: $(records_of "$clip")"
    # The tree is saved a moment after the capture.
    wait_until 20 '[ "$(python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | wc -l)" -eq "$n" ]' ||
        fail "$mode: nodes: $(python3 "$here/clipfiles.py" clips "$profile/Zorvex.zvp" | paste -sd' ' -)"
done
echo PASS
