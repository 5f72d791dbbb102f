#!/usr/bin/env bash
# Builds Kvaltor (release) and starts it. The timetable file is build/kvaltor.ini.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" build
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKVALTOR_TESTS=OFF -DKVALTOR_BENCH=OFF >/dev/null
cmake --build "$root/build" --target kvaltor
exec "$root/build/kvaltor"
