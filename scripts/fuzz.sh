#!/usr/bin/env bash
# Fuzzes the embedded server's interpreter: scripts/fuzz.sh [seconds] (default 600).
# Seeds are the client's own command texts; findings are written to fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SECONDS_TO_RUN="${1:-600}"
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZEB_BUILD_FUZZ=ON -DZEB_BUILD_TESTS=OFF -DZEB_BUILD_BENCH=OFF
fi
cmake --build build-fuzz --target fuzz_interpreter -j "$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus" fuzz/findings
n=0
while IFS=$'\t' read -r _ text; do
  n=$((n + 1))
  printf '%s' "$text" > "$corpus/shape-$n.sql"
done < tests/fixtures/command_shapes.txt
# The kept findings of earlier runs go in as seeds too; libFuzzer adds what it finds to the first.
ASAN_OPTIONS=detect_leaks=0 ./build-fuzz/fuzz/fuzz_interpreter "$corpus" tests/fixtures/fuzz \
  -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=4096 -max_len=4096 \
  -artifact_prefix=fuzz/findings/ -print_final_stats=1
