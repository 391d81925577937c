#!/usr/bin/env bash
# The board build: cross-builds the interface and its tests for the board's
# two processors, aarch64 and armhf, with Debian's cross compilers (every
# warning an error), checks that both got the very same generated sources
# (the native build's too, when build/plain exists), and runs the armhf test
# suite under qemu-user.
#
# Set-up first, skipping what is there: it adds the foreign architectures
# armhf and arm64 to dpkg, installs the cross compilers, the target
# libraries' multiarch -dev packages and qemu-user-static, and registers
# qemu's binfmt handlers (mounting binfmt_misc where it is not), so that
# this machine runs ARM programs through the emulator from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

arches=(armhf arm64)
declare -A triplet=([armhf]=arm-linux-gnueabihf [arm64]=aarch64-linux-gnu)
declare -A qemu=([armhf]=qemu-arm [arm64]=qemu-aarch64)
target_dev=(libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev libdrm-dev)

# Another apt (unattended upgrades on a fresh machine) may hold the lock:
# wait for it rather than fail.
apt() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

for arch in "${arches[@]}"; do
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "test_board: adding the architecture $arch to dpkg"
    dpkg --add-architecture "$arch"
  fi
done
packages=(qemu-user-static binfmt-support)
for arch in "${arches[@]}"; do
  packages+=("g++-${triplet[$arch]}")
  for p in "${target_dev[@]}"; do packages+=("$p:$arch"); done
done
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test_board: installing ${missing[*]}"
  apt update -qq
  apt install -y -qq --no-install-recommends "${missing[@]}"
fi

binfmt=/proc/sys/fs/binfmt_misc
[ -e "$binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$binfmt"
for arch in "${arches[@]}"; do
  handler=${qemu[$arch]}
  if [ ! -e "$binfmt/$handler" ]; then
    update-binfmts --display "$handler" >/dev/null 2>&1 || update-binfmts --import "$handler"
    update-binfmts --enable "$handler"
  fi
done

# Each stage says how long it took: CI has a time limit for the whole run.
stage_start=$SECONDS
stage() { echo "=== $1 ==="; stage_start=$SECONDS; }
stage_done() { echo "=== $1: $((SECONDS - stage_start)) s ==="; }

jobs=${QUORVEX_JOBS:-$(nproc)}
for arch in "${arches[@]}"; do
  dir="$root/build/board-$arch"
  stage "$arch cross build"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/${triplet[$arch]}.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WERROR=ON >/dev/null
  cmake --build "$dir" -j "$jobs"
  stage_done "$arch cross build"
done

# Every build renders the same fonts and icons and generates the same style
# API: the generators run on the build machine. (The native build's
# folder is there when the test command ran first, as in CI.)
stage "generated sources"
generated() { (cd "$1" && find gui/fonts gui/style_gen src/ui/assets/generated -type f | sort); }
reference="$root/build/board-armhf"
for dir in "$root/build/board-arm64" "$root/build/plain"; do
  [ -d "$dir/gui/fonts" ] || continue
  if [ "$(generated "$reference")" != "$(generated "$dir")" ]; then
    echo "test_board: $dir generated other files than $reference" >&2
    exit 1
  fi
  while read -r f; do
    cmp "$reference/$f" "$dir/$f"
  done < <(generated "$reference")
  echo "$(generated "$reference" | wc -l) generated files alike in $reference and $dir"
done

stage "armhf tests (qemu-user)"
ctest --test-dir "$root/build/board-armhf" --output-on-failure -j "$jobs"
stage_done "armhf tests (qemu-user)"
