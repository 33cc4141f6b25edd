#!/usr/bin/env bash
# Installs the Debian packages that the build and the tests need, when one
# of them is missing: the compiler, CMake, GoogleTest, Google Benchmark,
# CLI11 (the command line's arguments), help2man (its manual page), and
# pybind11 with Debian's Python 3, NumPy, Dask and pandas (the Python
# module), rsvg-convert, zlib and xmllint (the diagram tests render the
# SVG, read the PNG and check the XML), and clang 14 with its sanitizer
# run-time (the fuzz harnesses of fuzz/).  The README's set-up line lists
# the same packages (tests/install/setup_line.cmake checks it).
# Runs apt-get as root, or through sudo for another user.
set -euo pipefail

packages=(g++ cmake make libgtest-dev libbenchmark-dev libcli11-dev help2man
          pybind11-dev python3-dev python3-numpy python3-dask python3-distributed python3-pandas
          librsvg2-bin zlib1g-dev libxml2-utils clang-14 libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y "${missing[@]}"
