#!/usr/bin/env bash
# Checks that the C++ files a change touches are as clang-format (the repo's
# .clang-format) writes them; prints what it would change and fails if any.
#
#   scripts/format_check.sh            the commits not on origin/main and the
#                                      uncommitted changes; when no commit is
#                                      ahead of origin/main (a fresh clone in
#                                      CI) or there is none: the last commit
#   scripts/format_check.sh RANGE      the files changed in RANGE, for example
#                                      HEAD~3..HEAD or main...topic
#
# Only changed files are checked, so that a new rule of clang-format never
# fails a change for lines it did not touch.
set -euo pipefail
cd "$(dirname "$0")/.."

changed() {
    if [ $# -gt 0 ]; then
        git diff --name-only --diff-filter=d "$1"
        return
    fi
    local ahead=""
    if git rev-parse -q --verify origin/main >/dev/null; then
        ahead=$(git diff --name-only --diff-filter=d origin/main...HEAD)
    fi
    if [ -n "$ahead" ]; then
        echo "$ahead"
    else
        # --root: the first commit (or a shallow clone's only one) lists every file.
        git diff-tree --root --no-commit-id --name-only --diff-filter=d -r HEAD
    fi
    git diff --name-only --diff-filter=d HEAD
}

files=()
while IFS= read -r f; do
    # The fixtures are inputs of tests, laid out as those tests need them.
    case "$f" in tests/fixtures/*) continue ;; esac
    [ -f "$f" ] && files+=("$f")
done < <(changed "$@" | grep -E '\.(h|hpp|cpp|cc|cxx|inl)$' | sort -u)

if [ ${#files[@]} -eq 0 ]; then
    echo "format check: no C++ file changed"
    exit 0
fi
echo "format check: ${#files[@]} changed C++ files"
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "format check: run clang-format -i on the files above" >&2
    exit 1
fi
