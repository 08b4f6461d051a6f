#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# asking apt only for those that are missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqscintilla2-qt6-dev qt6-webengine-dev qt6-websockets-dev libgl-dev
  libpcre2-dev nlohmann-json3-dev libchm-dev nodejs libgumbo-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
