#!/usr/bin/env bash
# The Windows release, as a Windows user gets it: builds the release target, reads back the
# programs' resources, checks the ZIP, and installs, upgrades and removes the MSI with Windows
# Installer under Wine, in a Wine prefix of its own (a machine that never saw Glyphcast).
#   tests/windows_release.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --build "$build" --target release >"$work/release.log" 2>&1 ||
  { cat "$work/release.log"; fail "the release target"; }
version=$(wine "$build/bin/glyphcast-convert.exe" --version </dev/null | tr -d '\r' | awk '{ print $2 }')
name=glyphcast-$version-win64
zip=$build/$name.zip
msi=$build/$name.msi
[[ -f $zip && -f $msi ]] || fail "the release target wrote no $name.zip and .msi"

stage=$build/release/$name
/usr/bin/python3 "$here/windows_resources.py" "$version" "$stage/glyphcast.exe" \
  "$stage/glyphcast-convert.exe"
# Shipped stripped: no symbol table left.
for exe in glyphcast glyphcast-convert; do
  x86_64-w64-mingw32-objdump -t "$stage/$exe.exe" | grep -q 'no symbols' ||
    fail "$exe.exe is not stripped"
done

# Every page of docs/ and its pictures, where README.txt's links point.
docs=$(cd "$here/../docs" && ls -- *.md *.png)
listing=$(/usr/bin/python3 -m zipfile -l "$zip" | awk 'NR > 1 { print $1 }' | sort)
expected=$( (printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" "$name/glyphcast-convert.exe" \
  "$name/glyphcast.exe" "$name/docs/" && printf "$name/docs/%s\\n" $docs) | sort)
[[ $listing == "$expected" ]] || fail "the ZIP holds: $listing"
/usr/bin/python3 -m zipfile -e "$zip" "$work/unzipped"
grep -F 'MIT License' "$work/unzipped/$name/LICENSE.txt" >/dev/null || fail "no licence in the ZIP"
[[ $(head -1 "$work/unzipped/$name/README.txt") == *$'\r' ]] || fail "README.txt lacks CR LF"
[[ $(head -1 "$work/unzipped/$name/docs/manual.md") == *$'\r' ]] || fail "manual.md lacks CR LF"
cmp -s "$here/../docs/window.png" "$work/unzipped/$name/docs/window.png" || fail "window.png changed"
# README.txt's links to the pages resolve in the unpacked folder.
for link in $(grep -o '](docs/[^)]*)' "$work/unzipped/$name/README.txt" | sed 's/^](//; s/)$//'); do
  [[ -f $work/unzipped/$name/$link ]] || fail "README.txt links to $link, not in the ZIP"
done

# A fresh prefix: its own wine server, ended with the test.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
"$here/../scripts/wine_prefix.sh" || fail "no Wine prefix"
drive=$WINEPREFIX/drive_c
installed="$drive/Program Files/Glyphcast"
# Wine puts a per-machine shortcut into the user's Start menu; Windows into the common one.
shortcut_exists() {
  local s
  for s in "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Glyphcast.lnk" \
    "$drive"/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/Glyphcast.lnk; do
    [[ -f $s ]] && return 0
  done
  return 1
}
uninstall_entries() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s </dev/null 2>/dev/null |
    tr -d '\r' | grep -c '^ *DisplayName *REG_SZ *Glyphcast$' || true
}
display_version() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s </dev/null 2>/dev/null |
    tr -d '\r' | grep -A2 'DisplayName *REG_SZ *Glyphcast$' | awk '$1 == "DisplayVersion" { print $3 }'
}

wine msiexec /i "$msi" /qn </dev/null || fail "msiexec /i"
for file in glyphcast.exe glyphcast-convert.exe README.txt LICENSE.txt $(printf 'docs/%s ' $docs); do
  [[ -f $installed/$file ]] || fail "$file was not installed"
done
shortcut_exists || fail "no Start-menu shortcut"
[[ $(uninstall_entries) == 1 && $(display_version) == "$version" ]] ||
  fail "Apps & features: $(uninstall_entries) entries, version $(display_version)"
mkdir "$drive/drawings" && printf ' *\r\n**\r\n' >"$drive/drawings/pic.txt"
(cd "$drive/drawings" && wine 'C:\Program Files\Glyphcast\glyphcast-convert.exe' pic.txt </dev/null >/dev/null) ||
  fail "the installed converter"
[[ $(cat "$drive/drawings/picConv.txt") == $'[0,1,2,1,1,3]\r' ]] || fail "the installed conversion"

# A newer version replaces this one: one entry, the new version.
next_version=${version%.*}.$((${version##*.} + 1))
(cd "$build/release" && wixl -a x64 -D Version="$next_version" -D SourceDir="$name" \
  -D IconFile=glyphcast.ico -D Homepage=https://example.org -D DocsInclude=docs.wxi -o "$work/next.msi" \
  "$here/../data/windows/glyphcast.wxs")
wine msiexec /i "$work/next.msi" /qn </dev/null || fail "msiexec /i of $next_version"
[[ $(uninstall_entries) == 1 && $(display_version) == "$next_version" ]] ||
  fail "after the upgrade: $(uninstall_entries) entries, version $(display_version)"

wine msiexec /x "$work/next.msi" /qn </dev/null || fail "msiexec /x"
left=$(find "$drive" -iname '*glyphcast*' ! -path "$drive/drawings*")
[[ -z $left ]] || fail "left after removal: $left"
[[ $(uninstall_entries) == 0 ]] || fail "still in Apps & features after removal"
echo "windows release: passed ($name.zip, $name.msi)"
