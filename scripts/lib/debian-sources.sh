# shellcheck shell=bash
# What the Windows codec build needs to know of apt's sources and Debian's source packages: whether an
# entry already serves bookworm main's sources, which mirror serves its packages, the entry to add when
# none does, and which Debian revision of an upstream release the archive offers today. Sourced, not
# run. Every function reads only the files and the text it is given, so the tests can feed it fixtures.
#
# apt's sources come in two shapes, and a machine may have both: one-line entries
# ("deb [options] URI SUITE COMPONENT...") in sources.list and sources.list.d/*.list, and deb822
# stanzas ("Types:", "URIs:", "Suites:", "Components:", ...) in sources.list.d/*.sources.

debian_suite=bookworm
debian_component=main
debian_default_mirror=http://deb.debian.org/debian
debian_archive_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

# apt_source_parts: the folder of apt's source files, where its own configuration (APT_CONFIG
# included) puts it.
apt_source_parts() {
    local parts=""
    eval "$(apt-config shell parts Dir::Etc::sourceparts/d)"
    echo "${parts%/}"
}

# apt_source_files: the files apt reads its sources from: the one-line list first, then the parts
# folder's files in name order.
apt_source_files() {
    local list="" file
    eval "$(apt-config shell list Dir::Etc::sourcelist/f)"
    if [ -f "$list" ]; then
        echo "$list"
    fi
    for file in "$(apt_source_parts)"/*; do
        case "$file" in
            *.list | *.sources) if [ -f "$file" ]; then echo "$file"; fi ;;
        esac
    done
}

# has_word LIST WORD: whether the space-separated LIST holds WORD.
has_word() {
    case " $1 " in
        *" $2 "*) return 0 ;;
        *) return 1 ;;
    esac
}

# for_each_source_entry CALLBACK FILE...: calls CALLBACK FORMAT TYPES URIS SUITES COMPONENTS TEXT for
# every enabled entry of the files. FORMAT is "list" or "sources"; the lists are space-separated; TEXT
# is the entry as written: the line's options ("[...]", or empty) for a one-line entry, the whole
# stanza for a deb822 one.
for_each_source_entry() {
    local callback=$1 file
    shift
    for file in "$@"; do
        case "$file" in
            *.sources) for_each_deb822_stanza "$callback" "$file" ;;
            *) for_each_one_line_entry "$callback" "$file" ;;
        esac
    done
}

for_each_one_line_entry() {
    local callback=$1 file=$2 line type options uri suite
    local -a words
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        line=${line%%#*}
        read -ra words <<< "$line"
        [ ${#words[@]} -ge 3 ] || continue
        type=${words[0]}
        [ "$type" = deb ] || [ "$type" = deb-src ] || continue
        words=("${words[@]:1}")
        options=""
        if [ "${words[0]:0:1}" = "[" ]; then
            while [ ${#words[@]} -gt 0 ]; do
                options+="${options:+ }${words[0]}"
                words=("${words[@]:1}")
                [ "${options: -1}" = "]" ] && break
            done
        fi
        [ ${#words[@]} -ge 2 ] || continue
        uri=${words[0]} suite=${words[1]}
        "$callback" list "$type" "$uri" "$suite" "${words[*]:2}" "$options"
    done < "$file"
    return 0
}

for_each_deb822_stanza() {
    local callback=$1 file=$2 line field="" value
    local types="" uris="" suites="" components="" enabled=yes text=""
    local -a words
    emit_stanza() {
        if [ -n "$types" ] && [ -n "$uris" ] && [ -n "$suites" ]; then
            case "${enabled,,}" in
                no | false | off | disable | without | 0) ;;
                *) "$callback" sources "$types" "$uris" "$suites" "$components" "$text" ;;
            esac
        fi
        types="" uris="" suites="" components="" enabled=yes text="" field=""
    }
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        if [[ "$line" =~ ^[[:space:]]*$ ]]; then
            emit_stanza
            continue
        fi
        [[ "$line" == "#"* ]] && continue
        text+="$line"$'\n'
        if [[ "$line" =~ ^[[:space:]] ]]; then
            value=$line
        else
            field=${line%%:*}
            field=${field,,}
            value=${line#*:}
        fi
        read -ra words <<< "$value"
        case "$field" in
            types) types+="${types:+ }${words[*]}" ;;
            uris) uris+="${uris:+ }${words[*]}" ;;
            suites) suites+="${suites:+ }${words[*]}" ;;
            components) components+="${components:+ }${words[*]}" ;;
            enabled) enabled=${words[*]} ;;
        esac
    done < "$file"
    emit_stanza
    unset -f emit_stanza
}

# serves_bookworm_main TYPE TYPES SUITES COMPONENTS: whether an entry of those lists serves bookworm
# main with packages of TYPE ("deb" or "deb-src").
serves_bookworm_main() {
    has_word "$2" "$1" && has_word "$3" "$debian_suite" && has_word "$4" "$debian_component"
}

# mirrors URIS: the URIs that are mirrors, not discs.
mirrors() {
    local uri found=""
    local -a uris
    read -ra uris <<< "$1"
    for uri in "${uris[@]}"; do
        case "$uri" in
            cdrom:*) ;;
            *) found+="${found:+ }$uri" ;;
        esac
    done
    echo "$found"
}

# first_mirror URIS: the first URI that is a mirror, not a disc.
first_mirror() {
    local found
    found=$(mirrors "$1")
    [ -n "$found" ] || return 1
    echo "${found%% *}"
}

# has_bookworm_main_source FILE...: whether an enabled entry already serves bookworm main's sources.
has_bookworm_main_source() {
    local found=no
    match_source_entry() {
        if serves_bookworm_main deb-src "$2" "$4" "$5" && first_mirror "$3" > /dev/null; then found=yes; fi
    }
    for_each_source_entry match_source_entry "$@"
    unset -f match_source_entry
    [ "$found" = yes ]
}

# bookworm_main_source_entry FILE...: the entry to add for bookworm main's sources. The first line is
# the format ("list" or "sources", the file's extension); the entry follows. It copies the entry that
# serves bookworm main's packages, in the same shape and with the same options (a second entry for the
# same mirror and suite with another Signed-By would make apt refuse both), changing only the type,
# the suite and the components. Where no entry serves bookworm main, it names Debian's own mirror.
bookworm_main_source_entry() {
    local format="" entry=""
    copy_package_entry() {
        [ -z "$format" ] && serves_bookworm_main deb "$2" "$4" "$5" || return 0
        local mirror
        mirror=$(first_mirror "$3") || return 0
        format=$1
        if [ "$format" = list ]; then
            entry="deb-src ${6:+$6 }$mirror $debian_suite $debian_component"$'\n'
        else
            entry=$(deb822_source_stanza "$6" "$(mirrors "$3")")$'\n'
        fi
    }
    for_each_source_entry copy_package_entry "$@"
    unset -f copy_package_entry
    if [ -z "$format" ]; then
        format=sources
        entry=$(printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: %s\n' \
            "$debian_default_mirror" "$debian_suite" "$debian_component" "$debian_archive_keyring")$'\n'
    fi
    printf '%s\n%s' "$format" "$entry"
}

# deb822_source_stanza STANZA MIRRORS: STANZA with its Types, Suites and Components set to bookworm
# main's sources and its URIs to MIRRORS; every other field (Signed-By with an inline key,
# Architectures, ...) as it was.
deb822_source_stanza() {
    local line skipping=no field
    while IFS= read -r line; do
        line=${line%$'\r'}
        if [[ "$line" =~ ^[[:space:]] ]]; then
            [ "$skipping" = yes ] || echo "$line"
            continue
        fi
        field=${line%%:*}
        skipping=yes
        case "${field,,}" in
            types) echo "Types: deb-src" ;;
            suites) echo "Suites: $debian_suite" ;;
            components) echo "Components: $debian_component" ;;
            uris) echo "URIs: $2" ;;
            *) skipping=no; echo "$line" ;;
        esac
    done <<< "${1%$'\n'}"
}

# bookworm_main_mirror FILE...: the mirror of the first entry that serves bookworm main's packages,
# else Debian's own.
bookworm_main_mirror() {
    local mirror=""
    take_mirror() {
        if [ -z "$mirror" ] && serves_bookworm_main deb "$2" "$4" "$5"; then
            mirror=$(first_mirror "$3") || mirror=""
        fi
    }
    for_each_source_entry take_mirror "$@"
    unset -f take_mirror
    echo "${mirror:-$debian_default_mirror}"
}

# upstream_version VERSION: the upstream release of a Debian version, without epoch and revision
# (1:2.1.5-2 is 2.1.5).
upstream_version() {
    local version=${1#*:}
    echo "${version%-*}"
}

# pick_source_revision PACKAGE UPSTREAM: reads `apt-cache showsrc PACKAGE` on standard input and prints
# the newest Debian version of source PACKAGE whose upstream release is UPSTREAM. Fails with a message
# on standard error, status 1, when the archive offers PACKAGE only at other upstream releases (naming
# them), and status 2 when it has no record of PACKAGE at all.
pick_source_revision() {
    local package=$1 upstream=$2 line current="" version best="" others="" newest_other=""
    while IFS= read -r line; do
        case "$line" in
            "Package: "*) current=${line#Package: } ;;
            "Version: "*)
                [ "$current" = "$package" ] || continue
                version=${line#Version: }
                if [ "$(upstream_version "$version")" = "$upstream" ]; then
                    if [ -z "$best" ] || dpkg --compare-versions "$version" gt "$best"; then best=$version; fi
                elif ! has_word "$others" "$version"; then
                    others+="${others:+ }$version"
                    if [ -z "$newest_other" ] || dpkg --compare-versions "$version" gt "$newest_other"; then
                        newest_other=$version
                    fi
                fi
                ;;
        esac
    done
    if [ -n "$best" ]; then
        echo "$best"
        return 0
    fi
    if [ -n "$others" ]; then
        echo "$package: Debian offers upstream release $(upstream_version "$newest_other") ($others)," \
            "expected $upstream; check that the new release builds and update the expected version" >&2
        return 1
    fi
    echo "$package: apt has no source record of it" >&2
    return 2
}
