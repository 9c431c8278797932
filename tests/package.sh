#!/usr/bin/env bash
# Builds the Debian package, checks its fields and contents, unpacks it into a temporary folder
# (never into this machine's system) and runs the programs from there.
#   tests/package.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/package/glyphcast_*.deb)
version=$("$build/bin/glyphcast-convert" --version | awk '{ print $2 }')

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == glyphcast ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version $(field Version), program says $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture"
depends=$(field Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/glyphcast ./usr/bin/glyphcast-convert \
  ./usr/share/applications/glyphcast.desktop \
  ./usr/share/icons/hicolor/scalable/apps/glyphcast.svg \
  ./usr/share/man/man1/glyphcast-convert.1 \
  ./usr/share/bash-completion/completions/glyphcast-convert; do
  grep -Fx "$file" <<<"$contents" >/dev/null || fail "$file is not in the package"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/glyphcast.desktop" ||
  fail "desktop entry"
[[ $("$work/root/usr/bin/glyphcast-convert" --version) == "glyphcast-convert $version" ]] ||
  fail "--version of the unpacked program"
mkdir "$work/drawings"
printf ' *\n**\n' >"$work/drawings/pic.txt"
(cd "$work/drawings" && "$work/root/usr/bin/glyphcast-convert" pic.txt >/dev/null)
[[ $(cat "$work/drawings/picConv.txt") == '[0,1,2,1,1,3]' ]] || fail "conversion"
man -l "$work/root/usr/share/man/man1/glyphcast-convert.1" >/dev/null 2>&1 ||
  fail "the man page does not format"
echo "package: passed ($(basename "$deb"))"
