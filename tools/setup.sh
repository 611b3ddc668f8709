#!/bin/sh
# Installs the Debian 12 packages the build and the tests need, if missing.
set -e
packages="cmake make g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core poppler-utils clang-14 libclang-rt-14-dev fp-compiler libdxflib-dev"
missing=""
for p in $packages; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
