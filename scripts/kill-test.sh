#!/usr/bin/env bash
# The kill test: the game's own saving, high-score and exit flows (vantora_churn, built with the
# tests) write the player's files over and over in a scratch folder and are killed with SIGKILL at
# a random moment. After every kill each file must be a whole version the game wrote: for one game
# alone, exactly the version before the write that was cut off or the one after it; for two games
# playing at once on the same files (every other round: one is killed, started again while the
# other plays, then both are killed), a whole file and no write of the survivor ever failing. At
# the end a start-up must clear every temporary file the kills left.
#
# Usage: scripts/kill-test.sh [rounds, 200]
# VANTORA_CHURN=path/to/vantora_churn to use a built player (default: build/bin/vantora_churn,
# built first).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rounds="${1:-200}"
churn="${VANTORA_CHURN:-}"
if [ -z "$churn" ]; then
  churn="$root/build/bin/vantora_churn"
  cmake --build "$root/build" --target vantora_churn >/dev/null
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/one" "$work/two"
touch "$work/one.log" "$work/errors"

# A pause of 0 to $1 milliseconds.
pause() { sleep "$(printf '0.%03d' $((RANDOM % $1)))"; }

# What the game was doing when killed, from the last line of its log; $2: the log's line count
# before it started.
phase_of() {
  local last=""
  [ "$(wc -l <"$1")" -gt "${2:-0}" ] && last="$(tail -n 1 "$1")"
  case "$last" in
    "") echo "starting" ;;
    ok*) echo "between writes" ;;
    slot* | long*) echo "saving" ;;
    autosave*) echo "automatic save" ;;
    scores*) echo "entering a record" ;;
    exit*) echo "confirmed exit" ;;
    *) echo "starting" ;;
  esac
}

# Kills a player and says whether it was still playing (a player that ended by itself failed).
kill_player() {
  local pid="$1" status=0
  kill -9 "$pid" 2>/dev/null || true
  { wait "$pid"; } 2>/dev/null || status=$?
  [ "$status" -eq 137 ]
}

# Temporary files the last check found in a folder, and kills that left new ones.
declare -A temporaries=([one]=0 [two]=0)
kills_leaving_temporaries=0
count_temporaries() {
  local now="${2##*temporaries=}"
  now="${now%%[^0-9]*}"
  [ "$now" -gt "${temporaries[$1]}" ] && kills_leaving_temporaries=$((kills_leaving_temporaries + 1))
  temporaries[$1]="$now"
}

declare -A kills=()
kills_total=0
broken=0
failed_writes=0
sequence=0
started=$(date +%s)

for ((round = 1; round <= rounds; round++)); do
  sequence=$((sequence + 1000000))
  if ((round % 2 == 1)); then
    lines="$(wc -l <"$work/one.log")"
    "$churn" play "$work/one" "$sequence" >>"$work/one.log" 2>>"$work/errors" &
    pid=$!
    pids=("$pid")
    pause 300
    kill_player "$pid" || failed_writes=$((failed_writes + 1))
    phase="$(phase_of "$work/one.log" "$lines")"
    kills[$phase]=$((${kills[$phase]:-0} + 1))
    kills_total=$((kills_total + 1))
    if ! result="$("$churn" check "$work/one" "$work/one.log")"; then
      broken=$((broken + 1))
      echo "round $round, killed while $phase: $result" >&2
    fi
  else
    : >"$work/a.log"
    : >"$work/b.log"
    "$churn" play "$work/two" "$sequence" >>"$work/a.log" 2>>"$work/errors" &
    a=$!
    "$churn" play "$work/two" "$((sequence + 500000))" >>"$work/b.log" 2>>"$work/errors" &
    b=$!
    pids=("$a" "$b")
    pause 200
    kill_player "$a" || failed_writes=$((failed_writes + 1))
    phase="$(phase_of "$work/a.log")"
    kills[$phase]=$((${kills[$phase]:-0} + 1))
    # The killed game starts again, clearing old temporary files while the other one writes.
    : >"$work/a.log"
    "$churn" play "$work/two" "$((sequence + 250000))" >>"$work/a.log" 2>>"$work/errors" &
    a=$!
    pids=("$a" "$b")
    pause 200
    for pid in "$a" "$b"; do kill_player "$pid" || failed_writes=$((failed_writes + 1)); done
    for log in a b; do
      phase="$(phase_of "$work/$log.log")"
      kills[$phase]=$((${kills[$phase]:-0} + 1))
    done
    kills_total=$((kills_total + 3))
    if ! result="$("$churn" check "$work/two" /dev/null --any)"; then
      broken=$((broken + 1))
      echo "round $round, two games: $result" >&2
    fi
  fi
  if ((round % 2 == 1)); then count_temporaries one "$result"; else count_temporaries two "$result"; fi
done
pids=()

# Temporary files older than a couple of seconds and unlocked are a dead game's: a start clears
# them all.
sleep 2.5
final_one="$("$churn" start "$work/one")"
final_two="$("$churn" start "$work/two")"
left_one="${final_one##*left=}"
left_two="${final_two##*left=}"
elapsed=$(($(date +%s) - started))

echo "kill test: $rounds rounds, $kills_total kills in ${elapsed}s"
for phase in "saving" "automatic save" "entering a record" "confirmed exit" "between writes" \
  "starting"; do
  printf '  killed while %-18s %d\n' "$phase:" "${kills[$phase]:-0}"
done
echo "  files found torn or neither old nor new: $broken"
echo "  writes that failed in a game still playing: $failed_writes"
echo "  rounds whose kills left a new temporary file: $kills_leaving_temporaries"
echo "  at the final start: ${final_one%% *} and ${final_two%% *}; left ${left_one}+${left_two}"
if [ -s "$work/errors" ]; then
  echo "  the players said:" && sed 's/^/    /' "$work/errors" | head -20
fi
[ "$broken" -eq 0 ] && [ "$failed_writes" -eq 0 ] && [ "$left_one" -eq 0 ] && [ "$left_two" -eq 0 ]
