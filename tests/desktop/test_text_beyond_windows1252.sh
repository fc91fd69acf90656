#!/usr/bin/env bash
# With the first-run choice of formats ("Text" and "DIB"), a text that Windows-1252 cannot hold
# keeps its "Unicode" record beside "Text", and the desktop reads it back whole after a restore; a
# text that Windows-1252 holds gives the "Text" record alone, as before. STRING and TEXT, which
# go out in UTF-8 where Latin-1 cannot hold the text, say so by the reply's type.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile UnknownFormats=5
KORBALO_TEST_AUTODETECT=1 start_korbalo

utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; printf '\0\0'; }
cp1252() { printf '%s' "$1"; printf '\0'; }

# copy TEXT N: another program (xclip) offers TEXT as UTF8_STRING; waits for the N-th clip.
copy() {
    clips_wanted=$2
    printf '%s' "$1" | xclip -selection clipboard -t UTF8_STRING -i
    wait_until 30 '[ "$(clip_count)" -ge "$clips_wanted" ]' || fail "\"$1\" was not captured"
}

records() { python3 "$here/clipfiles.py" records "$1" | cut -f2 | paste -sd' ' -; }

copy "Grüße" 1
clip=$(clip_files | tail -n1)
[ "$(records "$clip")" = "Text" ] || fail "German text: records $(records "$clip")"
cmp <(python3 "$here/clipfiles.py" data "$clip" Text) <(printf 'Gr\xfc\xdfe\0') || fail "German text: the Text bytes"

text="Öl ✓ 😀"
copy "$text" 2
clip=$(clip_files | tail -n1)
[ "$(records "$clip")" = "Unicode Text" ] || fail "text beyond Windows-1252: records $(records "$clip")"
cmp <(python3 "$here/clipfiles.py" data "$clip" Unicode) <(utf16 "$text") || fail "the Unicode record is not exact"
cmp <(python3 "$here/clipfiles.py" data "$clip" Text) <(printf '\xd6l ? ?\0') || fail "the Text record changed"

restore_newest_clip
for target in UTF8_STRING "text/plain;charset=utf-8"; do
    cmp <(xclip -selection clipboard -o -t "$target") <(printf '%s' "$text") ||
        fail "$target after the restore: $(xclip -selection clipboard -o -t "$target" | od -An -tx1 | head -n2)"
done

# A requestor that decodes by the type would read UTF-8 typed STRING as Latin-1: "â‚¬" for "€".
text="€ ✓"
copy "$text" 3
restore_newest_clip
utf8=$(printf '%s' "$text" | od -An -tx1 | tr -d ' \n')
replies=$(/usr/bin/python3 "$here/typed_reader.py" TEXT STRING)
[ "$replies" = "TEXT UTF8_STRING $utf8"$'\n'"STRING UTF8_STRING $utf8" ] ||
    fail "TEXT and STRING of \"$text\": $replies"
echo PASS
