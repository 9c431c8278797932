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
# qt6-qpa-plugins: without a platform plugin the window cannot open on any display.
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
id=io.github.glyphcast.Glyphcast
for file in ./usr/bin/glyphcast ./usr/bin/glyphcast-convert \
  ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/glyphcast.svg \
  ./usr/share/man/man1/glyphcast-convert.1.gz ./usr/share/man/man1/glyphcast.1.gz \
  ./usr/share/doc/glyphcast/copyright ./usr/share/doc/glyphcast/changelog.gz \
  ./usr/share/bash-completion/completions/glyphcast-convert \
  ./usr/share/cmake/Glyphcast/GlyphcastConfig.cmake \
  ./usr/share/cmake/Glyphcast/GlyphcastConfigVersion.cmake \
  ./usr/share/cmake/Glyphcast/GlyphcastTargets.cmake; do
  grep -Fx "$file" <<<"$contents" >/dev/null || fail "$file is not in the package"
done

# What a distribution's packager checks: every lintian tag, errors and warnings alike (and the
# informational ones, which are advice, are shown).
lintian --info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"

dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
grep -F "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the AppStream releases lack this version, $version"
grep -F "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$share/metainfo/$id.metainfo.xml" >/dev/null || fail "the AppStream launchable"
grep -Fx 'License: Expat' "$share/doc/glyphcast/copyright" >/dev/null &&
  grep -F ' THE SOFTWARE IS PROVIDED "AS IS"' "$share/doc/glyphcast/copyright" >/dev/null ||
  fail "the copyright file lacks the licence"
zcat "$share/doc/glyphcast/changelog.gz" | head -1 | grep -F "glyphcast ($version)" >/dev/null ||
  fail "the changelog's first entry is not $version"
[[ $("$work/root/usr/bin/glyphcast-convert" --version) == "glyphcast-convert $version" ]] ||
  fail "--version of the unpacked program"
mkdir "$work/drawings"
printf ' *\n**\n' >"$work/drawings/pic.txt"
(cd "$work/drawings" && "$work/root/usr/bin/glyphcast-convert" pic.txt >/dev/null)
[[ $(cat "$work/drawings/picConv.txt") == '[0,1,2,1,1,3]' ]] || fail "conversion"
for page in glyphcast glyphcast-convert; do
  # man warns on stderr about what it cannot lay out; a clean page has nothing to say.
  warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null) ||
    fail "the man page $page does not format"
  [[ -z $warnings ]] || fail "the man page $page: $warnings"
done
echo "package: passed ($(basename "$deb"))"
