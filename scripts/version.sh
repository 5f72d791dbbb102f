#!/usr/bin/env bash
# Prints the program's version, as the one place that holds it, the CMake project, says.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sed -n 's/^project(Kvaltor VERSION \([0-9][0-9.]*\) .*/\1/p' "$root/CMakeLists.txt"
