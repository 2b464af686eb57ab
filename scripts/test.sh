#!/usr/bin/env bash
# Builds VELTA and runs every test; exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
# Again now that the compiler has recorded the headers it read.
"$root/scripts/check-deps.sh" "$root/build"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
