#!/usr/bin/env bash
# With the first-run choice of formats ("Text" and "DIB"), what the desktop reads back from a
# restored clip has the line ends of what was copied (LF, CR LF, mixed; GTK keeps LF under
# UTF8_STRING and sends CR LF under text/plain), under every text target. A clip holding
# "Unicode" serves every text target from it, beside a "Text" that lost characters.
source "$(dirname "$0")/desktop_lib.sh"

start_display
prepare_profile UnknownFormats=5
record_of() { python3 "$here/clipfiles.py" data "$1" "$2"; }
newest_clip() { clip_files | sort -V | tail -n1; }
text_targets=("UTF8_STRING" "text/plain;charset=utf-8" "text/plain" "STRING" "TEXT")

# read_back_is WHAT UTF8-PRINTF: every text target gives the text; STRING and TEXT in Latin-1
# where it holds it.
read_back_is() {
    local what=$1 expected=$2 target want
    for target in "${text_targets[@]}"; do
        want=$(printf "$expected" | od -An -tx1 | tr -d ' \n')
        case $target in STRING | TEXT)
            if printf "$expected" | iconv -f UTF-8 -t LATIN1 >/dev/null 2>&1; then
                want=$(printf "$expected" | iconv -f UTF-8 -t LATIN1 | od -An -tx1 | tr -d ' \n')
            fi ;;
        esac
        got=$(xclip -selection clipboard -o -t "$target" | od -An -tx1 | tr -d ' \n')
        [ "$got" = "$want" ] || fail "$what: $target read back as $got, not $want"
    done
}

# ---- a clip of "Unicode" and the "Text" that could not hold it ----
printf 'Öl ✓ 😀\n' | iconv -f UTF-8 -t UTF-16LE >"$work/unicode.bin"
printf '\0\0' >>"$work/unicode.bin"
printf '\xd6l ? ?\n\0' >"$work/text.bin"
python3 "$here/clip_fixture.py" "$profile" Test 13:Unicode:"$work/unicode.bin" 1:Text:"$work/text.bin"
KORBALO_TEST_AUTODETECT=1 start_korbalo
restore_newest_clip
read_back_is "Unicode beside Text" 'Öl ✓ 😀\n'

# ---- copies in other applications, captured as "Text" alone ----
cases=(
    'gtk|Grüße\nzweite Zeile\n|UTF8_STRING::Grüße\nzweite Zeile\n|text/plain;charset=utf-8::Grüße\r\nzweite Zeile\r\n|text/plain::Grüße\r\nzweite Zeile\r\n'
    'qt|a\r\nb\nc\r\n|text/plain::a\r\nb\nc\r\n|UTF8_STRING::a\r\nb\nc\r\n|STRING::a\r\nb\nc\r\n|TEXT::a\r\nb\nc\r\n'
    'crlf|eins\r\nzwei|UTF8_STRING::eins\r\nzwei|text/plain::eins\r\nzwei'
)
n=1
for entry in "${cases[@]}" xclip; do
    if [ "$entry" = xclip ]; then
        name=xclip expected='x\r\ny\n\nz'
        printf "$expected" | xclip -selection clipboard -i
    else
        IFS='|' read -r -a fields <<<"$entry"
        name=${fields[0]} expected=${fields[1]}
        args=()
        for pair in "${fields[@]:2}"; do
            file="$work/$name.${#args[@]}"
            printf "${pair#*::}" >"$file"
            args+=("${pair%%::*}=$file")
        done
        /usr/bin/python3 "$here/text_owner.py" "${args[@]}" >"$work/$name.txt" 2>"$work/$name.log" &
        pids+=($!)
        wait_until 10 'grep -qx owner "$work/$name.txt"' || fail "$name: the owner did not take the clipboard"
    fi
    n=$((n + 1))
    wait_until 20 '[ "$(clip_count)" -eq "$n" ]' || fail "$name: the copy was not captured"
    clip=$(newest_clip)
    wait_until 20 'record_of "$clip" Text' || fail "$name: no \"Text\" record"
    cmp <(record_of "$clip" Text) <(printf "$expected" | iconv -f UTF-8 -t CP1252; printf '\0') ||
        fail "$name: \"Text\" holds $(record_of "$clip" Text | od -An -tx1)"
    restore_newest_clip
    read_back_is "$name" "$expected"
done
echo PASS
