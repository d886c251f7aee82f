# Shared by scripts/play, scripts/test, scripts/bench and the other scripts: install what is
# missing, then configure from a preset of CMakePresets.json and build.
#   NIGHTFALL_PRESET     release (default), debug, clang or asan
#   NIGHTFALL_BUILD_DIR  build folder (default: the preset's: build/, build-debug/, ...)
#   NIGHTFALL_SANITIZE=1 AddressSanitizer and UndefinedBehaviorSanitizer (always on for asan)
#   CXX                  the compiler for a new folder of the release and debug presets
#   NIGHTFALL_JOBS       parallel jobs of every build and of ctest in scripts/test (default:
#                        every core)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PRESET="${NIGHTFALL_PRESET:-release}"
case "$PRESET" in
  release) preset_dir=build ;;
  debug) preset_dir=build-debug ;;
  clang) preset_dir=build-clang ;;
  asan) preset_dir=build-asan; NIGHTFALL_SANITIZE=1 ;;
  *) echo "unknown NIGHTFALL_PRESET '$PRESET' (release, debug, clang or asan)" >&2; exit 2 ;;
esac
BUILD_DIR="${NIGHTFALL_BUILD_DIR:-$ROOT/$preset_dir}"
JOBS="${NIGHTFALL_JOBS:-$(nproc)}"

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
    (cd "$ROOT" && cmake --preset "$PRESET" -B "$BUILD_DIR" -DNIGHTFALL_SANITIZE=$sanitize) >/dev/null
  fi
  cmake --build "$BUILD_DIR" -j"$JOBS" "$@"
}
