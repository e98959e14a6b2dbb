#!/usr/bin/env bash
# Installs what a fuzzing build needs: clang with its libFuzzer and sanitizer runtimes, which the
# sanitized test build uses as well. Only tools/fuzz.sh calls it.
set -euo pipefail
exec "$(dirname "$0")/setup.sh"
