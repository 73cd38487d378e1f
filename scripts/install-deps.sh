#!/bin/sh
# Installs the Debian packages the build and the tests need, when they are
# missing. Safe to run again: installed packages are left alone.
set -eu

PACKAGES="
g++
make
cmake
pkg-config
libgtest-dev
libgmock-dev
libbenchmark-dev
liblapack-dev
libarpack2-dev
tcl8.6-dev
libopenblas-dev
libsuperlu-dev
libsuitesparse-dev
libmetis-dev
libgl-dev
libopengl-dev
libglx-dev
libglu1-mesa-dev
libegl-dev
libx11-dev
libgl1-mesa-dri
libglx-mesa0
libegl-mesa0
xvfb
python3
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages; run as root:" >&2
    echo "  apt-get update && apt-get install -y$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends $missing
