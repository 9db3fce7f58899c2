# shellcheck shell=bash
# Sourced first by every script that the README's commands run. Strict mode, and no silent stop: a
# command that fails ends the script with one line that names the script, the step it was on, the
# command, its exit status (each stage's, for a pipeline) and where it stands. Nested scripts each
# report their own line, innermost first, so the chain reads from the cause outwards. Whatever else
# ends a script non-zero (an unset variable, an explicit exit) is reported as it exits.
#
#   step "Building the plug-in"   names what the script does next (printed, and kept for the report)
#   fail "why"                    ends the script with that reason, as a failed command would
#   at_exit 'command'             runs the command when the script exits, however it exits
set -Eeuo pipefail
# A failure inside $(...) ends the substitution there, not just its last command.
shopt -s inherit_errexit

script_name=${script_name:-$(basename "$0")}
current_step=""
failure_reported=no
exit_commands=()

step() {
    current_step=$1
    echo "==> $script_name: $1" >&2
}

failure_prefix() {
    echo "$script_name: failed${current_step:+ at step \"$current_step\"}"
}

fail() {
    echo "$(failure_prefix): $*" >&2
    failure_reported=yes
    exit 1
}

at_exit() {
    exit_commands+=("$1")
}

report_failed_command() {
    local status=$1 command=$2 line=$3 stages=$4 file=${BASH_SOURCE[1]:-$0}
    [[ "$stages" == *" "* ]] && status="$status (pipeline: $stages)"
    echo "$(failure_prefix): \`$command\` exited with status $status (${file#"$PWD/"}, line $line)" >&2
    failure_reported=yes
}

report_exit() {
    local status=$? command
    for command in "${exit_commands[@]}"; do
        eval "$command" || true
    done
    if [ "$status" -ne 0 ] && [ "$failure_reported" = no ] && [ "$BASH_SUBSHELL" -eq 0 ]; then
        echo "$(failure_prefix): exited with status $status" >&2
    fi
}

trap 'report_failed_command $? "$BASH_COMMAND" "$LINENO" "${PIPESTATUS[*]}"' ERR
trap report_exit EXIT
