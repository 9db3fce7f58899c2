# shellcheck shell=bash
# Sourced by the script tests: expectations that count, and the closing "N passed, N failed" line.
set -uo pipefail

passed=0
failed=0

pass() { passed=$((passed + 1)); }

fail_case() {
    failed=$((failed + 1))
    echo "FAILED: $1" >&2
    shift
    local detail
    for detail in "$@"; do printf '    %s\n' "$detail" >&2; done
}

# expect_equal NAME EXPECTED ACTUAL
expect_equal() {
    if [ "$2" == "$3" ]; then pass; else fail_case "$1" "expected: $2" "actual:   $3"; fi
}

# expect_contains NAME TEXT PART: TEXT holds PART.
expect_contains() {
    if [[ "$2" == *"$3"* ]]; then pass; else fail_case "$1" "expected to contain: $3" "in: $2"; fi
}

# expect_lacks NAME TEXT PART: TEXT does not hold PART.
expect_lacks() {
    if [[ "$2" != *"$3"* ]]; then pass; else fail_case "$1" "expected not to contain: $3" "in: $2"; fi
}

# finish: prints the count and exits non-zero on any failure or on no expectation at all.
finish() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
    exit
}
