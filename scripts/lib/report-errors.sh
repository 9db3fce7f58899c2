# Sourced first by every script that the README's commands run. Strict mode, and no silent stop: a
# command that fails ends the script with one line that names the script, the step it was on, the
# command, its exit status and where it stands. Nested scripts each report their own line, innermost
# first, so the chain reads from the cause outwards.
#
#   step "Building the plug-in"   names what the script does next (printed, and kept for the report)
#   fail "why"                    ends the script with that reason, as a failed command would
set -Eeuo pipefail

script_name=${script_name:-$(basename "$0")}
current_step=""

step() {
    current_step=$1
    echo "==> $script_name: $1" >&2
}

fail() {
    echo "$script_name: failed${current_step:+ at step \"$current_step\"}: $*" >&2
    exit 1
}

report_failed_command() {
    local status=$1 command=$2 line=$3 file=${BASH_SOURCE[1]:-$0}
    echo "$script_name: failed${current_step:+ at step \"$current_step\"}: \`$command\` exited with" \
        "status $status (${file#"$PWD/"}, line $line)" >&2
}

trap 'report_failed_command $? "$BASH_COMMAND" "$LINENO"' ERR
