#!/usr/bin/env bash
# Installs what a fuzzing build needs beyond the normal build: clang with its libFuzzer and
# sanitizer runtimes. Only tools/fuzz.sh calls it; the normal build and tests never need clang.
set -euo pipefail
exec "$(dirname "$0")/setup.sh" clang libclang-rt-14-dev
