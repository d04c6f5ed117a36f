#!/usr/bin/env bash
# Installs the packages ZYK needs to build and test (Debian). Does nothing
# for packages already present; needs root (or sudo) only when something is
# missing.
set -euo pipefail
need=()
have() { dpkg -s "$1" >/dev/null 2>&1; }
pkgs=(build-essential cmake libgtest-dev libncurses-dev nasm binutils tmux fp-compiler)
# --fuzz: also clang with libFuzzer, for the ZYK_FUZZ build (tests/fuzz).
[ "${1:-}" = "--fuzz" ] && pkgs+=(clang)
for p in "${pkgs[@]}"; do
  have "$p" || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" = 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${need[@]}"
