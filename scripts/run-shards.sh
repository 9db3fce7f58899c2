#!/usr/bin/env bash
# run-shards.sh N TEST_BINARY [ARGUMENTS...]: runs a GoogleTest binary as N processes side by side, each
# on its share of the tests, and fails when any of them fails. Each shard's output is printed whole when
# it ends, so the shards' lines do not interleave.
source "$(dirname "$0")/lib/report-errors.sh"

[ $# -ge 2 ] || fail "usage: scripts/run-shards.sh N TEST_BINARY [ARGUMENTS...]"
shards=$1
shift
logs=$(mktemp -d)
at_exit 'rm -rf "$logs"'

pids=()
for ((index = 0; index < shards; ++index)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index "$@" > "$logs/$index.log" 2>&1 &
    pids+=($!)
done

failed=()
for ((index = 0; index < shards; ++index)); do
    status=0
    wait "${pids[$index]}" || status=$?
    if [ "$status" -ne 0 ]; then
        failed+=("$((index + 1)) (status $status)")
        echo "shard $((index + 1)) of $shards failed with status $status:"
    fi
    cat "$logs/$index.log"
done
[ ${#failed[@]} -eq 0 ] || fail "$1: shards ${failed[*]} of $shards failed; their output is above"
