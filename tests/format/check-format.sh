#!/usr/bin/env bash
# Every C++ file of the project is laid out as the repo's .clang-format says; names each place that
# is not. The files are git's tracked ones; without git, those under the source folders.
# Usage: check-format.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing: scripts/setup --tests installs it" >&2
    exit 1
fi
files=()
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    while IFS= read -r -d '' file; do
        # A file deleted in the working tree but not yet in the index has nothing to check.
        if [ -f "$file" ]; then
            files+=("$file")
        fi
    done < <(git ls-files -z -- '*.cpp' '*.h' '*.h.in')
else
    while IFS= read -r -d '' file; do
        files+=("$file")
    done < <(find engine ui output shell cli tests bench tools desktop \
        \( -name '*.cpp' -o -name '*.h' -o -name '*.h.in' \) -type f -print0 2>/dev/null)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "no C++ files found in $PWD" >&2
    exit 1
fi
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files are formatted"
