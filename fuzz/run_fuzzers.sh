#!/usr/bin/env bash
# Runs every libFuzzer program of a fuzz build folder over its seed corpus and its
# regression inputs, all at once, each for the given number of seconds. New inputs
# go to a scratch folder of the build (never into the committed corpus); a crash is
# written there too, and makes the run fail.
#   fuzz/run_fuzzers.sh BUILD_FOLDER SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."

# Absolute paths: the targets change their working folder to a scratch folder.
build=$(realpath "${1:?build folder}")
root=$(pwd)
seconds=${2:?seconds per fuzzer}
shift 2
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file ini png png_recipe font media_pack input_script game_run)

scratch="$build/fuzz-finds"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t/corpus" "$scratch/$t/crashes"
  inputs=("$root/fuzz/corpus/$t")
  [ -d "fuzz/regressions/$t" ] && inputs+=("$root/fuzz/regressions/$t")
  dict=()
  [ -f "fuzz/dictionaries/$t.dict" ] && dict=(-dict="$root/fuzz/dictionaries/$t.dict")
  # stdout carries the engine's diagnostic lines for every missing file: closed.
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=1 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$scratch/$t/crashes/" "$scratch/$t/corpus" "${inputs[@]}" \
    >"$scratch/$t/log" 2>&1 &
  pids+=($!)
done

status=0
for n in "${!targets[@]}"; do
  t=${targets[$n]}
  if wait "${pids[$n]}"; then result=clean; else result=FAILED; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$t/log" | grep -o '[0-9]*$')
  speed=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$scratch/$t/log" | grep -o '[0-9]*$')
  echo "$t: $result, ${runs:-?} runs, ${speed:-?} per second (log: $scratch/$t/log)"
  if [ "$result" = FAILED ]; then
    ls "$scratch/$t/crashes/"
    grep -m1 -A12 'ERROR\|fuzz: ' "$scratch/$t/log" || tail -20 "$scratch/$t/log"
  fi
done
exit $status
