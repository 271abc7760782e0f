#!/usr/bin/env bash
# Holds every C++ file of the tree to the house style of .clang-format: lists the files that
# clang-format would change and fails if there is one. `scripts/check-format.sh --fix` formats them.
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "check-format: clang-format is not installed (scripts/install-deps installs it)" >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.inl' 2>/dev/null || true)
if [ ${#files[@]} -eq 0 ]; then
  # Not a git checkout (an unpacked source tree): walk the folders instead.
  mapfile -t files < <(find engine game app server tests bench -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.inl' | sort)
fi
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
# clang-format names each file it would change in its warnings; files go in batches, in parallel.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -n 40 -P "$(nproc)" "$format" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s: not in the house style (scripts/check-format.sh --fix formats it)\n' "${unformatted[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} files in the house style"
