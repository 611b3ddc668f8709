#!/bin/sh
# Set-up, build, start the program.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOK_TESTS=OFF
cmake --build build -j"$(nproc)" --target varnok
# The program reads its report templates from the folder it starts in.
cd templates
exec ../build/src/main/varnok
