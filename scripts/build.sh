#!/usr/bin/env bash
# Configures and builds everything into build/ (the staged installation is build/VELTA).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Let ccache reuse objects compiled in another checkout of the same sources (CI clones anew each run).
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$root/build" -G Ninja
# Everything configure found must come from the packages install-deps.sh installs (a fresh machine has no others).
"$root/scripts/check-deps.sh" "$root/build"
cmake --build "$root/build" --parallel "$(nproc)"
