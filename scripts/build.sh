#!/usr/bin/env bash
# Configures and builds the tree into build/ (program, library, stand-ins, tests).
# LEMV_WERROR=ON in the environment makes every warning an error (CI).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEMV_WERROR="${LEMV_WERROR:-OFF}" >/dev/null
cmake --build build -j"$(nproc)"
