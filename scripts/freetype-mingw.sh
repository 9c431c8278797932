#!/usr/bin/env bash
# Builds the FreeType that the Windows programs link: Debian's own source package of the version
# that the Linux build links (libfreetype-dev), with Debian's patches (among them its security
# fixes), built as a static mingw-w64 library, so that both programs draw the same pixels.
# Debian ships no FreeType for mingw-w64. The source comes through a private apt list with
# deb-src entries of the same mirror, in FOLDER/apt; the machine's own apt sources and lists are
# left alone. What is built is kept: run again, it does nothing unless the version changed.
#   scripts/freetype-mingw.sh [FOLDER]    (default build-windows/freetype)
# Installs FOLDER/include/freetype2 and FOLDER/lib/libfreetype.a, which CMakeLists.txt finds.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$(realpath -m "${1:-build-windows/freetype}")
version=$(dpkg-query -W -f='${source:Version}' libfreetype-dev)
if [[ -f $folder/version && $(cat "$folder/version") == "$version" && -f $folder/lib/libfreetype.a ]]; then
  exit 0
fi
echo "Building FreeType $version for mingw-w64 in $folder" >&2
rm -rf "$folder"
mkdir -p "$folder/apt/lists/partial" "$folder/apt/cache/archives/partial" "$folder/source"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$folder/apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt=(-o "Dir::Etc::SourceList=$folder/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
  -o "Dir::State::Lists=$folder/apt/lists" -o "Dir::Cache=$folder/apt/cache"
  -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
apt-get "${apt[@]}" -qq update
(cd "$folder/source" && apt-get "${apt[@]}" -qq source --download-only "freetype=$version")
# dpkg-source applies debian/patches/series in order, as the Debian build does.
dpkg-source --no-check -x "$folder/source/freetype_${version#*:}.dsc" "$folder/source/freetype" \
  >/dev/null
# Debian's configure: no bzip2 and no HarfBuzz (neither draws a glyph); zlib from Debian's
# mingw-w64 package. PNG and Brotli have no mingw-w64 package: colour bitmaps and WOFF2 are left
# out of the Windows build.
cmake -S "$folder/source/freetype" -B "$folder/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" -DCMAKE_CROSSCOMPILING_EMULATOR= \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$folder" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_ZLIB=ON >/dev/null
cmake --build "$folder/build" -j4 >/dev/null
cmake --install "$folder/build" >/dev/null
echo "$version" >"$folder/version"
