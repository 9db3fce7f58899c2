#!/usr/bin/env bash
# No script that the README's commands run stops without a word: a failed command, a failed command in a
# function or a nested script, and a plain `fail` each end the script non-zero with a line that names
# the script, its step, the command and its line; and every script there reports this way.
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$here/expect.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# script NAME BODY: a script that reports its errors, with BODY after the first two lines.
script() {
    printf '#!/usr/bin/env bash\nsource "%s/scripts/lib/report-errors.sh"\n%s\n' "$repo" "$2" > "$scratch/$1"
    chmod +x "$scratch/$1"
}

# outcome NAME: the script's exit status and what it printed on standard error, one line each.
outcome() {
    local errors status
    errors=$("$scratch/$1" 2>&1 > /dev/null)
    status=$?
    echo "$status"
    echo "$errors"
}

script command.sh $'step "Copying"\ncp /nonexistent/file "'"$scratch"$'"\necho "not reached"'
result=$(outcome command.sh)
expect_equal "failed command: its status" 1 "$(head -n 1 <<< "$result")"
expect_contains "failed command: cp's own reason" "$result" "No such file or directory"
expect_contains "failed command: script, step, command, status and line" "$result" \
    "command.sh: failed at step \"Copying\": \`cp /nonexistent/file \"$scratch\"\` exited with status 1 ($scratch/command.sh, line 4)"

script function.sh $'check() {\n    grep -q needle /dev/null\n}\nstep "Checking"\ncheck\necho "not reached"'
result=$(outcome function.sh)
expect_contains "failed command in a function: the function's line" "$result" \
    "\`grep -q needle /dev/null\` exited with status 1 ($scratch/function.sh, line 4)"

script outer.sh $'step "Running the inner script"\n"'"$scratch"$'/command.sh"'
result=$(outcome outer.sh)
expect_equal "nested script: the inner report first, then the outer" \
    "command.sh: failed at step \"Copying\"|outer.sh: failed at step \"Running the inner script\"" \
    "$(grep -o '^[a-z.]*: failed at step "[^"]*"' <<< "$result" | paste -sd'|')"

script pipe.sh $'step "Filtering"\nfalse | cat\necho "not reached"'
expect_contains "failed command early in a pipeline: each stage's status" "$(outcome pipe.sh)" \
    "\`cat\` exited with status 1 (pipeline: 1 0)"

script substitution.sh $'read_value() {\n    false\n    echo "went on" >&2\n}\nstep "Reading"\nvalue=$(read_value)'
result=$(outcome substitution.sh)
expect_contains "failed command inside \$(...): reported where it failed" "$result" "\`false\` exited with status 1"
expect_lacks "failed command inside \$(...): the rest of it does not run" "$result" "went on"

script unset.sh $'step "Naming"\necho "$undefined_variable"'
result=$(outcome unset.sh)
expect_contains "unset variable: bash's own reason" "$result" "undefined_variable: unbound variable"
expect_contains "unset variable: the step, as the script exits" "$result" \
    "unset.sh: failed at step \"Naming\": exited with status 1"

script root.sh $'source "'"$repo"$'/scripts/lib/debian-packages.sh"\nstep "Installing"\nas_root false\necho "not reached"'
expect_contains "failed command run as root: the command itself, not its wrapper" "$(outcome root.sh)" \
    "root.sh: failed at step \"Installing\": \`false\` exited with status 1"

script cleanup.sh $'at_exit \'rm -r "'"$scratch"$'/leftover"\'\nmkdir "'"$scratch"$'/leftover"\nfalse'
outcome cleanup.sh > /dev/null
expect_equal "at_exit: runs when the script fails" "no" "$([ -e "$scratch/leftover" ] && echo yes || echo no)"

script reason.sh $'step "Choosing"\nfail "no revision of 1.6.39"\necho "not reached"'
expect_equal "fail: status and reason" $'1\nreason.sh: failed at step "Choosing": no revision of 1.6.39' \
    "$(outcome reason.sh | grep -v '^==>')"

script handled.sh $'if ! grep -q needle /dev/null; then echo "handled" >&2; fi\nstatus=0\nfalse || status=$?\necho "status $status" >&2'
expect_equal "a failure the script handles is not reported" $'0\nhandled\nstatus 1' "$(outcome handled.sh)"

# Every script of the README's commands, the continuous-integration entry and these tests included.
for file in "$repo"/.ci/run "$repo"/scripts/*.sh "$repo"/scripts/windows/*.sh "$repo"/tests/windows/*.sh; do
    if grep -q '^source .*lib/report-errors\.sh"\?$' "$file"; then
        pass
    else
        fail_case "${file#"$repo/"} reports its failures (sources scripts/lib/report-errors.sh)"
    fi
done

finish
