#!/usr/bin/env bash
# run-shards.sh N TEST_BINARY [ARGUMENTS...]: runs a GoogleTest binary as N processes side by side, each
# on its share of the tests, and fails when any of them fails. Each shard's output is printed whole when
# it ends, so the shards' lines do not interleave.
set -uo pipefail

shards=$1
shift
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

pids=()
for ((index = 0; index < shards; ++index)); do
    GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$index "$@" > "$logs/$index.log" 2>&1 &
    pids+=($!)
done

status=0
for ((index = 0; index < shards; ++index)); do
    if ! wait "${pids[$index]}"; then
        status=1
        echo "shard $((index + 1)) of $shards failed:"
    fi
    cat "$logs/$index.log"
done
exit $status
