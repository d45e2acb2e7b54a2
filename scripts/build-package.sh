#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own: with the compiler and linker flags of
# dpkg-buildflags (hardened: stack protector, fortified functions, full RELRO and bind-now), no
# tests, into build-pkg/ (or the folder given), and prints the path of the .deb.
#
# Usage: scripts/build-package.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-pkg}"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads CFLAGS, CXXFLAGS and LDFLAGS from the environment; the preprocessor's go along.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
# A folder configured before with other flags would keep them.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qF -- "CMAKE_CXX_FLAGS:STRING=$CXXFLAGS" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
# The build type None leaves the flags exactly as dpkg-buildflags gives them.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DVANTORA_TESTS=OFF \
  -DVANTORA_BENCH=OFF >/dev/null
cmake --build "$build" >&2
rm -f "$build"/vantora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/vantora_*.deb
