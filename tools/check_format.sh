#!/usr/bin/env bash
# Checks that every C++ file under src/, tests/ and bench/ is as clang-format (the repo's
# .clang-format) writes it; names each file that is not. Run by the suite as
# Format.ClangFormat. Exits 77 (the suite's "skipped") when clang-format is not installed.
#   tools/check_format.sh [SOURCE_ROOT]
set -uo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed: format check skipped (scripts/setup installs it)"
  exit 77
fi
cd "$root"
mapfile -t files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
# One run over every file: each line it writes for a file off the format starts with the path.
report="$(clang-format --dry-run --Werror "${files[@]}" 2>&1)"
status=$?
mapfile -t off < <(printf '%s\n' "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' | sort -u)
if [ $status -ne 0 ] && [ ${#off[@]} -eq 0 ]; then
  printf 'clang-format failed:\n%s\n' "$report" | head -n 20
  exit 1
fi
if [ ${#off[@]} -ne 0 ]; then
  echo "${#off[@]} of ${#files[@]} files are off the repo's clang-format; fix them with:"
  echo "  clang-format -i ${off[*]}"
  exit 1
fi
echo "${#files[@]} files checked: all formatted"
