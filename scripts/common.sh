# Shared by scripts/play, scripts/test and scripts/bench: install what is missing, then
# configure and build into build/ (or $NIGHTFALL_BUILD_DIR).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${NIGHTFALL_BUILD_DIR:-$ROOT/build}"

nf_ensure_packages() {
  if ! command -v cmake >/dev/null 2>&1 || ! command -v ninja >/dev/null 2>&1 ||
     ! pkg-config --exists sdl2 epoxy bullet openal fontconfig 2>/dev/null ||
     [ ! -f /usr/include/nlohmann/json.hpp ] || [ ! -d /usr/include/recastnavigation ] ||
     [ ! -f /usr/include/imgui/imgui.h ] || ! command -v xvfb-run >/dev/null 2>&1 ||
     ! command -v sox >/dev/null 2>&1; then
    "$ROOT/scripts/setup"
  fi
}

nf_build() {
  nf_ensure_packages
  local sanitize=OFF
  if [ "${NIGHTFALL_SANITIZE:-0}" = "1" ]; then
    sanitize=ON
  fi
  # Configure a new folder, and again when the sanitizer choice differs from the folder's.
  if [ ! -f "$BUILD_DIR/build.ninja" ] ||
     ! grep -qx "NIGHTFALL_SANITIZE:BOOL=$sanitize" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DNIGHTFALL_WERROR=ON -DNIGHTFALL_SANITIZE=$sanitize >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j"$(nproc)" "$@"
}
