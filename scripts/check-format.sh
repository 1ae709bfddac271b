#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists every C++ file of the project that clang-format 14 would change and
# exits non-zero when there is one. Build folders and untracked files are not
# looked at: only what git tracks.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
command -v "$formatter" >/dev/null || formatter=clang-format
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: clang-format 14 is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
case "$("$formatter" --version)" in
  *"version 14."*) ;;
  *) echo "check-format: $formatter is not version 14; its layout differs" >&2; exit 2 ;;
esac

unformatted=()
while IFS= read -r -d '' file; do
  if ! "$formatter" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done < <(git ls-files -z -- '*.h' '*.cpp')

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted (fix with: $formatter -i FILE...):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format: every C++ file is formatted"
