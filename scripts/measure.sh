#!/usr/bin/env bash
# Measures the playable game and prints the figures: the time from process start to the first
# frame that shows the board, CPU while idle and resident memory (the real binary under Xvfb, at
# scales 1 and 2, and at scale 1 by mapping beside the toolkit's bare window), the slide pace and
# the game-over wait with every thread's wake-ups (game_bench, under the same Xvfb), the engine
# and platform benchmarks, and last the game against bare windows on X, through XWayland and on
# Wayland alone, interleaved, and idle after a sound on PulseAudio and PipeWire
# (harness/desktop/measure_desktops.py). Builds Release in build-bench.
#
# For people, not CI: harness/desktop/measure_game.py times the real game. Xvfb, python3 with the
# system's libX11, and ImageMagick's import are needed only here, never by the game. Environment:
# VANTORA_MEASURE_RUNS (start-ups per scale, 5), VANTORA_MEASURE_IDLE (seconds of idle, 10).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-bench"
runs="${VANTORA_MEASURE_RUNS:-5}"
idle="${VANTORA_MEASURE_IDLE:-10}"

for tool in Xvfb python3 import; do
  command -v "$tool" >/dev/null || { echo "measure.sh: $tool is needed (xvfb, python3, imagemagick)" >&2; exit 1; }
done

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTORA_TESTS=OFF \
  -DVANTORA_BENCH=ON >/dev/null
cmake --build "$build" -j2 --target vantora game_bench engine_bench platform_bench \
  platform_bare_window

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Large enough for the main window at scale 2 (1218 x 1052).
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "measure.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# The X11 driver by name, so SDL probes nothing else.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VANTORA_SEED=20240601
# The player's own settings, scores and saved games are never touched.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
shots="$build/measure"
mkdir -p "$shots" "$work/game"

echo
echo "== The game (build-bench/bin/vantora) under Xvfb $DISPLAY, SDL_VIDEODRIVER=x11, SDL_AUDIODRIVER=dummy =="
# The game runs in a scratch folder, so whatever it writes there is thrown away.
python3 "$root/harness/desktop/measure_game.py" "$build/bin/vantora" "$work/game" "$shots" \
  "$runs" "$idle" "$build/bin/platform_bare_window"

echo
echo "== game_bench (the whole game in one process, under the same Xvfb) =="
"$build/bin/game_bench"

echo
echo "== engine_bench =="
"$build/bin/engine_bench"

echo
echo "== platform_bench (under the same Xvfb) =="
"$build/bin/platform_bench"

echo
echo "== The game against bare windows on X, XWayland and Wayland alone; idle after a sound (measure_desktops.py) =="
python3 "$root/harness/desktop/measure_desktops.py" "$build" "$runs"
