#!/usr/bin/env bash
# Installs everything TOLVE needs to build, test and benchmark on Debian 12.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  build-essential g++ cmake ninja-build pkg-config \
  qt6-base-dev libqt6printsupport6 libgl-dev \
  libxml2-dev libxslt1-dev \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  clang libclang-rt-14-dev \
  python3 xdg-utils \
  xvfb xauth xsltproc poppler-utils chromium fonts-dejavu-core >/dev/null
