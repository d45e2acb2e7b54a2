#!/usr/bin/env bash
# Checks the Debian package: builds it hardened in build-pkg (scripts/build-package.sh) or takes
# the .deb given, runs lintian on it (any error or warning fails), unpacks it into a scratch root
# with dpkg-deb -x, validates what landed there, starts the unpacked game under Xvfb until it shows
# the board, takes a screenshot, and compares its resident memory with the build tree's game
# started the same way. CI runs it; root is not needed.
#
# Usage: scripts/check-package.sh [vantora_VERSION_ARCH.deb]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-pkg"

for tool in Xvfb xwininfo import dpkg-deb dpkg-buildflags lintian appstreamcli \
    desktop-file-validate man; do
  command -v "$tool" >/dev/null || {
    echo "check-package.sh: $tool is needed: bash scripts/deps.sh installs it" >&2
    exit 1
  }
done

if [ $# -ge 1 ]; then
  deb="$(realpath "$1")"
else
  deb="$(bash "$root/scripts/build-package.sh" "$build")"
fi

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM
fail() {
  echo "check-package.sh: $*" >&2
  exit 1
}

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Installed-Size Depends Recommends
echo "Package size: $(stat -c %s "$deb") bytes"

echo
echo "== lintian"
# Root draws a note of its own; the tags are what counts.
lint_ok=1
lint="$(lintian --info --pedantic --fail-on error,warning "$deb" 2>&1)" || lint_ok=0
printf '%s\n' "$lint" | grep -v '^running with root' || true
[ "$lint_ok" -eq 1 ] || fail "lintian reports errors or warnings"
echo "lintian: no errors or warnings"

tree="$work/root"
dpkg-deb -x "$deb" "$tree"
echo "Unpacked: $(du -sk --apparent-size "$tree" | cut -f1) KiB" \
  "in $(find "$tree" -type f | wc -l) files"
id=io.github.vantora.Vantora
for file in usr/games/vantora usr/share/vantora/images usr/share/vantora/sounds \
    usr/share/vantora/help/index.html usr/share/vantora/images/EBGaramond-copyright.txt \
    usr/share/vantora/screenshots/board-marks.png usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/icons/hicolor/32x32/apps/$id.png \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/man/man6/vantora.6.gz \
    usr/share/doc/vantora/copyright usr/share/doc/vantora/changelog.gz; do
  [ -e "$tree/$file" ] || fail "the package lacks /$file"
done

echo
echo "== Validators on the unpacked files"
report="$(desktop-file-validate "$tree/usr/share/applications/$id.desktop" 2>&1)" || true
[ -z "$report" ] || fail "desktop-file-validate: $report"
echo "desktop-file-validate: no remarks"
appstreamcli validate --no-net "$tree/usr/share/metainfo/$id.metainfo.xml"
# The tree as a whole: the metadata's launchable has to find the menu entry.
appstreamcli validate-tree --no-net "$tree"
warnings="$(MANWIDTH=80 man --warnings -l "$tree/usr/share/man/man6/vantora.6.gz" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the manual page draws warnings: $warnings"
echo "man --warnings: no remarks"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$(head -n1 "$work/display")"
# The same flags for both games; the player's own files are never touched.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VANTORA_SEED=20240601 VANTORA_SCALE=1
unset VANTORA_DATA
caption="Vantora - Вантора"

# Starts a game, waits for the board, and prints the time to it and the resident memory 1 s later.
run_game() {
  local label="$1" exe="$2" shot="$3"
  local home="$work/home-$label"
  mkdir -p "$home/config" "$home/data" "$home/cwd"
  local t0 started wid
  t0=$(date +%s%N)
  (cd "$home/cwd" && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    exec "$exe" 2>"$home/stderr") &
  game_pid=$!
  started=""
  # The colour-1 block of the first level stands at cell (10, 9); the window is black there
  # until the board is drawn. Client coordinates of its centre: 8 + 32 * (k - 1) + 16.
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || { cat "$home/stderr" >&2; fail "$label: the game ended"; }
    # import alone would wait for a click while the window is missing.
    wid=$(xwininfo -name "$caption" 2>/dev/null | awk '/Window id:/ {print $4}' || true)
    if [ -n "$wid" ] &&
        timeout 5 import -window "$wid" -crop 1x1+312+280 "$work/pixel.txt" 2>/dev/null &&
        ! grep -q '#000000' "$work/pixel.txt"; then
      started=$(( ($(date +%s%N) - t0) / 1000000 ))
      break
    fi
    sleep 0.05
  done
  [ -n "$started" ] || fail "$label: no board within 15 s"
  sleep 1
  timeout 5 import -window root "$shot" || echo "$label: no screenshot taken" >&2
  local rss
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status")
  kill -KILL "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  [ -z "$(ls -A "$home/cwd")" ] || fail "$label: the game wrote into the folder it started from"
  printf '%-10s board shown %5d ms after start (polled every ~50 ms), VmRSS 1 s later %6.1f MiB\n' \
    "$label" "$started" "$(echo "$rss" | awk '{print $1 / 1024}')"
}

echo
echo "== Start-up under Xvfb $DISPLAY (SDL_VIDEODRIVER=x11, SDL_AUDIODRIVER=dummy, scale 1)"
shots="$build/check-package"
mkdir -p "$shots"
run_game installed "$tree/usr/games/vantora" "$shots/installed.png"
[ -x "$build/bin/vantora" ] && run_game build-tree "$build/bin/vantora" "$shots/build-tree.png"
echo "Screenshots: $shots/"
