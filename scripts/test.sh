#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# A short fuzz run of the interpreter with the kept corpus, when clang is there (the install
# step brings it): any finding stops the run here. ZEB_FUZZ_SECONDS=0 leaves it out.
if command -v clang++ > /dev/null && [ "${ZEB_FUZZ_SECONDS:-120}" != 0 ]; then
  bash scripts/fuzz.sh "${ZEB_FUZZ_SECONDS:-120}" 2>&1 | tail -n 12
fi
ctest --test-dir build --output-on-failure -j "$(nproc)"
