#!/usr/bin/env bash
# Builds the two Debian packages, glyphcast-convert (the converter alone, without Qt) and glyphcast
# (the window), checks their fields and contents, installs and removes them with dpkg into
# temporary roots (never into this machine's system) and runs the programs from there.
#   tests/package.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
version=$("$build/bin/glyphcast-convert" --version | awk '{ print $2 }')
arch=$(dpkg --print-architecture)
convert_deb=$work/package/glyphcast-convert_${version}_$arch.deb
window_deb=$work/package/glyphcast_${version}_$arch.deb
debs=$(cd "$work/package" && ls -- *.deb)
[[ $debs == "$(printf '%s\n' "$(basename "$convert_deb")" "$(basename "$window_deb")" | sort)" ]] ||
  fail "the packages built are not the converter's and the window's: $debs"

field() { dpkg-deb -f "$1" "$2"; }
# Depends as one name a line, without versions or alternatives' bars.
depends_names() { field "$1" Depends | tr ',|' '\n\n' | awk 'NF { print $1 }'; }
for deb in "$convert_deb" "$window_deb"; do
  [[ $(field "$deb" Version) == "$version" ]] || fail "$deb: Version $(field "$deb" Version), program says $version"
  [[ $(field "$deb" Architecture) == "$arch" ]] || fail "$deb: Architecture"
done
[[ $(field "$convert_deb" Package) == glyphcast-convert ]] || fail "Package: $(field "$convert_deb" Package)"
[[ $(field "$window_deb" Package) == glyphcast ]] || fail "Package: $(field "$window_deb" Package)"
# Each package says in its own summary what it is, so that a package list tells them apart.
convert_summary=$(field "$convert_deb" Description | sed -n 1p)
window_summary=$(field "$window_deb" Description | sed -n 1p)
[[ $convert_summary == converts* && $window_summary == window* ]] ||
  fail "the summaries: '$convert_summary' and '$window_summary'"

# The converter needs no toolkit: nothing of Qt, of X, of OpenGL or of the window's plugins; the
# C library, zlib (for its PNG pictures) and FreeType (for outline fonts), and, where the build does not take the C++ runtime
# in (the sanitizers' clang build), that runtime.
convert_depends=$(depends_names "$convert_deb" | sort | tr '\n' ' ')
[[ $convert_depends == *"libc6 "* && $convert_depends == *"zlib1g "* ]] ||
  fail "the converter's Depends: $(field "$convert_deb" Depends)"
for name in $convert_depends; do
  [[ $name =~ ^(libc6|libstdc\+\+6|libgcc-s1|zlib1g|libfreetype6)$ ]] ||
    fail "the converter depends on $name: $(field "$convert_deb" Depends)"
done
# The window: the converter of the very same version, the Qt libraries it links, and the display
# plugins (qt6-qpa-plugins), without which it cannot open on any display.
window_depends=$(field "$window_deb" Depends)
[[ $window_depends == *"glyphcast-convert (= $version)"* ]] ||
  fail "the window does not depend on its own converter: $window_depends"
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins; do
  grep -Fx "$library" <<<"$(depends_names "$window_deb")" >/dev/null ||
    fail "the window's Depends lack $library: $window_depends"
done

# Every file of each package, and no other (a file outside both components would turn up in a
# third package, or in neither).
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sed 's/-[a-z]*\.cmake$/-CONFIG.cmake/' | sort; }
id=io.github.glyphcast.Glyphcast
[[ $(files "$convert_deb") == "$(sort <<EOF
./usr/bin/glyphcast-convert
./usr/share/bash-completion/completions/glyphcast-convert
./usr/share/cmake/Glyphcast/GlyphcastConfig.cmake
./usr/share/cmake/Glyphcast/GlyphcastConfigVersion.cmake
./usr/share/cmake/Glyphcast/GlyphcastTargets-CONFIG.cmake
./usr/share/cmake/Glyphcast/GlyphcastTargets.cmake
./usr/share/doc/glyphcast-convert/changelog.gz
./usr/share/doc/glyphcast-convert/copyright
./usr/share/man/man1/glyphcast-convert.1.gz
EOF
)" ]] || fail "the converter's files: $(files "$convert_deb")"
[[ $(files "$window_deb") == "$(sort <<EOF
./usr/bin/glyphcast
./usr/share/applications/$id.desktop
./usr/share/doc/glyphcast/changelog.gz
./usr/share/doc/glyphcast/copyright
./usr/share/icons/hicolor/scalable/apps/glyphcast.svg
./usr/share/man/man1/glyphcast.1.gz
./usr/share/metainfo/$id.metainfo.xml
EOF
)" ]] || fail "the window's files: $(files "$window_deb")"

# What a distribution's packager checks: every lintian tag, errors and warnings alike (and the
# informational ones, which are advice, are shown).
for deb in "$convert_deb" "$window_deb"; do
  lintian --info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian on $(basename "$deb"): $(cat "$work/lintian.log")"
done

dpkg-deb -x "$convert_deb" "$work/unpacked"
dpkg-deb -x "$window_deb" "$work/unpacked"
share=$work/unpacked/usr/share
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
grep -F "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" >/dev/null ||
  fail "the AppStream releases lack this version, $version"
grep -F "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
  "$share/metainfo/$id.metainfo.xml" >/dev/null || fail "the AppStream launchable"
for package in glyphcast glyphcast-convert; do
  grep -Fx 'License: Expat' "$share/doc/$package/copyright" >/dev/null &&
    grep -F ' THE SOFTWARE IS PROVIDED "AS IS"' "$share/doc/$package/copyright" >/dev/null ||
    fail "the copyright file of $package lacks the licence"
  zcat "$share/doc/$package/changelog.gz" | sed -n 1p | grep -F "glyphcast ($version)" >/dev/null ||
    fail "the first entry of the changelog of $package is not $version"
  # man warns on stderr about what it cannot lay out; a clean page has nothing to say.
  warnings=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$package.1.gz" 2>&1 >/dev/null) ||
    fail "the man page $package does not format"
  [[ -z $warnings ]] || fail "the man page $package: $warnings"
done

# Installing and removing, with dpkg's own checks, into a root of its own whose package database
# holds stand-ins for exactly the packages named (at a version that meets any bound) and nothing
# else: a machine with those packages installed.
make_root() { # ROOT PACKAGE...
  mkdir -p "$1/var/lib/dpkg/info" "$1/var/lib/dpkg/updates"
  local root=$1 package
  shift
  for package in "$@"; do
    printf 'Package: %s\nStatus: install ok installed\nVersion: 99:9999\nArchitecture: %s\nMaintainer: nobody\nDescription: stand-in\n\n' \
      "$package" "$arch" >>"$root/var/lib/dpkg/status"
    : >"$root/var/lib/dpkg/info/$package.list"
  done
  touch "$root/var/lib/dpkg/status"
}
installed() { # ROOT: the packages fully installed there, one a line
  dpkg-query --admindir="$1/var/lib/dpkg" -W -f '${db:Status-Abbrev} ${Package}\n' 2>/dev/null |
    awk '$1 == "ii" && $2 ~ /^glyphcast/ { print $2 }' | sort
}
run_installed() { # ROOT: converts a drawing with the installed converter
  rm -rf "$work/drawings" && mkdir "$work/drawings"
  printf ' *\n**\n' >"$work/drawings/pic.txt"
  [[ $("$1/usr/bin/glyphcast-convert" --version) == "glyphcast-convert $version" ]] ||
    fail "--version of the converter installed in $1"
  (cd "$work/drawings" && "$1/usr/bin/glyphcast-convert" pic.txt >/dev/null) &&
    [[ $(cat "$work/drawings/picConv.txt") == '[0,1,2,1,1,3]' ]] ||
    fail "a conversion by the converter installed in $1"
}
left_over() { find "$1" -path "$1/var" -prune -o ! -type d -print; }

# A headless CI image: the converter's dependencies and nothing else, no Qt.
headless=$work/headless
make_root "$headless" $convert_depends
dpkg --root="$headless" -i "$convert_deb" >"$work/dpkg.log" 2>&1 ||
  fail "the converter does not install without Qt: $(cat "$work/dpkg.log")"
[[ $(installed "$headless") == glyphcast-convert ]] || fail "installed: $(installed "$headless")"
run_installed "$headless"
dpkg --root="$headless" --purge glyphcast-convert >"$work/dpkg.log" 2>&1 ||
  fail "removing the converter: $(cat "$work/dpkg.log")"
[[ -z $(installed "$headless") && -z $(left_over "$headless") ]] ||
  fail "left after removing the converter: $(installed "$headless") $(left_over "$headless")"

# A desktop: the window's dependencies and the converter's (FreeType, which Qt's libraries need as
# well), but the converter's package only as the test installs it.
desktop=$work/desktop
make_root "$desktop" $({ depends_names "$window_deb" && printf '%s\n' $convert_depends; } |
  sort -u | grep -vx glyphcast-convert)
if dpkg --root="$desktop" -i "$window_deb" >"$work/dpkg.log" 2>&1; then
  fail "the window installed without the converter's package"
fi
grep -F "glyphcast-convert" "$work/dpkg.log" >/dev/null ||
  fail "the refusal does not name the converter's package: $(cat "$work/dpkg.log")"
[[ -z $(installed "$desktop") ]] || fail "installed without the converter: $(installed "$desktop")"
dpkg --root="$desktop" -i "$convert_deb" "$window_deb" >"$work/dpkg.log" 2>&1 ||
  fail "installing both packages together: $(cat "$work/dpkg.log")"
[[ $(installed "$desktop") == "$(printf 'glyphcast\nglyphcast-convert')" ]] ||
  fail "installed: $(installed "$desktop")"
[[ -x $desktop/usr/bin/glyphcast ]] || fail "the window was not installed"
run_installed "$desktop"
if dpkg --root="$desktop" -r glyphcast-convert >"$work/dpkg.log" 2>&1; then
  fail "the converter was removed from under the window"
fi
dpkg --root="$desktop" --purge glyphcast glyphcast-convert >"$work/dpkg.log" 2>&1 ||
  fail "removing both packages: $(cat "$work/dpkg.log")"
[[ -z $(installed "$desktop") && -z $(left_over "$desktop") ]] ||
  fail "left after removing both: $(installed "$desktop") $(left_over "$desktop")"

echo "package: passed ($(basename "$convert_deb"), $(basename "$window_deb"))"
