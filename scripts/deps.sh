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
  # scripts/check-package.sh: lintian on the package, and the unpacked game started under Xvfb
  # and looked at with xwininfo and ImageMagick's import.
  lintian x11-utils imagemagick
  # The presentation on Wayland compositors draws into shared memory through libwayland-client.
  libwayland-dev
  # The desktop tests start their own servers: a plain X server, a window manager, a Wayland
  # compositor with XWayland, and the sound servers of Debian's desktops, PulseAudio and
  # PipeWire (with its PulseAudio service, its session manager and their session bus); xdotool
  # and wmctrl play the player, parec records what reaches the sound server.
  xvfb openbox weston xwayland xdotool wmctrl pulseaudio pulseaudio-utils
  pipewire pipewire-pulse wireplumber dbus-daemon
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
# Another package manager (an update at boot, a software centre) may hold apt's locks: wait for it
# up to ten minutes rather than fail at once.
wait_s=600
apt_get() {
  local deadline=$((SECONDS + wait_s)) out
  while :; do
    if out=$($sudo apt-get -o DPkg::Lock::Timeout="$wait_s" "$@" </dev/null 2>&1); then
      [ -z "$out" ] || printf '%s\n' "$out"
      return 0
    fi
    if grep -qiE 'could not get lock|unable to (lock|acquire)' <<<"$out" && [ $SECONDS -lt $deadline ]; then
      echo "Another package manager holds apt's lock; waiting for it..."
      sleep 5
      continue
    fi
    printf '%s\n' "$out" >&2
    return 1
  done
}
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
