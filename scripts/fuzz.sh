#!/usr/bin/env bash
# Fuzzes the store's decoders with libFuzzer (clang-14, ASan and UBSan): builds the three targets
# in build-fuzz from base, engine and store alone (no SDL, no asset generator), seeds each from the
# encoders and runs it for a while. Exits non-zero on a crash; the input that caused it stays in
# build-fuzz/crashes/. Needs clang-14 and libclang-rt-14-dev.
#
# Usage: scripts/fuzz.sh [seconds-per-target, 15] [target...]
# VANTORA_FUZZ_RUNS=N also stops each target after N executions.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-15}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(saved_game_fuzz settings_fuzz high_scores_fuzz)

for tool in clang-14 clang++-14; do
  command -v "$tool" >/dev/null ||
    { echo "fuzz.sh: $tool is needed (clang-14, libclang-rt-14-dev)" >&2; exit 1; }
done

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_FUZZ=ON >/dev/null
cmake --build "$build" -j2 --target store_fuzz_seeds "${targets[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/store_fuzz_seeds" "$work/seeds"
mkdir -p "$build/crashes"

runs=()
[ -n "${VANTORA_FUZZ_RUNS:-}" ] && runs=(-runs="$VANTORA_FUZZ_RUNS")
failed=0
for target in "${targets[@]}"; do
  kind="${target%_fuzz}"
  mkdir -p "$work/corpus/$kind"
  log="$work/$target.log"
  started=$(date +%s)
  status=0
  "$build/bin/$target" -max_total_time="$seconds" "${runs[@]}" -max_len=4096 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/crashes/$target-" \
    "$work/corpus/$kind" "$work/seeds/$kind" >"$log" 2>&1 || status=$?
  elapsed=$(( $(date +%s) - started ))
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  per_second=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed=1
    echo "$target: CRASH (exit $status) after ${executions:-?} executions;" \
      "input kept in $build/crashes/"
    tail -n 40 "$log"
  else
    echo "$target: ${executions:-?} executions in ${elapsed}s (${per_second:-?}/s), no crash"
  fi
done
exit "$failed"
