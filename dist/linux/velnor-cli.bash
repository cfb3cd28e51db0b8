# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for velnor-cli.
# Command names come from "velnor-cli help" and the options of a command from
# "velnor-cli COMMAND --help", so new commands complete without a change here.
# File and folder arguments fall back to bash's own file name completion.

_velnor_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    COMPREPLY=()

    if [[ $COMP_CWORD -eq 1 ]]; then
        local commands
        commands=$("$program" help 2>/dev/null | awk '/^Commands:/ {on=1; next} on && /^  [a-z]/ {print $1}')
        COMPREPLY=($(compgen -W "$commands help --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --msts | --into | --to)
            compopt -o dirnames 2>/dev/null
            return
            ;;
        --lang)
            COMPREPLY=($(compgen -W "ru en" -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        local options
        options=$("$program" "${COMP_WORDS[1]}" --help 2>/dev/null | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    compopt -o default 2>/dev/null
}
complete -F _velnor_cli velnor-cli
