#!/usr/bin/env bash
# Installs the Debian packages that Glyphcast needs and that are missing.
#   scripts/install-deps.sh run       what building and running the programs needs
#   scripts/install-deps.sh test      that, and what the whole test suite needs
#   scripts/install-deps.sh bench     that, and what the benchmarks need
#   scripts/install-deps.sh coverage  what test installs, and gcovr for scripts/coverage.sh
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev zlib1g-dev libstb-dev libfreetype-dev fonts-dejavu-core)
if [[ ${1:-run} == bench ]]; then
  packages+=(libbenchmark-dev libgtest-dev libgmock-dev libx11-dev xvfb time valgrind unifont
    imagemagick)
fi
if [[ ${1:-run} == test || ${1:-run} == coverage ]]; then
  packages+=(libgtest-dev libgmock-dev xvfb xauth xdotool openbox x11-utils clang libclang-rt-14-dev
    dpkg-dev file desktop-file-utils man-db clang-format clang-tidy git g++-mingw-w64-x86-64-posix
    libz-mingw-w64-dev wine wine64 time lintian appstream weston qt6-wayland at-spi2-core gir1.2-atspi-2.0 python3-gi
    dbus-x11 wixl python3-pefile e2fsprogs mount xfsprogs btrfs-progs netpbm unifont
    imagemagick gcc-avr avr-libc simavr pcf2bdf kbd unifont-bin libfreetype-dev xfonts-utils
    pkg-config xfonts-base psf-unifont strace fonts-freefont-ttf nodejs)
  # Debian's npm, unless npm came with Node.js (NodeSource's nodejs holds it, and conflicts with it).
  command -v npm >/dev/null || packages+=(npm)
fi
if [[ ${1:-run} == coverage ]]; then
  packages+=(gcovr)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# lv_font_conv, LVGL's converter, which tests/lvgl_fonts.sh compares with: an npm package, kept in
# the project's own .peers/npm, never installed for the whole system.
peers() {
  [[ ${1:-run} == test || ${1:-run} == coverage ]] || return 0
  local folder
  folder="$(cd "$(dirname "$0")/.." && pwd)/.peers/npm"
  [[ -x $folder/node_modules/.bin/lv_font_conv ]] && return 0
  echo "Installing lv_font_conv 1.5.3 into $folder" >&2
  npm install --no-audit --no-fund --prefix "$folder" lv_font_conv@1.5.3 >/dev/null
}
if [[ ${#missing[@]} -eq 0 ]]; then
  peers "${1:-run}"
  exit 0
fi

echo "Installing: ${missing[*]}" >&2
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "Please install these Debian packages first: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
peers "${1:-run}"
