#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (the switches "T" and "S").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target vantora
exec "$root/build/bin/vantora" "$@"
