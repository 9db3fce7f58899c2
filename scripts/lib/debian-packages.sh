# shellcheck shell=bash
# Installing Debian packages for the scripts: only what is missing, with apt's own messages, as root or
# through sudo. Sourced, not run.

# as_root COMMAND...: runs COMMAND as root, through sudo when the script is not root.
as_root() {
    local status=0
    if [ "$(id -u)" -eq 0 ]; then
        "$@" || status=$?
    elif command -v sudo > /dev/null; then
        sudo "$@" || status=$?
    else
        fail "\`$*\` needs root, and sudo is not installed: run this as root, or install sudo"
    fi
    [ "$status" -eq 0 ] || fail "\`$*\` exited with status $status"
}

# install_missing_packages PACKAGE...: installs those of the packages that are not installed yet.
install_missing_packages() {
    local package
    local -a missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}" >&2
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}
