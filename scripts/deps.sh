#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need; does nothing when all are there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libx11-dev libfreetype-dev libpng-dev fonts-ebgaramond
  libgtest-dev libbenchmark-dev python3
  # libFuzzer for scripts/fuzz.sh.
  clang-14 libclang-rt-14-dev
  # The help check asks fontconfig whether the help's fonts have every letter of the pages.
  fontconfig fonts-dejavu-core
  # Packaging: the menu entry's and AppStream checks, the manual page check, and the Debian
  # package's dependencies (cpack runs dpkg-shlibdeps, and file to find the binaries).
  appstream desktop-file-utils man-db groff-base dpkg-dev file
  # The presentation on Wayland compositors draws into shared memory through libwayland-client.
  libwayland-dev
  # The desktop tests start their own servers: a plain X server, a window manager, a Wayland
  # compositor with XWayland, and a sound server; xdotool and wmctrl play the player.
  xvfb openbox weston xwayland xdotool wmctrl pulseaudio pulseaudio-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
