#!/usr/bin/env bash
# The contract of glyphcast-convert, run on the real program: output streams, exit statuses, a
# batch going on after a failure and stopping at an illegal character.
#   tests/cli_contract.sh PROGRAM [RUNNER]   e.g. RUNNER=wine for the Windows program
set -euo pipefail
program=$(realpath "$1")
runner=("${@:2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

if [[ ${#runner[@]} -gt 0 ]]; then
  # Under Wine the current directory is a drive path: /tmp/x is Z:\tmp\x.
  here="Z:${PWD//\//\\}\\"
  separator='\'
  line_end=$'\r\n'
else
  here="$PWD/"
  separator=/
  line_end=$'\n'
fi

# run STATUS ARGUMENTS...: runs the program, keeps its streams in out and err, checks the status.
# Standard input is the file named by $input (empty by default).
input=/dev/null
run() {
  local expected=$1 status=0
  shift
  "${runner[@]}" "$program" "$@" >out 2>err <"$input" || status=$?
  # Windows programs end their lines with CR LF on the console streams too.
  sed -i 's/\r$//' out err
  [[ $status -eq $expected ]] || fail "$*: status $status, expected $expected; err: $(cat err)"
}
same() { [[ $(cat "$1") == "$2" ]] || fail "$1 is '$(cat "$1")', expected '$2'"; }
# The "." keeps the line end, which $(...) would strip.
content() { [[ $(cat "$1" && echo .) == "$2$line_end." ]] || fail "$1 holds '$(cat "$1")'"; }

printf '*\n' >a.txt
printf ' *\r\n' >b.txt
printf '*\n *x\n' >bad.txt
printf '**\n' >c.txt
mkdir sub && printf '* *\n' >sub/pic.txt
printf '*\n' >é.txt

run 1 a.txt missing.txt b.txt
same out "Output-File '${here}aConv.txt' created!
Output-File '${here}bConv.txt' created!"
grep -F "Error: (2)/Cannot open drawing file 'missing.txt': " err >/dev/null || fail "err: $(cat err)"
[[ $(wc -l <err) -eq 1 ]] || fail "one failure line expected: $(cat err)"
content aConv.txt "[1,3]"
content bConv.txt "[0,1,3]"

run 3 a.txt bad.txt c.txt
same out "Output-File '${here}aConv.txt' created!"
same err "Illegal character: 'x'!
bad.txt:2:3: error: character U+0078 is not a cell; a drawing may hold only blanks, '*', '<' and 'X'"
[[ ! -e badConv.txt && ! -e cConv.txt ]] || fail "converted after the illegal character"

run 0 "sub${separator}pic.txt" é.txt
same out "Output-File 'sub${separator}picConv.txt' created!
Output-File '${here}éConv.txt' created!"
content sub/picConv.txt "[1,0,1,3]"
content éConv.txt "[1,3]"

# Wildcards: cmd.exe leaves them to the program, which expands them as Windows tools do; a pattern
# that matches nothing is a missing file (on Linux the shell expands them, the program never).
if [[ ${#runner[@]} -gt 0 ]]; then
  run 0 '?.txt'
  same out "Output-File '${here}aConv.txt' created!
Output-File '${here}bConv.txt' created!
Output-File '${here}cConv.txt' created!
Output-File '${here}éConv.txt' created!"
  run 1 '*.none' 'sub\p?c.txt'
  same out "Output-File 'sub\picConv.txt' created!"
  grep -F "Cannot open drawing file '*.none'" err >/dev/null || fail "no match: $(cat err)"
  # The batch's read-ahead thread ends without touching freed memory. Wine's heap checks fill
  # what is freed and check every free, so a free of a pointer read from freed memory shows at
  # each run; unchecked, it faulted only where another thread had taken that memory first.
  WINEDEBUG=-all,warn+heap run 0 a.txt c.txt
  ! grep -F ':heap:' err >/dev/null || fail "a fault in the heap: $(cat err)"
fi

# A batch over its own outputs and names. The drawings get a folder of their own, so that a
# wildcard sees only them.
mkdir batch && cd batch
printf '*\n' >a.txt && printf 'X*\n* <\n' >b.txt && printf ' *\n' >readme && printf '**\n' >notes
run 0 a.txt b.txt
# A second run over everything, outputs included: they are passed over, the drawings converted.
run 0 aConv.txt a.txt b.txt bConv.txt
same out "Output-File '${here}batch${separator}aConv.txt' created!
Output-File '${here}batch${separator}bConv.txt' created!"
same err "Passing over 'aConv.txt': it is the code list file of 'a.txt', written anew in this batch
Passing over 'bConv.txt': it is the code list file of 'b.txt', written anew in this batch"
content bConv.txt "[3,1,2,1,0,2,3]"
if [[ ${#runner[@]} -gt 0 ]]; then
  # The program's own wildcard expansion meets the same rule.
  run 0 '*.txt'
  same out "Output-File '${here}batch${separator}aConv.txt' created!
Output-File '${here}batch${separator}bConv.txt' created!"
fi
# Two drawings with one output: the first writes it, the second is refused naming both.
run 1 readme notes
same out "Output-File '${here}batch${separator}Conv.' created!"
grep -F "Not converting 'notes': its code list file '${here}batch${separator}Conv.' is written for 'readme' in this batch" err >/dev/null ||
  fail "clash: $(cat err)"
# Windows drops the final dot of a file name: there the file is Conv.
if [[ ${#runner[@]} -gt 0 ]]; then content Conv "[0,1,3]"; else content Conv. "[0,1,3]"; fi
# Two drawings whose outputs differ only in case: one file on Windows, two elsewhere.
mkdir -p cased-x cased-y cased-out
printf '*\n' >cased-x/arrow.txt
printf '**\n' >cased-y/ARROW.txt
if [[ ${#runner[@]} -gt 0 ]]; then
  run 1 --output-dir cased-out 'cased-x\arrow.txt' 'cased-y\ARROW.txt'
  grep -F "Not converting 'cased-y\ARROW.txt'" err >/dev/null || fail "case clash: $(cat err)"
  content cased-out/arrowConv.txt "[1,3]"
else
  run 0 --output-dir cased-out cased-x/arrow.txt cased-y/ARROW.txt
  content cased-out/ARROWConv.txt "[1,1,3]"
fi
# The same file twice is converted once.
run 0 a.txt ".${separator}a.txt"
same out "Output-File '${here}batch${separator}aConv.txt' created!"
# A C header instead, with the host's line ends.
run 0 --c-array a.txt
same out "Output-File '${here}batch${separator}aConv.h' created!"
grep -F "static const uint8_t a[] GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {$line_end" aConv.h >/dev/null || fail "header: $(cat aConv.h)"
grep -F "enum { a_length = 2 };$line_end" aConv.h >/dev/null || fail "header: $(cat aConv.h)"
# Every list the program writes reads back.
run 0 --decode bConv.txt
same out "X*
* <"
cd ..

# Usage errors: one line naming the mistake and where to look, nothing on standard output.
run 2
same err "glyphcast-convert: no NAME given
Try 'glyphcast-convert --help'."
run 2 --frob a.txt
same err "glyphcast-convert: unknown option '--frob'
Try 'glyphcast-convert --help'."
same out ""
for help in --help -h; do
  run 0 $help
  grep -F "Usage: glyphcast-convert" out >/dev/null || fail "$help"
  [[ ! -s err ]] || fail "$help wrote to standard error: $(cat err)"
done

# Standard input: the code list line on standard output and no file written.
before=$(ls)
printf ' *\r\n**\n' >pipe.in
input=pipe.in run 0 -
same out "[0,1,2,1,1,3]"
[[ ! -s err ]] || fail "- wrote to standard error: $(cat err)"
[[ $(ls) == "$(printf '%s\npipe.in' "$before" | sort)" ]] || fail "- wrote a file: $(ls)"
# Files and standard input in one batch, each reported its own way.
printf '*x\n' >pipe.in
input=pipe.in run 3 a.txt -
same out "Output-File '${here}aConv.txt' created!"
same err "Illegal character: 'x'!
<stdin>:1:2: error: character U+0078 is not a cell; a drawing may hold only blanks, '*', '<' and 'X'"
run 1 -
grep -F "Drawing file '<stdin>' has no line" err >/dev/null || fail "empty input: $(cat err)"
printf '[1,2,0,3]\n' >pipe.in
input=pipe.in run 0 --decode -
same out "*
 "
input=bConv.txt run 1 --decode - bad.txt
same out " *"
grep -F "Code list file 'bad.txt'" err >/dev/null || fail "decode batch: $(cat err)"
# A stream far over the limit fails at once: the program stops reading, so the writer ends too.
status=0
head -c 512M /dev/zero | tr '\0' '*' | "${runner[@]}" "$program" - >out 2>err || status=$?
sed -i 's/\r$//' err
[[ $status -eq 1 ]] || fail "512 MiB stream: status $status: $(cat err)"
if [[ ${#runner[@]} -eq 0 ]]; then
  # Bounded memory: far below the stream's size (a reader that kept it all would need 2 GiB).
  rm -f rss
  head -c 512M /dev/zero | tr '\0' '*' | /usr/bin/time -f %M -o rss "$program" - 2>/dev/null || true
  # No figure is no measurement: that fails too.
  peak=$(tail -1 rss 2>/dev/null || true)
  [[ $peak =~ ^[0-9]+$ ]] || fail "512 MiB stream: no peak measured (/usr/bin/time wrote '$peak')"
  ((peak < 65536)) || fail "512 MiB stream: peak $peak KiB"
fi
grep -F "Drawing file '<stdin>' has more than 32767 characters" err >/dev/null ||
  fail "512 MiB stream: $(cat err)"
same out ""
for version in --version -V; do
  run 0 $version
  grep -E '^glyphcast-convert [0-9]+\.[0-9]+\.[0-9]+' out >/dev/null || fail "$version: $(cat out)"
done
run 0 --decode bConv.txt
same out " *"
# Pictures on the console, in both sets of characters (UTF-8 on Windows' console too).
printf ' *\n**\n*\n' >pv.txt
run 0 --preview=ascii pv.txt
same out "pv.txt  2 x 3
+--+
|.#|
|##|
|#.|
+--+"
run 0 --preview=unicode pv.txt
same out "pv.txt  2 x 3
┌──┐
│▄█│
│▀ │
└──┘"
run 1 --decode bad.txt
grep -F "Error: (" err >/dev/null || fail "decode error: $(cat err)"
# LVGL's image file is its 12-byte header (magic 0x19, A1 0x0B, flags, width, height, stride,
# little-endian) and the rows of --to bin, on each platform; it and the source read back.
run 0 --to bin pv.txt
run 0 --to lvgl-bin pv.txt
cmp <(printf '\x19\x0b\0\0\x02\0\x03\0\x01\0\0\0' && cat pvConv.bin) pvConv.lvgl.bin ||
  fail "pvConv.lvgl.bin: $(od -An -tx1 pvConv.lvgl.bin)"
run 0 --to lvgl pv.txt
for image in pvConv.lvgl.bin pvConv.lvgl.c; do
  run 0 --decode "$image"
  same out "$(printf ' *\n**\n*')"
done
# u8x8's and Zephyr's fonts, written and taken apart again to the same glyph.
mkdir tiles && printf '*\n**\n' >tiles/U+0041.txt && printf '\n' >tiles/U+0020.txt
for written in u8x8:tilesConv.u8x8.h cfb:tilesConv.cfb.c; do
  run 0 --font --to "${written%%:*}" --cell 8x8 tiles
  run 0 --font --to drawings --output-dir "back-${written%%:*}" "${written#*:}"
  glyph=$(tr -d '\r' <"back-${written%%:*}"/*/U+0041.txt)
  [[ $glyph == "$(printf '*\n**')" ]] || fail "${written#*:} read back: '$glyph'"
done
# A folder deeper than the longest whole name (4,096 bytes on Linux): a plain name still works.
if [[ ${#runner[@]} -eq 0 ]]; then
  (
    long=$(printf 'd%.0s' $(seq 250))
    for _ in $(seq 21); do mkdir "$long" && cd "$long"; done
    printf '*\n' >deep.txt
    run 0 deep.txt
    content deepConv.txt "[1,3]"
  )
fi
echo "command-line contract: passed ${runner[*]:+under ${runner[*]}}"
