#!/bin/sh
# Set-up, build, start the program.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOK_TESTS=OFF
cmake --build build -j"$(nproc)" --target varnok
exec ./build/src/main/varnok
