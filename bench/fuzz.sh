#!/bin/sh
# Runs each fuzz target for a number of inputs (10^6 unless given) under AddressSanitizer
# and UndefinedBehaviorSanitizer, starting from its seed corpus in fuzz/corpus, and says
# how many inputs each ran and what it found. Not part of the tests or CI.
#
#   bench/fuzz.sh [RUNS]
#
# Needs Debian's clang and its libFuzzer runtime (package libclang-rt-14-dev, or the
# libclang-rt-dev of the clang installed); the ordinary build never needs either.
set -eu
runs=${1:-1000000}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$top/build-fuzz}

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2
  exit 2
fi
if ! clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a | grep -q /; then
  echo "fuzz.sh: libFuzzer is missing (apt-get install libclang-rt-14-dev)" >&2
  exit 2
fi

CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZYMARO_FUZZ=ON -DZYMARO_SANITIZE=ON >/dev/null
cmake --build "$build" --target listinput_fuzz section_fuzz terminalinput_fuzz

status=0
for target in listinput_fuzz section_fuzz terminalinput_fuzz; do
  work=$build/fuzz/work/$target
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/crashes"
  cp "$top/fuzz/corpus/$target/"* "$work/corpus/"
  log=$work/log
  if (cd "$work/crashes" && UBSAN_OPTIONS=halt_on_error=1 \
      "$build/fuzz/$target" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 "$work/corpus") >"$log" 2>&1; then
    result=clean
  else
    result="FAILED (see $log; the input is in $work/crashes)"
    status=1
  fi
  done_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  crashes=$(ls "$work/crashes" | wc -l)
  echo "$target: ${done_runs:-?} inputs, $crashes crashing inputs, $result"
done
exit $status
