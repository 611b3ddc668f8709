#!/bin/sh
# Set-up, then every test: the full build (windows offscreen), a minute of
# fuzzing the project-file reader and half a minute of the DXF scanner, then
# the tests that need no window again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
sh tools/setup.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-test -j"$jobs"
(cd build-test && ctest --output-on-failure -j"$jobs")

# The project-file reader under libFuzzer with AddressSanitizer, on a copy of
# the seed corpus so the committed one does not grow; a crash, hang or leak
# stops the script.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVARNOK_FUZZ=ON -DVARNOK_GUI=OFF
cmake --build build-fuzz -j"$jobs"
rm -rf build-fuzz/corpus
cp -R tests/fuzz/corpus/component_stream build-fuzz/corpus
build-fuzz/tests/fuzz/component_stream_fuzz -max_total_time=60 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=build-fuzz/ build-fuzz/corpus
# The DXF line scanner the same way, for half a minute.
rm -rf build-fuzz/corpus-dxf
cp -R tests/fuzz/corpus/dxf_scanner build-fuzz/corpus-dxf
build-fuzz/tests/fuzz/dxf_scanner_fuzz -max_total_time=30 -rss_limit_mb=2048 -timeout=10 \
  -artifact_prefix=build-fuzz/ build-fuzz/corpus-dxf

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVARNOK_GUI=OFF -DVARNOK_SANITIZE=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" -L nogui)
